#!/usr/bin/env bash
# Another client may make the window larger than the OpenGL driver can paint
# (X allows 32767 pixels a side). The game keeps running without painting,
# and paints again once the window is small enough.
source "$(dirname "$0")/../lib/common.bash"

start_game 0 window
for size in "32767 32767" "32767 600" "800 20000"; do
  xdotool windowsize "$GAME_WINDOW" $size
  settle
  # Input while the window is too large: handled, nothing painted.
  xdotool mousemove --window "$GAME_WINDOW" 5 5
  settle
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while its window was $size"
done

# Half the first size: only a repaint puts the Play button at its scaled place.
xdotool windowsize "$GAME_WINDOW" 400 300
settle
[ "$(window_size)" = "400 300" ] || fail "window is $(window_size), expected 400 300"
expect_color 205 305 191 191 191 10 "the Play button after the window shrank"
expect_color 205 95 0 0 0 10 "below the Exit button after the window shrank"
screenshot shrunk
press Escape
expect_exit 0
expect_stderr ""
