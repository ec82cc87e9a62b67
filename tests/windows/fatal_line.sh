#!/usr/bin/env bash
# A fatal line (a missing or damaged portrait, an error of freeglut's) ends
# the Windows game with its one line and status 1: on standard error, in
# binary mode (LF, not CRLF), when it goes to a file (a message box would
# keep the game from ending); in a message box titled "Tellwick" with that
# line where standard error reaches nobody (started as by a double click, or
# given a handle that refuses the line). No box when nothing failed,
# whatever else reached standard error.
source "$(dirname "$0")/../lib/windows.bash"

missing_line="Texture::loadPNG; Failed to open file: vampire.png"
freeglut_line="freeglut ($(windows_path "$FOLDER/tellwick.exe")): -display parameter must be followed by display name"
cp -r "$FOLDER" "$SCRATCH/missing"
rm "$SCRATCH/missing/vampire.png"
expect_fatal_start "$SCRATCH/missing" "$missing_line"
expect_fatal_start "$FOLDER" "$freeglut_line" -display

cp -r "$FOLDER" "$SCRATCH/damaged"
echo "not a picture" >"$SCRATCH/damaged/binaryHappy.png"
fatal_start "$SCRATCH/damaged"
damaged='^Texture::loadPNG; .*binaryHappy\.png$'
[[ $FATAL_LINE =~ $damaged ]] || fail "unexpected line: $FATAL_LINE"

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
  wait_for "$WINDOW_WAIT" box_window >/dev/null ||
    fail "standard error $kind, $args: no message box titled Tellwick appeared"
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
  wait_for_title
  press Escape
  expect_exit 0
  ! grep -a -q 'MSGBOX_OnInit' "$SCRATCH/trace" ||
    fail "${c#*|} with standard error ${c%%|*}: a message box appeared: $(grep -a msgbox "$SCRATCH/trace")"
done
