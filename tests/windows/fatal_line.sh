#!/usr/bin/env bash
# A missing or damaged portrait ends the Windows game with its one line and
# status 1: on standard error, in binary mode (LF, not CRLF), when it goes
# to a file; in a message box titled "Tellwick" with that line when it goes
# nowhere (started as by a double click); with no box when nothing failed.
source "$(dirname "$0")/lib.bash"

# expect_line_on_stderr FOLDER LINE: the game in FOLDER, its standard error
# in a file, ends with 1 and exactly LINE and a line feed; a message box
# would keep it from ending (timeout turns a hang into 124).
expect_line_on_stderr() {
  local status=0
  use_exe "$1/tellwick.exe"
  (cd "$GAME_DIR" && exec timeout 60 "$TELLWICK_BIN" 0 window) 2>"$GAME_STDERR" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1; stderr: $(cat "$GAME_STDERR")"
  printf '%s\n' "$2" | cmp -s - "$GAME_STDERR" ||
    fail "standard error was '$(od -c "$GAME_STDERR" | head -n 5)', expected '$2' and LF"
}

cp -r "$FOLDER" "$SCRATCH/missing"
rm "$SCRATCH/missing/vampire.png"
expect_line_on_stderr "$SCRATCH/missing" "Texture::loadPNG; Failed to open file: vampire.png"

cp -r "$FOLDER" "$SCRATCH/damaged"
echo "not a picture" >"$SCRATCH/damaged/binaryHappy.png"
use_exe "$SCRATCH/damaged/tellwick.exe"
status=0
(cd "$GAME_DIR" && exec timeout 60 "$TELLWICK_BIN" 0 window) 2>"$GAME_STDERR" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status for a damaged portrait, expected 1"
[ "$(wc -l <"$GAME_STDERR")" -eq 1 ] || fail "expected one line, got: $(cat "$GAME_STDERR")"
grep -q '^Texture::loadPNG; .*binaryHappy.png$' "$GAME_STDERR" ||
  fail "unexpected line: $(cat "$GAME_STDERR")"

# As by a double click: no standard streams. Wine's trace of the message
# box gives its text; the box is the second window titled "Tellwick" (the
# game's own window is open behind it).
windows_path() { echo "Z:${1//\//\\}"; }
box_window() {
  local window
  for window in $(windows_named_tellwick); do
    [ "$(xwininfo -id "$window" | awk '/Width:/ {print $2}')" -lt 800 ] && echo "$window" && return 0
  done
  return 1
}
(cd "$GAME_DIR" && WINEDEBUG=trace+msgbox exec "$WINE" "$DOUBLE_CLICK_EXE" \
  "$(windows_path "$SCRATCH/missing/tellwick.exe")" 0 window) >/dev/null 2>"$SCRATCH/trace" &
GAME_PID=$!
wait_for 60 box_window >/dev/null || fail "no message box titled Tellwick appeared"
GAME_WINDOW=$(box_window)
screenshot box
grep -a -q 'MSGBOX_OnInit L"Texture::loadPNG; Failed to open file: vampire.png"$' "$SCRATCH/trace" ||
  fail "the box does not say 'Texture::loadPNG; Failed to open file: vampire.png': $(grep -a msgbox "$SCRATCH/trace")"
xdotool key Return
GAME_STDERR=$SCRATCH/trace
expect_exit 1

# Nothing failed: no box, status 0.
(cd "$GAME_DIR" && WINEDEBUG=trace+msgbox exec "$WINE" "$DOUBLE_CLICK_EXE" \
  "$(windows_path "$FOLDER/tellwick.exe")" 0 window) >/dev/null 2>"$SCRATCH/trace" &
GAME_PID=$!
wait_for_window
take_focus
wait_for 30 play_button_shows || fail "the title screen was not painted"
press Escape
expect_exit 0
! grep -a -q 'MSGBOX_OnInit' "$SCRATCH/trace" || fail "a message box appeared: $(grep -a msgbox "$SCRATCH/trace")"
