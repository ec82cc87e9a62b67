#!/usr/bin/env bash
# The installer, silent (/S): everything in the zip lands in Program
# Files\Tellwick with an uninstaller, a Start-menu shortcut "Tellwick" that
# starts the game in its folder and an entry in Add/Remove Programs; the
# silent uninstaller removes all of it, leaving the prefix's files and the
# registry as they were. Then again in a folder chosen with /D=.
source "$(dirname "$0")/../lib/windows.bash"

: "${WINEPREFIX:=$TELLWICK_SOURCE_DIR/build/wine-prefix}"
[ -f "$SETUP" ] || fail "no installer in $TELLWICK_WINDOWS_OUT: run tools/windows"
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tellwick'
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Tellwick.lnk"

# What is on the C: drive and in the machine's registry, but for the
# folders of temporary files and Wine's own bookkeeping.
# (Wine may delete a file of its own while find reads its folder.)
snapshot() {
  { (cd "$drive" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o \
    -print 2>/dev/null) || true; } | LC_ALL=C sort
  # The registry as Wine holds it now: its files on disk are written only
  # now and then. Wine lists the network cards anew as it likes.
  "$WINE" reg export 'HKLM\Software' 'C:\registry-snapshot.reg' /y >/dev/null 2>&1 ||
    fail "reg export of HKLM\Software failed"
  iconv -f UTF-16 -t UTF-8 "$drive/registry-snapshot.reg" | tr -d '\r' | sed -n '/^\[/p' |
    grep -v '\\NetworkCards' | LC_ALL=C sort
  rm -f "$drive/registry-snapshot.reg"
}

# install_and_remove FOLDER [/D=WINDOWS_FOLDER]
install_and_remove() {
  local folder=$1 before after status=0
  shift
  before=$(snapshot)
  timeout 120 "$WINE" "$SETUP" /S "$@" || fail "the installer ended with $?"
  # Every file of the zip, and the uninstaller.
  (cd "$FOLDER" && find . -type f) | while IFS= read -r file; do
    cmp -s "$FOLDER/$file" "$folder/$file" || fail "$folder/$file is not the zip's"
  done
  [ -f "$folder/uninstall.exe" ] || fail "no uninstaller in $folder"
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
  "$WINE" reg query "$key" >"$SCRATCH/key" 2>&1 || fail "no $key: $(cat "$SCRATCH/key")"
  grep -q 'DisplayName.*REG_SZ.*Tellwick' "$SCRATCH/key" || fail "no DisplayName: $(cat "$SCRATCH/key")"
  grep -q 'UninstallString.*uninstall.exe' "$SCRATCH/key" || fail "no UninstallString: $(cat "$SCRATCH/key")"

  # The shortcut starts the installed game; Escape ends it. The game is
  # the shell's child, not ours: its window is watched instead.
  (cd "$GAME_DIR" && "$WINE" start /unix "$shortcut") >/dev/null 2>&1 </dev/null ||
    fail "the shortcut did not start"
  # (game_window asks that a process of ours live while it looks.)
  sleep 120 &
  GAME_PID=$!
  wait_for_title
  press Escape
  wait_for 30 eval '[ -z "$(windows_named_tellwick)" ]' || fail "the game did not end on Escape"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=
  GAME_WINDOW=

  # The uninstaller runs from a copy of itself among the temporary files
  # and returns at once: wait for it to finish.
  timeout 120 "$WINE" "$folder/uninstall.exe" /S || fail "the uninstaller ended with $?"
  gone() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ]; }
  wait_for 60 gone || fail "$folder or the shortcut is still there after uninstalling"
  wait_for 10 eval '! "$WINE" reg query "$key" >/dev/null 2>&1' || fail "$key is still there"
  after=$(snapshot)
  [ "$before" = "$after" ] ||
    fail "left behind or removed: $(diff <(echo "$before") <(echo "$after") | head -n 20)"
}

install_and_remove "$drive/Program Files/Tellwick"
# A folder of the player's own, in which the game's folder is made (and
# removed again; the player's folder stays).
mkdir -p "$drive/Games"
install_and_remove "$drive/Games/Tellwick" '/D=C:\Games\Tellwick'
rmdir "$drive/Games"
