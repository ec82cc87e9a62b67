#!/usr/bin/env bash
# Another client destroying the game's window ends the game with status 0 and
# nothing on standard error, as if the player had pressed Escape: from a
# window and from full screen once the game is up, and ten times from a
# window destroyed the moment it is seen, while its first paint may still be
# on the way.
source "$(dirname "$0")/../lib/common.bash"

for args in "0 window" ""; do
  start_game $args
  xdotool windowclose "$GAME_WINDOW"
  GAME_WINDOW=
  expect_exit 0
  expect_stderr ""
done

for try in $(seq 1 10); do
  launch_game 0 window
  wait_for_window 0.01
  xdotool windowclose "$GAME_WINDOW" 2>/dev/null || true
  GAME_WINDOW=
  expect_exit 0
  [ ! -s "$GAME_STDERR" ] || fail "try $try: standard error was '$(cat "$GAME_STDERR")', expected nothing"
done
