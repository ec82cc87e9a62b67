# The shell test library: every end-to-end script of the desktop game
# (tests/e2e/) and of the Windows edition (tests/windows/, through
# tests/lib/windows.bash, which overrides what Wine changes) begins by
# sourcing it. It plays the real game in a real window on the test's X
# display, drives it with xdotool, looks at it with xshot, and checks how it
# ends: its status and its one line.
#
# Needs XSHOT_BIN, TELLWICK_DATA_DIR, DISPLAY and, to start the game,
# TELLWICK_BIN (the test command sets them all). Besides tools/lib/common.bash
# (fail, start_xvfb/stop_xvfb, game_window, screenshot_window) it gives:
#   the test:     SCRATCH (a folder of its own, removed at its end), skip,
#                 wait_for, screenshot (kept in ARTIFACTS, and one on failure)
#   the game:     launch_game, wait_for_window, wait_for_title, start_game,
#                 expect_exit, expect_stderr, fatal_start, expect_fatal_start,
#                 copy_data_without, use_portraits
#   input:        move_to, click, type_keys, press, focus_game
#   its picture:  window_size, to_pixel, pixel, color_near, expect_color,
#                 mood_at, portrait_mood, panel_moods, play_button_shows
#   a round:      solve_round, expect_round_over, panels_at_rest
# A platform's library defines test_prerequisites before sourcing this one
# to skip where the tests cannot run, and overrides functions and bounds
# after it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib/common.bash"

# skip REASON: ends the test as skipped (status 77, the tests' SKIP_RETURN_CODE).
skip() {
  echo "SKIPPED: $*"
  exit 77
}
if declare -F test_prerequisites >/dev/null; then
  test_prerequisites
fi
: "${XSHOT_BIN:?}" "${TELLWICK_DATA_DIR:?}" "${DISPLAY:?}"

ARTIFACTS=${TELLWICK_ARTIFACTS:-/tmp/tellwick-test-artifacts}
mkdir -p "$ARTIFACTS"
TEST_NAME=$(basename "$0" .sh)
SCRATCH=$(mktemp -d)
GAME_PID=
GAME_WINDOW=
GAME_STDERR=$SCRATCH/game-stderr
GAME_DIR=$TELLWICK_DATA_DIR

# How long the game may take, in seconds: to show its window, to end once
# told, to take a key or a click, and to end with a fatal line at start-up.
# TELLWICK_WAIT_SCALE multiplies them (a game under an emulator).
WINDOW_WAIT=$((10 * ${TELLWICK_WAIT_SCALE:-1}))
EXIT_WAIT=$((5 * ${TELLWICK_WAIT_SCALE:-1}))
INPUT_WAIT=$((5 * ${TELLWICK_WAIT_SCALE:-1}))
FATAL_WAIT=$((30 * ${TELLWICK_WAIT_SCALE:-1}))

# fail MESSAGE (tools/lib/common.bash) prints "FAIL: MESSAGE", then this.
FAIL_PREFIX=FAIL
fail_details() {
  if [ -n "$GAME_WINDOW" ]; then
    local shot="$ARTIFACTS/$TEST_NAME-failure.png"
    if screenshot_window "$GAME_WINDOW" "$shot"; then
      echo "screenshot: $shot" >&2
    fi
  fi
}

# end_game: ends a game the test left running (it failed on the way).
end_game() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
}

# end_games_started_elsewhere: games that another program started for the
# test (none on the desktop).
end_games_started_elsewhere() {
  :
}

# cleanup_game: what the test started ends with it (the game, an X server of
# its own), and its scratch folder goes.
cleanup_game() {
  end_game
  end_games_started_elsewhere
  stop_xvfb
  rm -rf "$SCRATCH"
}
trap cleanup_game EXIT

# wait_for SECONDS COMMAND...: polls every WAIT_PAUSE seconds (0.2 unless
# told) until the command succeeds; false when it never does. The game
# handles queued input at its own pace.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep "${WAIT_PAUSE:-0.2}"
  done
  "$@"
}

# copy_data_without DIR [FILE...]: DIR becomes a fresh copy of the portraits
# without the given files.
copy_data_without() {
  local dir=$1 name
  shift
  rm -rf "$dir"
  cp -r "$TELLWICK_DATA_DIR" "$dir"
  for name in "$@"; do
    rm "$dir/$name"
  done
}

# use_portraits DIR: the game started from now on reads its portraits from
# DIR (on the desktop, its working folder).
use_portraits() {
  GAME_DIR=$1
}

# fatal_start DIR [ARGS...]: the game with its portraits in DIR, started as
# a window (or with ARGS), ends at start-up with status 1 and one line and a
# line feed (LF, as on Linux, never CRLF) on standard error; the line is left
# in FATAL_LINE (timeout turns a hang into status 124).
fatal_start() {
  local dir=$1 args=(0 window) status=0
  use_portraits "$dir"
  shift
  [ $# -eq 0 ] || args=("$@")
  (cd "$GAME_DIR" && exec timeout "$FATAL_WAIT" "$TELLWICK_BIN" "${args[@]}") \
    2>"$GAME_STDERR" || status=$?
  [ "$status" -eq 1 ] || fail "'${args[*]}' with $dir: exit status $status, expected 1; stderr: $(cat "$GAME_STDERR")"
  FATAL_LINE=$(cat "$GAME_STDERR")
  [[ $FATAL_LINE != *$'\r'* ]] && printf '%s\n' "$FATAL_LINE" | cmp -s - "$GAME_STDERR" ||
    fail "'${args[*]}' with $dir: standard error was '$(od -c "$GAME_STDERR" | head -n 5)', expected one line and a line feed (no carriage return)"
}

# expect_fatal_start DIR LINE [ARGS...]: fatal_start, with exactly LINE.
expect_fatal_start() {
  local line=$2
  fatal_start "$1" "${@:3}"
  [ "$FATAL_LINE" = "$line" ] || fail "standard error was '$FATAL_LINE', expected '$line' ($1)"
}

# launch_game [ARGS...]: runs the game in GAME_DIR and returns at once.
launch_game() {
  (cd "$GAME_DIR" && exec "$TELLWICK_BIN" "$@") 2>"$GAME_STDERR" &
  GAME_PID=$!
  GAME_WINDOW=
}

# wait_for_window [PAUSE]: sets GAME_WINDOW as soon as the game's window is
# visible, looking again after PAUSE seconds (0.1 unless told).
wait_for_window() {
  local status=0
  GAME_WINDOW=$(game_window "$GAME_PID" "$WINDOW_WAIT" "${1:-0.1}") || status=$?
  case $status in
    0) ;;
    1) fail "the game ended before its window appeared: $(cat "$GAME_STDERR")" ;;
    *) fail "no game window appeared" ;;
  esac
}

# focus_game: the keyboard's keys go to the game, and the pointer rests over
# no button (none is lit). On a display without a window manager the keys
# follow the pointer.
focus_game() {
  move_to 790 8
}

# wait_for_title: waits for the game's window (GAME_WINDOW), focuses it and
# waits until its title screen is painted.
wait_for_title() {
  wait_for_window
  focus_game
  wait_for $((30 * ${TELLWICK_WAIT_SCALE:-1})) play_button_shows || fail "the title screen was not painted"
}

# start_game [ARGS...]: runs the game in GAME_DIR, and wait_for_title.
start_game() {
  launch_game "$@"
  wait_for_title
}

# play_button_shows: the Play button's grey face is painted.
play_button_shows() {
  color_near 205 305 191 191 191
}

# window_size: prints "WIDTH HEIGHT" of the game window.
window_size() {
  xwininfo -id "$GAME_WINDOW" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# to_pixel VX VY: the window pixel that shows the virtual point.
to_pixel() {
  local size w h
  size=$(window_size)
  w=${size% *}
  h=${size#* }
  awk -v vx="$1" -v vy="$2" -v w="$w" -v h="$h" \
    'BEGIN { printf "%d %d\n", vx * w / 800, (600 - vy) * h / 600 }'
}

# Lets the game handle what was sent before looking at it (a second under an
# emulator).
SETTLE_PAUSE=0.3
[ "${TELLWICK_WAIT_SCALE:-1}" -eq 1 ] || SETTLE_PAUSE=1
settle() {
  sleep "$SETTLE_PAUSE"
}

# move_to VX VY / click VX VY: pointer at a virtual point, left click there.
move_to() {
  local p
  p=$(to_pixel "$1" "$2")
  xdotool mousemove --window "$GAME_WINDOW" ${p% *} ${p#* }
  settle
}

click() {
  move_to "$1" "$2"
  xdotool click 1
  settle
}

# type_keys TEXT: types text into the game, then settles.
type_keys() {
  xdotool type --delay 30 "$1"
  settle
}

press() {
  xdotool key "$@"
  settle
}

# pixel VX VY: prints "R G B" of the window pixel showing the virtual point.
pixel() {
  local p
  p=$(to_pixel "$1" "$2")
  "$XSHOT_BIN" "$GAME_WINDOW" --pixel ${p% *} ${p#* }
}

# color_near VX VY R G B [TOLERANCE]: the pixel showing the virtual point is
# within TOLERANCE (10 unless told) of that colour in every channel; the
# colour seen is left in SEEN_COLOR.
color_near() {
  local tol=${6:-10} r g b
  SEEN_COLOR=$(pixel "$1" "$2")
  read -r r g b <<<"$SEEN_COLOR"
  [ $((r - $3)) -le "$tol" ] && [ $(($3 - r)) -le "$tol" ] && [ $((g - $4)) -le "$tol" ] &&
    [ $(($4 - g)) -le "$tol" ] && [ $((b - $5)) -le "$tol" ] && [ $(($5 - b)) -le "$tol" ]
}

# expect_color VX VY R G B [TOLERANCE] [WHAT]: color_near (12 unless told)
# within INPUT_WAIT, or fail: the picture may lag the input that changed it
# (a game under an emulator paints a new screen seconds after the click).
expect_color() {
  wait_for "$INPUT_WAIT" color_near "$1" "$2" "$3" "$4" "$5" "${6:-12}" ||
    fail "${7:-} at virtual ($1, $2) expected $3,$4,$5 observed $SEEN_COLOR"
}

# screenshot NAME: keeps a picture of the window in the artifacts folder.
screenshot() {
  screenshot_window "$GAME_WINDOW" "$ARTIFACTS/$TEST_NAME-$1.png"
}

# expect_exit STATUS: waits for the game to end and checks its status.
expect_exit() {
  local want=$1 status=0
  for _ in $(seq 1 $((EXIT_WAIT * 10))); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    fail "the game did not end"
  fi
  wait "$GAME_PID" || status=$?
  GAME_PID=
  GAME_WINDOW=
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want; stderr: $(cat "$GAME_STDERR")"
}

# expect_stderr TEXT: the game wrote exactly this (one line) on standard error.
expect_stderr() {
  local seen
  seen=$(cat "$GAME_STDERR")
  [ "$seen" = "$1" ] || fail "standard error was '$seen', expected '$1'"
}

# mood_at VX VY: the expression a portrait shows, read off its background
# colour at that point: normal (blue-grey), happy (green-gold), mad (red).
mood_at() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  if [ "$b" -gt $((r + 15)) ] && [ "$b" -gt $((g + 5)) ]; then
    echo normal
  elif [ "$g" -gt $((r + 20)) ] && [ "$g" -gt $((b + 50)) ]; then
    echo happy
  elif [ "$r" -gt $((g + 80)) ]; then
    echo mad
  else
    echo "other($r,$g,$b)"
  fi
}

# portrait_mood X Y: the mood of a 128 x 128 portrait whose box starts at the
# virtual point (X, Y), read near its top-left corner.
portrait_mood() {
  mood_at $(($1 + 8)) $(($2 + 119))
}

# expect_mood X Y MOOD WHAT: the portrait at (X, Y) shows MOOD within
# INPUT_WAIT, or fail with WHAT.
expect_mood() {
  local x=$1 y=$2 mood=$3
  mood_is() { [ "$(portrait_mood "$x" "$y")" = "$mood" ]; }
  wait_for "$INPUT_WAIT" mood_is || fail "$4 ($(portrait_mood "$x" "$y"))"
}

# The game screen's panels, by their boxes' corners: the player, Random
# Joe, Binary Jack, Risky Bob.
PANELS=("10 462" "10 328" "10 194" "10 60")

# panel_moods: the four panels' moods, in that order, on one line.
panel_moods() {
  local panel moods=()
  for panel in "${PANELS[@]}"; do
    # shellcheck disable=SC2086
    moods+=("$(portrait_mood $panel)")
  done
  echo "${moods[*]}"
}

panels_at_rest() {
  [ "$(panel_moods)" = "normal normal normal normal" ]
}

# expect_round_over: every panel won (happy) or lost (mad), and one won.
expect_round_over() {
  local moods mood
  moods=$(panel_moods)
  for mood in $moods; do
    [ "$mood" = happy ] || [ "$mood" = mad ] || fail "the panels show '$moods' after the round"
  done
  [[ " $moods " == *" happy "* ]] || fail "nobody won the round: $moods"
}

# solve_round: on the game screen, guesses every number from 0 up, one at a
# time, until the round is solved: each guess waits until the game has shown
# its digits and then taken them, so nothing is typed after the solve. One
# grab reads both the middle row of the field, which the red digits cross,
# and the player's portrait, which leaves its rest when the round ends.
solve_round() {
  local probe=() from to x n row_length
  from=$(to_pixel 404 470)
  to=$(to_pixel 496 470)
  for ((x = ${from% *}; x <= ${to% *}; x++)); do
    probe+=("$x" "${from#* }")
  done
  row_length=$((${#probe[@]} / 2))
  # Where portrait_mood reads the player's panel.
  # shellcheck disable=SC2207
  probe+=($(to_pixel 18 581))
  field_and_round() {
    "$XSHOT_BIN" "$GAME_WINDOW" --pixel "${probe[@]}" | awk -v n="$row_length" '
      NR <= n && $1 > $2 + 80 { digits = 1 }
      NR == n + 1 { resting = $3 > $1 + 15 && $3 > $2 + 5 }
      END { print (digits ? "digits" : "empty"), (resting ? "playing" : "over") }'
  }
  field_shows_digits() { [[ $(field_and_round) == digits* ]]; }
  field_empty() { [[ $(field_and_round) == empty* ]]; }
  # Looked at often: each guess's wait is its own.
  local WAIT_PAUSE=0.05
  click 450 470
  for n in $(seq 0 101); do
    [ "$n" -le 100 ] || fail "no number from 0 to 100 solved the round"
    xdotool type --delay 15 "$n"
    wait_for "$INPUT_WAIT" field_shows_digits || fail "the guess $n did not show in the field"
    xdotool key Return
    wait_for "$INPUT_WAIT" field_empty || fail "the guess $n was not taken"
    [[ $(field_and_round) == *over ]] && return 0
  done
}
