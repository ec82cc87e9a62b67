#!/usr/bin/env bash
# The installer, silent (/S): everything in the zip lands in Program
# Files\Tellwick (or the folder /D= names) with an uninstaller, a Start-menu
# shortcut "Tellwick" that starts the game in its folder and an entry in
# Add/Remove Programs; the silent uninstaller removes all of it, leaving the
# prefix's files and the registry as they were. A game running from the
# folder is closed by either before it changes anything; one that stays
# running ends either with status 2 and a line, nothing changed. Installed
# into a second folder, the first's uninstaller leaves the second's entry and
# shortcut.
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

# expect_same BEFORE WHAT: nothing was left behind or removed since BEFORE.
expect_same() {
  local after
  after=$(snapshot)
  [ "$1" = "$after" ] || fail "$2 left behind or removed: $(diff <(echo "$1") <(echo "$after") | head -n 20)"
}

# install FOLDER [/D=WINDOWS_FOLDER]: a silent install into FOLDER, which
# then holds every file of the zip and the uninstaller; the shortcut and the
# entry in Add/Remove Programs are FOLDER's.
install() {
  local folder=$1
  shift
  timeout 120 "$WINE" "$SETUP" /S "$@" || fail "the installer ended with $?"
  (cd "$FOLDER" && find . -type f) | while IFS= read -r file; do
    cmp -s "$FOLDER/$file" "$folder/$file" || fail "$folder/$file is not the zip's"
  done
  [ -f "$folder/uninstall.exe" ] || fail "no uninstaller in $folder"
  expect_registered "$folder"
}

# expect_registered FOLDER: the shortcut and the entry name FOLDER's install.
expect_registered() {
  [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
  "$WINE" reg query "$key" >"$SCRATCH/key" 2>&1 || fail "no $key: $(cat "$SCRATCH/key")"
  grep -q 'DisplayName.*REG_SZ.*Tellwick' "$SCRATCH/key" || fail "no DisplayName: $(cat "$SCRATCH/key")"
  grep -q -F "UninstallString    REG_SZ    \"$(windows_folder "$1")\\uninstall.exe\"" "$SCRATCH/key" ||
    fail "the UninstallString is not $1's: $(cat "$SCRATCH/key")"
  # (grep -q would stop reading early, and strings fail on the closed pipe.)
  { strings "$shortcut"; strings -e l "$shortcut"; } |
    grep -i -F "$(windows_folder "$1")\tellwick.exe" >/dev/null ||
    fail "the shortcut does not start $1's game"
}

# windows_folder FOLDER: the C: drive's folder as Windows names it.
windows_folder() {
  local path=${1#"$drive"}
  echo "C:${path//\//\\}"
}

# uninstall FOLDER: the silent uninstaller, which runs from a copy of itself
# among the temporary files and returns at once: waits for it to finish.
uninstall() {
  timeout 120 "$WINE" "$1/uninstall.exe" /S || fail "the uninstaller ended with $?"
  wait_for 60 eval "[ ! -e '$1' ]" || fail "$1 is still there after uninstalling"
}

# start_from_shortcut: the game the shortcut starts, its title painted. It
# is the shell's child, not the test's: its window is watched instead (and
# game_window asks that a process of the test's live while it looks).
start_from_shortcut() {
  (cd "$GAME_DIR" && "$WINE" start /unix "$shortcut") >/dev/null 2>&1 </dev/null ||
    fail "the shortcut did not start"
  sleep 120 &
  GAME_PID=$!
  wait_for_title
}

# expect_game_gone WHAT: the game's window closes.
expect_game_gone() {
  wait_for 30 eval '[ -z "$(windows_named_tellwick)" ]' || fail "the game did not end $1"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=
  GAME_WINDOW=
}

# Program Files: the shortcut starts the installed game, Escape ends it.
start=$(snapshot)
program_files="$drive/Program Files/Tellwick"
install "$program_files"
start_from_shortcut
press Escape
expect_game_gone "on Escape"

# Installed again over a running game of another build: the game is
# closed, the exe replaced.
cp "$TELLWICK_FIXED_CHANCE_EXE" "$program_files/tellwick.exe"
start_from_shortcut
install "$program_files"
expect_game_gone "when the installer ran"

# Uninstalled while it runs: the game is closed, everything goes.
start_from_shortcut
uninstall "$program_files"
expect_game_gone "when the uninstaller ran"
wait_for 10 eval '! "$WINE" reg query "$key" >/dev/null 2>&1' || fail "$key is still there"
expect_same "$start" "the install into Program Files"

# A folder of the player's own, in which the game's folder is made (and
# removed again; the player's folder stays); then a second one. The first's
# uninstaller leaves the second's entry and shortcut.
mkdir -p "$drive/Games"
first=$drive/Games/Tellwick
second=$drive/Games/Second
install "$first" '/D=C:\Games\Tellwick'
install "$second" '/D=C:\Games\Second'
uninstall "$first"
expect_registered "$second"

# A program that is no game of this install holds the second's exe (the
# double-click helper in the exe's place, running the zip's game): it is not
# asked to close, and the installer and the uninstaller (run in place with
# _?=, so that its status is its own) each end with status 2 and their line,
# nothing changed.
cp "$DOUBLE_CLICK_EXE" "$second/tellwick.exe"
(cd "$GAME_DIR" && exec "$WINE" "$second/tellwick.exe" "$(windows_path "$FOLDER/tellwick.exe")" 0 \
  window) >/dev/null 2>&1 &
GAME_PID=$!
wait_for_window
before=$(snapshot)
for run in "setup|$SETUP|/S|/D=C:\\Games\\Second|install again. Nothing was installed." \
  "uninstall|$second/uninstall.exe|/S|_?=C:\\Games\\Second|uninstall again. Nothing was removed."; do
  IFS='|' read -r what program silent folder end <<<"$run"
  status=0
  timeout 120 "$WINE" "$program" "$silent" "$folder" 2>"$SCRATCH/line" || status=$?
  [ "$status" -eq 2 ] || fail "the $what over a game that stays ended with $status, expected 2"
  want="Tellwick is still running from C:\\Games\\Second: close it, then $end"
  [ "$(cat "$SCRATCH/line")" = "$want" ] || fail "the $what said '$(cat "$SCRATCH/line")', expected '$want'"
  expect_same "$before" "the $what over a game that stays"
  [ -n "$(windows_named_tellwick)" ] || fail "the $what closed a game of another folder"
done
focus_game
press Escape
expect_exit 0
uninstall "$second"
rmdir "$drive/Games"
expect_same "$start" "the installs into folders of the player's own"
