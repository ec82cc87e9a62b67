#!/usr/bin/env bash
# The Debian package as a player gets it: built by tools/package, free of
# lintian errors, its AppStream metadata valid and rating the game's
# language, unpacked with dpkg-deb and started from the unpacked tree. It
# installs nothing: without a package it needs, it says which and skips.
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}"

skip() {
  echo "SKIP: $*"
  exit 77
}
export TELLWICK_INSTALL=no
status=0
missing=$("$TELLWICK_SOURCE_DIR/tools/install-deps" package 2>&1) || status=$?
[ "$status" -ne 77 ] || skip "$missing"
[ "$status" -eq 0 ] || { echo "FAIL: $missing" >&2; exit 1; }
command -v appstreamcli >/dev/null ||
  skip "appstreamcli is missing (the appstream package; tools/install-deps test installs it)"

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

# Its AppStream metadata as software centres read it: valid with its desktop
# entry and icons, and rating what the verdicts say ("Ass!", "You suck!",
# "I'm vomitting!"), so that no centre shows it as fit for everyone.
appstreamcli validate-tree --no-net --pedantic "$scratch/root/usr" >"$scratch/appstream.log" 2>&1 ||
  { cat "$scratch/appstream.log" >&2; echo "FAIL: the package's AppStream metadata" >&2; exit 1; }
rating=$(/usr/bin/python3 - "$scratch/root/usr/share/metainfo/org.tellwick.Tellwick.metainfo.xml" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
rating = tree.parse(sys.argv[1]).getroot().find("content_rating[@type='oars-1.1']")
declared = [] if rating is None else rating.findall("content_attribute")
print(" ".join(sorted("%s=%s" % (a.get("id"), a.text) for a in declared if a.text != "none")))
PYTHON
)
[ "$rating" = "language-humor=moderate language-profanity=mild" ] ||
  { echo "FAIL: the package's content rating declares '$rating'" >&2; exit 1; }

TELLWICK_BIN=$scratch/root/usr/games/tellwick
TELLWICK_DATA_DIR=$scratch/root/usr/share/games/tellwick
source "$(dirname "$0")/../lib/common.bash"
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
