#!/usr/bin/env bash
# The X server ending mid-game, killed outright or told to stop, ends the game
# at once with status 1 and exactly one line on standard error. Each case has
# an X server of its own.
source "$(dirname "$0")/../lib/common.bash"

for signal in KILL TERM; do
  start_xvfb "$SCRATCH"
  # Mid-game: the game screen, the guess field holding the focus and a digit.
  start_game 0 window
  click 400 350
  click 74 296
  click 450 470
  type_keys 4
  kill -"$signal" "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=
  GAME_WINDOW=
  expect_exit 1
  expect_stderr "watchDisplayConnection; lost the connection to the X server $DISPLAY"
done
