#!/usr/bin/env bash
# The Debian package as a player gets it: built by tools/package, free of
# lintian errors, unpacked with dpkg-deb and started from the unpacked tree.
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# nocheck: the unit tests run in this test suite already; the package build
# runs them too when built for itself.
if ! DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
  "$TELLWICK_SOURCE_DIR/tools/package" "$scratch/out" >"$scratch/package.log" 2>&1; then
  cat "$scratch/package.log" >&2
  echo "FAIL: tools/package failed" >&2
  exit 1
fi
debs=("$scratch"/out/tellwick_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "FAIL: no package in $scratch/out" >&2; exit 1; }
dscs=("$scratch"/out/tellwick_*.dsc)
[ -f "${dscs[0]}" ] || { echo "FAIL: no source package in $scratch/out" >&2; exit 1; }
lintian --fail-on error "$deb" || { echo "FAIL: lintian found errors in $deb" >&2; exit 1; }
dpkg-deb -x "$deb" "$scratch/root"

TELLWICK_BIN=$scratch/root/usr/games/tellwick
TELLWICK_DATA_DIR=$scratch/root/usr/share/games/tellwick
source "$TELLWICK_E2E_LIB"
trap 'cleanup_game; rm -rf "$scratch"' EXIT

# From a folder without portraits, as a desktop starts it.
GAME_DIR=/
start_game 0 window
for button in 305 248 146; do  # Play, Credits, Exit
  expect_color 210 "$button" 191 191 191 10 "a title screen button"
done
expect_color 100 300 0 0 0 10 "the background beside the buttons"
press Escape
expect_exit 0
expect_stderr ""
