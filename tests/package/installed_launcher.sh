#!/usr/bin/env bash
# The installed launcher as distributions install and start it: with the
# install directories given absolute (as debhelper and others give them),
# the game plays from any folder; and with XDG_CACHE_HOME set but empty,
# which counts as unset, Mesa has nothing to say either.
# The game binary and its icons are the test build's (TELLWICK_BUILD_DIR),
# put where this install's own build folder holds them, so that the game is
# not compiled again: the configuration, the launcher and the install are
# this test's own.
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}" "${TELLWICK_BUILD_DIR:?}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
build=$scratch/build
if ! cmake -S "$TELLWICK_SOURCE_DIR" -B "$build" -G Ninja -DTELLWICK_TESTS=OFF -DTELLWICK_BENCH=OFF \
  -DTELLWICK_TOOLS=OFF -DCMAKE_INSTALL_PREFIX="$root/usr" -DCMAKE_INSTALL_DATADIR="$root/usr/share" \
  -DCMAKE_INSTALL_LIBEXECDIR="$root/usr/libexec" >"$scratch/cmake.log" 2>&1; then
  cat "$scratch/cmake.log" >&2
  echo "FAIL: cmake did not configure with absolute directories" >&2
  exit 1
fi
cp "$TELLWICK_BUILD_DIR/tellwick" "$build/"
cp -r "$TELLWICK_BUILD_DIR/icons" "$build/"
cmake --install "$build" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }

launcher=$root/usr/games/tellwick
TELLWICK_BIN=$launcher
TELLWICK_DATA_DIR=$root/usr/share/games/tellwick
source "$(dirname "$0")/../lib/common.bash"
trap 'cleanup_game; rm -rf "$scratch"' EXIT
[ -x "$launcher" ] || fail "no launcher at $launcher"
[ -f "$TELLWICK_DATA_DIR/vampire.png" ] || fail "no portraits in $TELLWICK_DATA_DIR"
[ -x "$root/usr/libexec/tellwick/tellwick" ] || fail "no game in $root/usr/libexec/tellwick"

# From a folder without portraits, as a desktop starts it: the title screen.
GAME_DIR=/
start_game 0 window
for button in 305 248 146; do # Play, Credits, Exit
  expect_color 210 "$button" 191 191 191 10 "a title screen button"
done
press Escape
expect_exit 0
expect_stderr ""

# An empty XDG_CACHE_HOME: the cache folder is the home folder's, silently.
TELLWICK_BIN=env
start_game XDG_CACHE_HOME= "$launcher" 0 window
press Escape
expect_exit 0
expect_stderr ""
