#!/usr/bin/env bash
# Escape ends the game with status 0 from a window and from full screen (the
# display cannot switch modes, so full screen is the stretched window).
source "$(dirname "$0")/../lib/common.bash"

start_game 0 window
[ "$(window_size)" = "800 600" ] || fail "window is $(window_size), expected 800 600"
press Escape
expect_exit 0
expect_stderr ""

start_game
screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
[ "$(window_size)" = "$screen" ] || fail "full screen window is $(window_size), screen is $screen"
# It takes input: a click lands without ending or upsetting the game.
click 400 300
kill -0 "$GAME_PID" || fail "the game ended on a click"
press Escape
expect_exit 0
expect_stderr ""

# With the guess field holding the focus and a digit typed into it, Escape
# still ends the game at once, with status 0 and nothing on standard error.
start_game 0 window
click 400 350
click 74 296
field_face() { expect_color 415 460 "$1" "$1" "$1" 10 "$2"; }
field_face 191 "the guess field at rest"
click 450 470
type_keys 4
field_face 217 "the guess field with the focus"
press Escape
expect_exit 0
expect_stderr ""
