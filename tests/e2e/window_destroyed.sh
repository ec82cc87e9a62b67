#!/usr/bin/env bash
# Another client destroying the game's window ends the game with status 0,
# from a window and from full screen, as if the player had pressed Escape.
source "$TELLWICK_E2E_LIB"

for args in "0 window" ""; do
  start_game $args
  xdotool windowclose "$GAME_WINDOW"
  GAME_WINDOW=
  expect_exit 0
  expect_stderr ""
done
