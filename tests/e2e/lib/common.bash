# Shared by the end-to-end scripts: start the real game in a real window on
# the test display, drive it with xdotool, look at it with xshot.
#
# Needs TELLWICK_BIN, XSHOT_BIN, TELLWICK_DATA_DIR and DISPLAY (the test
# command sets them all).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../tools/lib/common.bash"

: "${TELLWICK_BIN:?}" "${XSHOT_BIN:?}" "${TELLWICK_DATA_DIR:?}" "${DISPLAY:?}"
ARTIFACTS=${TELLWICK_ARTIFACTS:-/tmp/tellwick-test-artifacts}
mkdir -p "$ARTIFACTS"
TEST_NAME=$(basename "$0" .sh)
GAME_PID=
GAME_WINDOW=
GAME_STDERR=$(mktemp)
GAME_DIR=$TELLWICK_DATA_DIR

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

cleanup_game() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  rm -f "$GAME_STDERR"
}
trap cleanup_game EXIT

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

# expect_fatal_start DIR LINE: the game started in DIR as a window ends at
# start-up with status 1 and exactly LINE on standard error (timeout turns a
# hang into status 124).
expect_fatal_start() {
  local status=0 seen
  (cd "$1" && exec timeout 30 "$TELLWICK_BIN" 0 window) 2>"$GAME_STDERR" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status in $1, expected 1; stderr: $(cat "$GAME_STDERR")"
  seen=$(cat "$GAME_STDERR")
  [ "$seen" = "$2" ] || fail "standard error was '$seen', expected '$2' ($1)"
}

# launch_game [ARGS...]: runs the game in GAME_DIR and returns at once.
launch_game() {
  (cd "$GAME_DIR" && exec "$TELLWICK_BIN" "$@") 2>"$GAME_STDERR" &
  GAME_PID=$!
  GAME_WINDOW=
}

# wait_for_window [PAUSE]: sets GAME_WINDOW as soon as the game's window is
# visible, looking again after PAUSE seconds (0.1 unless told) for 10 seconds.
wait_for_window() {
  local status=0
  GAME_WINDOW=$(game_window "$GAME_PID" 10 "${1:-0.1}") || status=$?
  case $status in
    0) ;;
    1) fail "the game ended before its window appeared: $(cat "$GAME_STDERR")" ;;
    *) fail "no game window appeared" ;;
  esac
}

# start_game [ARGS...]: runs the game in GAME_DIR and waits until its window
# is up and painted.
start_game() {
  launch_game "$@"
  wait_for_window
  sleep 0.5
  settle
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

# Lets the game handle what was sent before looking at it.
settle() {
  sleep 0.3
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

# expect_color VX VY R G B [TOLERANCE] [WHAT]
expect_color() {
  local vx=$1 vy=$2 r=$3 g=$4 b=$5 tol=${6:-12} what=${7:-}
  local seen
  seen=$(pixel "$vx" "$vy")
  read -r sr sg sb <<<"$seen"
  if [ $((sr - r)) -gt "$tol" ] || [ $((r - sr)) -gt "$tol" ] ||
    [ $((sg - g)) -gt "$tol" ] || [ $((g - sg)) -gt "$tol" ] ||
    [ $((sb - b)) -gt "$tol" ] || [ $((b - sb)) -gt "$tol" ]; then
    fail "$what at virtual ($vx, $vy) expected $r,$g,$b observed $seen"
  fi
}

# screenshot NAME: keeps a picture of the window in the artifacts folder.
screenshot() {
  screenshot_window "$GAME_WINDOW" "$ARTIFACTS/$TEST_NAME-$1.png"
}

# expect_exit STATUS: waits for the game to end and checks its status.
expect_exit() {
  local want=$1 status=0
  for _ in $(seq 1 50); do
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

# wait_for SECONDS COMMAND...: polls until the command succeeds; false when
# it never does. The game handles queued input at its own pace.
wait_for() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.2
  done
  "$@"
}
