#!/usr/bin/env bash
# A fatal line (a missing or damaged portrait, an error of freeglut's) ends
# the Windows game with its one line and status 1: on standard error, in
# binary mode (LF, not CRLF), when it goes to a file; in a message box
# titled "Tellwick" with that line where standard error reaches nobody
# (started as by a double click, or given a handle that refuses the line).
# No box when nothing failed, whatever else reached standard error.
source "$(dirname "$0")/lib.bash"

# expect_line_on_stderr FOLDER LINE [ARGS...]: the game in FOLDER, its
# standard error in a file, ends with 1 and exactly LINE and a line feed; a
# message box would keep it from ending (timeout turns a hang into 124).
expect_line_on_stderr() {
  local folder=$1 line=$2 args=(0 window) status=0
  shift 2
  [ $# -eq 0 ] || args=("$@")
  use_exe "$folder/tellwick.exe"
  (cd "$GAME_DIR" && exec timeout 60 "$TELLWICK_BIN" "${args[@]}") 2>"$GAME_STDERR" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1; stderr: $(cat "$GAME_STDERR")"
  printf '%s\n' "$line" | cmp -s - "$GAME_STDERR" ||
    fail "standard error was '$(od -c "$GAME_STDERR" | head -n 5)', expected '$line' and LF"
}

windows_path() { echo "Z:${1//\//\\}"; }
missing_line="Texture::loadPNG; Failed to open file: vampire.png"
freeglut_line="freeglut ($(windows_path "$FOLDER/tellwick.exe")): -display parameter must be followed by display name"
cp -r "$FOLDER" "$SCRATCH/missing"
rm "$SCRATCH/missing/vampire.png"
expect_line_on_stderr "$SCRATCH/missing" "$missing_line"
expect_line_on_stderr "$FOLDER" "$freeglut_line" -display

cp -r "$FOLDER" "$SCRATCH/damaged"
echo "not a picture" >"$SCRATCH/damaged/binaryHappy.png"
use_exe "$SCRATCH/damaged/tellwick.exe"
status=0
(cd "$GAME_DIR" && exec timeout 60 "$TELLWICK_BIN" 0 window) 2>"$GAME_STDERR" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status for a damaged portrait, expected 1"
[ "$(wc -l <"$GAME_STDERR")" -eq 1 ] || fail "expected one line, got: $(cat "$GAME_STDERR")"
grep -q '^Texture::loadPNG; .*binaryHappy.png$' "$GAME_STDERR" ||
  fail "unexpected line: $(cat "$GAME_STDERR")"

# As a desktop starts it: no standard streams, or standard error a handle
# that refuses every write. Wine's trace of a message box gives its text.
# start_as_from_desktop STDERR EXE [ARGS...]: STDERR none, read-only or
# closed-pipe (tests/windows/double_click.c).
start_as_from_desktop() {
  local kind=$1 exe=$2 option=()
  shift 2
  [ "$kind" = none ] || option=("--stderr=$kind")
  (cd "$GAME_DIR" && WINEDEBUG=trace+msgbox exec "$WINE" "$DOUBLE_CLICK_EXE" "${option[@]}" \
    "$(windows_path "$exe")" "$@") >/dev/null 2>"$SCRATCH/trace" &
  GAME_PID=$!
  GAME_STDERR=$SCRATCH/trace
}
# A box is a window titled "Tellwick" smaller than the game's (which may be
# open behind it).
box_window() {
  local window
  for window in $(windows_named_tellwick); do
    [ "$(xwininfo -id "$window" | awk '/Width:/ {print $2}')" -lt 800 ] && echo "$window" && return 0
  done
  return 1
}

# STDERR|EXE|ARGUMENTS|LINE: the box and its line.
cases=(
  "none|$SCRATCH/missing/tellwick.exe|0 window|$missing_line"
  "read-only|$SCRATCH/missing/tellwick.exe|0 window|$missing_line"
  "closed-pipe|$SCRATCH/missing/tellwick.exe|0 window|$missing_line"
  "none|$FOLDER/tellwick.exe|-display|$freeglut_line"
)
for c in "${cases[@]}"; do
  IFS='|' read -r kind exe args line <<<"$c"
  # shellcheck disable=SC2086
  start_as_from_desktop "$kind" "$exe" $args
  wait_for 60 box_window >/dev/null || fail "standard error $kind, $args: no message box titled Tellwick appeared"
  GAME_WINDOW=$(box_window)
  screenshot "box-$kind"
  # Wine's trace doubles each backslash.
  grep -a -q -F "MSGBOX_OnInit L\"${line//\\/\\\\}\"" "$SCRATCH/trace" ||
    fail "standard error $kind, $args: the box does not say '$line': $(grep -a msgbox "$SCRATCH/trace")"
  # Wine gives keys to the active window: a click on the box makes it so.
  xdotool mousemove --window "$GAME_WINDOW" 20 20 click 1 key Return
  expect_exit 1
done

# Nothing failed: no box, status 0; also when another line went to standard
# error (tests/windows/stderr_noise.c), or could not.
cp -r "$FOLDER" "$SCRATCH/noise"
cp "$TELLWICK_STDERR_NOISE_EXE" "$SCRATCH/noise/tellwick.exe"
for c in "none|$FOLDER/tellwick.exe" "none|$SCRATCH/noise/tellwick.exe" \
  "closed-pipe|$SCRATCH/noise/tellwick.exe"; do
  start_as_from_desktop "${c%%|*}" "${c#*|}" 0 window
  wait_for_window
  take_focus
  wait_for 30 play_button_shows || fail "${c#*|} with standard error ${c%%|*}: the title screen was not painted"
  press Escape
  expect_exit 0
  ! grep -a -q 'MSGBOX_OnInit' "$SCRATCH/trace" ||
    fail "${c#*|} with standard error ${c%%|*}: a message box appeared: $(grep -a msgbox "$SCRATCH/trace")"
done
