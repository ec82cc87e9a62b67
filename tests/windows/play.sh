#!/usr/bin/env bash
# The Windows game from the zip, under Wine, as a player plays it, started
# from another folder: the title with the window's title and icon, the
# avatar choice, a solved round, Reset, Escape; full screen and Exit; the
# window closed; the exe in a folder whose path is over 400 characters long.
source "$(dirname "$0")/../lib/windows.bash"

start_game 0 window
[ "$(window_size)" = "800 600" ] || fail "window is $(window_size), expected 800 600"
# Wine hands the window's icon (the exe's GLUT_ICON) to X.
xprop -id "$GAME_WINDOW" _NET_WM_ICON | grep 'Icon (' >/dev/null || fail "the window has no icon"
screenshot title

click 400 350
wait_for "$INPUT_WAIT" color_near 205 305 0 0 0 || fail "no avatar screen after Play"
[ "$(portrait_mood 210 232)" = normal ] || fail "Freckle Lad not at rest"
screenshot avatars

# Gothic Girl stands for the player.
click 474 296
wait_for "$INPUT_WAIT" color_near 40 489 22 20 28 || fail "Gothic Girl is not on the player's panel"

# Every number from 0 up until the round is solved, as tests/e2e/play_round.sh
# plays it.
solve_round
screenshot solved
expect_round_over

# Reset: everybody at rest again.
click 570 470
wait_for "$INPUT_WAIT" panels_at_rest || fail "the panels are not at rest after Reset: $(panel_moods)"

press Escape
expect_exit 0
expect_stderr ""

# Full screen: game mode where Windows grants it (Wine does, in its own
# display settings: an 800 x 600 window at the screen's corner, the X
# screen left as it is), else the window over the whole screen. Exit ends
# the game with 0.
start_game
screen=$(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
corner=$(xwininfo -id "$GAME_WINDOW" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}')
if [ "$(window_size)" != "$screen" ] && [ "$(window_size) $corner" != "800 600 0 0" ]; then
  fail "full screen window is $(window_size) at $corner, screen is $screen"
fi
click 400 146
expect_exit 0
expect_stderr ""

# The window closed (Alt+F4, as its close button does): status 0.
start_game 0 window
xdotool key alt+F4
expect_exit 0
expect_stderr ""

# The exe's path beyond Windows' MAX_PATH (260): the game still finds its
# folder, and Wine lets it work there.
long=$SCRATCH/long
while [ ${#long} -lt 400 ]; do
  long+=/a-folder-with-a-name-of-forty-characters
done
mkdir -p "$(dirname "$long")"
cp -r "$FOLDER" "$long"
use_exe "$long/tellwick.exe"
start_game 0 window
press Escape
expect_exit 0
expect_stderr ""
