#!/usr/bin/env bash
# The Windows game from the zip, under Wine, as a player plays it, started
# from another folder: the title with the window's title and icon, the
# avatar choice, a solved round, Reset, Escape; full screen and Exit; the
# window closed.
source "$(dirname "$0")/lib.bash"

PANELS=("10 462" "10 328" "10 194" "10 60")  # player, Joe, Jack, Bob

start_windows_game 0 window
[ "$(window_size)" = "800 600" ] || fail "window is $(window_size), expected 800 600"
# Wine hands the window's icon (the exe's GLUT_ICON) to X.
xprop -id "$GAME_WINDOW" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
screenshot title

click 400 350
wait_for 10 color_near 205 305 0 0 0 || fail "no avatar screen after Play"
[ "$(portrait_mood 210 232)" = normal ] || fail "Freckle Lad not at rest"
screenshot avatars

# Gothic Girl stands for the player.
click 474 296
wait_for 10 color_near 40 489 22 20 28 || fail "Gothic Girl is not on the player's panel"

# Every number from 0 up until the round is solved, as tests/e2e/play_round.sh
# plays it: one grab reads the field's middle row (the red digits) and the
# player's portrait (which leaves its rest when the round ends).
probe=()
from=$(to_pixel 404 470)
to=$(to_pixel 496 470)
for ((x = ${from% *}; x <= ${to% *}; x++)); do
  probe+=("$x" "${from#* }")
done
row_length=$((${#probe[@]} / 2))
probe+=($(to_pixel 18 581))
field_and_round() {
  "$XSHOT_BIN" "$GAME_WINDOW" --pixel "${probe[@]}" | awk -v n="$row_length" '
    NR <= n && $1 > $2 + 80 { digits = 1 }
    NR == n + 1 { resting = $3 > $1 + 15 && $3 > $2 + 5 }
    END { print (digits ? "digits" : "empty"), (resting ? "playing" : "over") }'
}
field_shows_digits() { [[ $(field_and_round) == digits* ]]; }
field_empty() { [[ $(field_and_round) == empty* ]]; }
round_over() { [[ $(field_and_round) == *over ]]; }
click 450 470
for n in $(seq 0 101); do
  [ "$n" -le 100 ] || fail "no number from 0 to 100 solved the round"
  xdotool type --delay 15 "$n"
  wait_for 10 field_shows_digits || fail "the guess $n did not show in the field"
  xdotool key Return
  wait_for 10 field_empty || fail "the guess $n was not taken"
  round_over && break
done
screenshot solved
happy=0
for panel in "${PANELS[@]}"; do
  mood=$(portrait_mood $panel)
  case "$mood" in
    happy) happy=$((happy + 1)) ;;
    mad) ;;
    *) fail "panel at $panel shows '$mood' after the round" ;;
  esac
done
[ "$happy" -ge 1 ] || fail "nobody won the round"

# Reset: everybody at rest again.
click 570 470
at_rest() {
  local panel
  for panel in "${PANELS[@]}"; do
    [ "$(portrait_mood $panel)" = normal ] || return 1
  done
}
wait_for 10 at_rest || fail "the panels are not at rest after Reset"

press Escape
expect_exit 0
expect_stderr ""

# Full screen: game mode where Windows grants it (Wine does, in its own
# display settings: an 800 x 600 window at the screen's corner, the X
# screen left as it is), else the window over the whole screen. Exit ends
# the game with 0.
start_windows_game
screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
corner=$(xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
if [ "$(window_size)" != "$screen" ] && [ "$(window_size) $corner" != "800 600 0 0" ]; then
  fail "full screen window is $(window_size) at $corner, screen is $screen"
fi
click 400 146
expect_exit 0
expect_stderr ""

# The window closed (Alt+F4, as its close button does): status 0.
start_windows_game 0 window
xdotool key alt+F4
expect_exit 0
expect_stderr ""
