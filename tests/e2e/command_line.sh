#!/usr/bin/env bash
# The first of two arguments picks a window (when it reads as 0) or full
# screen (any other number, however large; the display cannot switch modes,
# so full screen is the stretched window).
source "$(dirname "$0")/../lib/common.bash"

screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
# FIRST|EXPECTED: the first argument and the window size it gives.
cases=(
  "0|800 600"
  "000|800 600"
  "window|800 600"
  "4294967296|$screen"
  "-4294967296|$screen"
  "18446744073709551616|$screen"
)
for c in "${cases[@]}"; do
  first=${c%|*}
  start_game "$first" 1024x768:32@60
  [ "$(window_size)" = "${c#*|}" ] ||
    fail "'tellwick $first 1024x768:32@60' gave a window of $(window_size), expected ${c#*|}"
  press Escape
  expect_exit 0
  expect_stderr ""
done
