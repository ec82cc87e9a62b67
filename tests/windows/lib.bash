# Shared by the Windows end-to-end scripts: the end-to-end helpers of the
# Linux game (tests/e2e/lib/common.bash: xdotool, xshot, colours, moods,
# exit status), with the game being the Windows exe under Wine, unpacked
# from the zip tools/windows made.
set -euo pipefail

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ -n "${DISPLAY:-}" ] || skip "no X display (tools/test starts one)"
[ -x "${XSHOT_BIN:-}" ] || skip "no xshot at '${XSHOT_BIN:-}' (build the Linux tests first: tools/test does)"
zips=("$TELLWICK_WINDOWS_OUT"/tellwick-*-windows-x86_64.zip)
[ -f "${zips[0]}" ] || skip "no zip in $TELLWICK_WINDOWS_OUT: run tools/windows first"
ZIP=${zips[0]}
SETUP=$(echo "$TELLWICK_WINDOWS_OUT"/tellwick-*-setup.exe)

SCRATCH=$(mktemp -d)
# The game as the end-to-end helpers start it: a script that runs the exe
# under Wine (its status is the exe's).
export TELLWICK_BIN=$SCRATCH/tellwick
source "$TELLWICK_E2E_LIB"
trap 'cleanup_game; rm -rf "$SCRATCH"' EXIT

# A zip older than the exe would test an older game.
[ ! "$TELLWICK_WINDOWS_EXE" -nt "$ZIP" ] || fail "$ZIP is older than $TELLWICK_WINDOWS_EXE: run tools/windows"

# The zip unpacked as a player unpacks it; the game started from another
# folder (GAME_DIR), as a shortcut or a command line elsewhere would.
python3 -m zipfile -e "$ZIP" "$SCRATCH/unpacked"
FOLDER=$SCRATCH/unpacked/Tellwick
use_exe() {
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$WINE" "$1" >"$TELLWICK_BIN"
  chmod +x "$TELLWICK_BIN"
}
use_exe "$FOLDER/tellwick.exe"
mkdir -p "$SCRATCH/elsewhere"
GAME_DIR=$SCRATCH/elsewhere

# Wine starts a program in a second or two, longer on a busy machine and
# when its prefix is new: the helpers' bounds, made longer.
wait_for_window() {
  local status=0
  GAME_WINDOW=$(game_window "$GAME_PID" 60 "${1:-0.1}") || status=$?
  case $status in
    0) ;;
    1) fail "the game ended before its window appeared: $(cat "$GAME_STDERR")" ;;
    *) fail "no game window appeared" ;;
  esac
}

expect_exit() {
  local want=$1 status=0
  for _ in $(seq 1 300); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  wait "$GAME_PID" || status=$?
  GAME_PID=
  GAME_WINDOW=
  [ "$status" -eq "$want" ] || fail "exit status $status, expected $want; stderr: $(cat "$GAME_STDERR")"
}

# start_windows_game [ARGS...]: starts the game and waits until its title
# screen is painted (the Play button's grey face).
start_windows_game() {
  launch_game "$@"
  wait_for_window
  # And leaves the pointer over no button, so that none is lit.
  take_focus
  wait_for 30 play_button_shows || fail "the title screen was not painted"
}
play_button_shows() { color_near 205 305 191 191 191; }

# color_near VX VY R G B: the pixel showing the virtual point is within 10
# of that colour in every channel.
color_near() {
  local r g b
  read -r r g b <<<"$(pixel "$1" "$2")"
  [ $((r - $3)) -le 10 ] && [ $(($3 - r)) -le 10 ] && [ $((g - $4)) -le 10 ] &&
    [ $(($4 - g)) -le 10 ] && [ $((b - $5)) -le 10 ] && [ $(($5 - b)) -le 10 ]
}

# take_focus: a click where there is no button, which makes the game's the
# active window (there is no window manager to do it, and Wine gives keys
# to the active window only).
take_focus() {
  click 790 8
}

# windows_named_tellwick: the ids of the visible windows titled "Tellwick".
windows_named_tellwick() {
  xdotool search --onlyvisible --name '^Tellwick$' 2>/dev/null || true
}
