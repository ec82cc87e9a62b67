# The Windows tests' library: tests/lib/common.bash with the game being the
# Windows exe under Wine ($WINE, tests/windows/wine), unpacked from the zip
# tools/windows made and started from another folder (GAME_DIR), as a
# shortcut or a command line elsewhere would start it. Only what Wine
# changes is overridden here.

# Without an X display, the Linux build's xshot or the zip, the Windows
# tests are skipped, saying why.
test_prerequisites() {
  [ -n "${DISPLAY:-}" ] || skip "no X display (tools/test starts one)"
  [ -x "${XSHOT_BIN:-}" ] || skip "no xshot at '${XSHOT_BIN:-}' (build the Linux tests first: tools/test does)"
  zips=("$TELLWICK_WINDOWS_OUT"/tellwick-*-windows-x86_64.zip)
  [ -f "${zips[0]}" ] || skip "no zip in $TELLWICK_WINDOWS_OUT: run tools/windows first"
}
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

ZIP=${zips[0]}
SETUP=$(echo "$TELLWICK_WINDOWS_OUT"/tellwick-*-setup.exe)
# A zip older than the exe would test an older game.
[ ! "$TELLWICK_WINDOWS_EXE" -nt "$ZIP" ] || fail "$ZIP is older than $TELLWICK_WINDOWS_EXE: run tools/windows"

# Wine starts a program in a second or two, longer on a busy machine and
# when its prefix is new, and answers input at its own pace.
WINDOW_WAIT=60
EXIT_WAIT=30
INPUT_WAIT=10
FATAL_WAIT=60

# Wine gives keys to the active window only, and without a window manager
# only a click makes a window active: a click where there is no button.
focus_game() {
  click 790 8
}

# A game that another Windows program started (a shortcut, the double-click
# helper) is no child of the test's: ended by name on the way out.
end_games_started_elsewhere() {
  "$WINE" taskkill /f /im tellwick.exe >/dev/null 2>&1 || true
}

# The game as the helpers start it: a script that runs the exe under Wine
# (its status is the exe's).
TELLWICK_BIN=$SCRATCH/tellwick
# use_exe EXE: the game started from now on is that exe.
use_exe() {
  printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' "$WINE" "$1" >"$TELLWICK_BIN"
  chmod +x "$TELLWICK_BIN"
}
# The exe reads its portraits from its own folder, wherever it is started.
use_portraits() {
  use_exe "$1/tellwick.exe"
}

# The zip unpacked as a player unpacks it (FOLDER).
python3 -m zipfile -e "$ZIP" "$SCRATCH/unpacked"
FOLDER=$SCRATCH/unpacked/Tellwick
use_exe "$FOLDER/tellwick.exe"
mkdir -p "$SCRATCH/elsewhere"
GAME_DIR=$SCRATCH/elsewhere

# windows_path PATH: the Windows path of a Linux one (Wine's drive Z:).
windows_path() {
  echo "Z:${1//\//\\}"
}

# windows_named_tellwick: the ids of the visible windows titled "Tellwick".
windows_named_tellwick() {
  xdotool search --onlyvisible --name '^Tellwick$' 2>/dev/null || true
}
