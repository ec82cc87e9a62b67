#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks it like a distribution
# would: valid desktop entry and AppStream metadata, a manual page, and a
# launcher that starts the game from any working directory.
source "$TELLWICK_E2E_LIB"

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
[ -f "$prefix/share/icons/hicolor/128x128/apps/org.tellwick.Tellwick.png" ] || fail "no icon"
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

# The launcher's own fatal paths: exactly one line of its own, status 1.
launcher_fails() {
  local want=$1 seen status=0
  shift
  seen=$(cd / && "$@" "$launcher" 0 window 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "launcher under '$*' ended with status $status, expected 1"
  [ "$seen" = "$want" ] || fail "launcher under '$*' said '$seen', expected '$want'"
}
no_display="tellwick: no display: DISPLAY is not set, so there is no screen to open the game on"
launcher_fails "$no_display" env -u DISPLAY
launcher_fails "$no_display" env DISPLAY=
mv "$prefix/share/games/tellwick" "$prefix/share/games/moved"
launcher_fails "tellwick: the game data folder is missing: $prefix/games/../share/games/tellwick" env
