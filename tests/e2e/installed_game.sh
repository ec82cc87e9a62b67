#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks it like a distribution
# would: valid desktop entry and AppStream metadata, a manual page, and a
# launcher that starts the game from any working directory.
source "$(dirname "$0")/../lib/common.bash"

prefix=$(mktemp -d)
trap 'cleanup_game; rm -rf "$prefix"' EXIT
cmake --install "$TELLWICK_BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

launcher="$prefix/games/tellwick"
[ -x "$launcher" ] || fail "no launcher at $launcher"
for name in vampire vampireHappy vampireMad random binary risky varnoth; do
  [ -f "$prefix/share/games/tellwick/$name.png" ] || fail "portrait $name.png not installed"
done
desktop-file-validate "$prefix/share/applications/org.tellwick.Tellwick.desktop" ||
  fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.tellwick.Tellwick.metainfo.xml" ||
  fail "AppStream metadata does not validate"
# The icon at the sizes desktops ask for, each as large as its folder says.
for size in 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/org.tellwick.Tellwick.png"
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  seen=$(/usr/bin/python3 -c 'import sys; from PIL import Image; print("%dx%d" % Image.open(sys.argv[1]).size)' "$icon")
  [ "$seen" = "${size}x$size" ] || fail "the ${size}x$size icon is $seen"
done
page="$prefix/share/man/man6/tellwick.6"
[ -f "$page" ] || fail "no manual page"
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "manual page does not format"
[ -z "$warnings" ] || fail "manual page warnings: $warnings"

# From a folder without portraits: the launcher must find its own.
TELLWICK_BIN=$launcher
GAME_DIR=/
start_game 0 window
press Escape
expect_exit 0
expect_stderr ""

# Without DISPLAY, GLUT's -display NAME names the screen, as the manual page
# says: the documented command from a console.
TELLWICK_BIN=env
start_game -u DISPLAY "$launcher" -display "$DISPLAY"
press Escape
expect_exit 0
expect_stderr ""

# A player whose cache folder cannot be made: Mesa would say so on standard
# error; through the launcher the game plays and quits as ever, silently.
# Under a file, as a cache folder named in XDG_CACHE_HOME; and, when this
# runs as root, as daemon, whose home folder (/usr/sbin) is not its to write.
touch "$prefix/a-file"
start_game XDG_CACHE_HOME="$prefix/a-file/cache" "$launcher" 0 window
press Escape
expect_exit 0
expect_stderr ""
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$prefix"
  start_game -u XDG_CACHE_HOME setpriv --reuid=daemon --regid=daemon --clear-groups "$launcher" 0 window
  press Escape
  expect_exit 0
  expect_stderr ""
fi

# The launcher's own fatal paths: exactly one line of its own, status 1.
# launcher_fails LINE COMMAND... [-- ARGS...]: the launcher run under COMMAND
# (with the game's ARGS, "0 window" when none are given).
launcher_fails() {
  local want=$1 seen status=0 wrapper=() args=(0 window)
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    wrapper+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift && args=("$@")
  seen=$(cd / && "${wrapper[@]}" "$launcher" "${args[@]}" 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "launcher under '${wrapper[*]}' ${args[*]} ended with status $status, expected 1"
  [ "$seen" = "$want" ] || fail "launcher under '${wrapper[*]}' ${args[*]} said '$seen', expected '$want'"
}
no_display="tellwick: no display: DISPLAY is not set and no -display was given, so there is no screen to open the game on"
launcher_fails "$no_display" env -u DISPLAY
launcher_fails "$no_display" env DISPLAY=
launcher_fails "$no_display" env -u DISPLAY -- -display
launcher_fails "$no_display" env -u DISPLAY -- -display ""
launcher_fails "$no_display" env -u DISPLAY -- -geometry 800x600 -display

data="$prefix/games/../share/games/tellwick"
# A folder the player may not enter is there, not missing. Root enters any
# folder, so that case runs as nobody.
as_player=(env)
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 755 "$prefix"
chmod 000 "$prefix/share/games/tellwick"
launcher_fails "tellwick: no permission to open the game data folder: $data" "${as_player[@]}"
chmod 755 "$prefix/share/games/tellwick"
mv "$prefix/share/games/tellwick" "$prefix/share/games/moved"
launcher_fails "tellwick: the game data folder is missing: $data" env
touch "$prefix/share/games/tellwick"
launcher_fails "tellwick: the game data folder is not a folder: $data" env
