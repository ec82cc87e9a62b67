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
