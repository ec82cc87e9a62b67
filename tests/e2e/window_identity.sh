#!/usr/bin/env bash
# The window says who it is, so that a desktop can match it to the game's
# desktop entry and process: _NET_WM_PID is the game's process id (xdotool
# finds the window by it), WM_CLASS is "tellwick", "Tellwick" with the class
# the desktop entry's StartupWMClass names, _NET_WM_NAME is the title in
# UTF-8 (what current desktops show), and _NET_WM_ICON holds the project's
# icon at 128 pixels (the 512 pixel drawing averaged in blocks of 4 x 4),
# pixel for pixel.
source "$(dirname "$0")/../lib/common.bash"

entry=$TELLWICK_DATA_DIR/desktop/org.tellwick.Tellwick.desktop
icon=$TELLWICK_DATA_DIR/desktop/icon.png

# property NAME: the window's property as xprop shows it after the " = ".
property() {
  xprop -id "$GAME_WINDOW" -notype "$@" | sed -n 's/^[^=]* = //p'
}

startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$startup_class" ] || fail "$entry has no StartupWMClass line to match WM_CLASS with"

# Full screen too: game mode falls back to a window made by another path.
for args in "0 window" ""; do
  start_game $args
  what="(arguments '$args')"

  [ "$(property _NET_WM_PID)" = "$GAME_PID" ] ||
    fail "_NET_WM_PID is '$(property _NET_WM_PID)', expected $GAME_PID $what"
  found=$(xdotool search --pid "$GAME_PID" 2>/dev/null || true)
  [ "$found" = "$((GAME_WINDOW))" ] ||
    fail "xdotool search --pid $GAME_PID found '$found', expected $GAME_WINDOW $what"

  [ "$(property WM_CLASS)" = '"tellwick", "Tellwick"' ] ||
    fail "WM_CLASS is '$(property WM_CLASS)', expected \"tellwick\", \"Tellwick\" $what"
  if [ "\"tellwick\", \"$startup_class\"" != "$(property WM_CLASS)" ]; then
    fail "WM_CLASS is '$(property WM_CLASS)', the desktop entry's StartupWMClass is '$startup_class'"
  fi

  title=$(xprop -id "$GAME_WINDOW" _NET_WM_NAME)
  [ "$title" = '_NET_WM_NAME(UTF8_STRING) = "Tellwick"' ] ||
    fail "the window's _NET_WM_NAME is '$title', expected \"Tellwick\" as UTF8_STRING $what"

  # Width, height, then one ARGB value a pixel, rows from the top.
  xprop -id "$GAME_WINDOW" -notype -f _NET_WM_ICON 32c _NET_WM_ICON |
    sed -n 's/^[^=]* = //p' | tr -d ' ' | tr ',' '\n' >"$SCRATCH/window-icon"
  [ -s "$SCRATCH/window-icon" ] || fail "the window has no _NET_WM_ICON $what"
  # Python's imaging library (the browser test's) reads the icon, not the game's decoder.
  problem=$(/usr/bin/python3 - "$icon" "$SCRATCH/window-icon" 2>&1 <<'PYTHON'
import sys
from PIL import Image

image = Image.open(sys.argv[1]).convert("RGB").reduce(4).convert("RGBA")
width, height = image.size
expected = [width, height] + [a << 24 | r << 16 | g << 8 | b for r, g, b, a in image.getdata()]
seen = [int(value) for value in open(sys.argv[2]).read().split()]
if seen[:2] != expected[:2] or len(seen) != len(expected):
    sys.exit(f"holds {seen[:2]} and {len(seen) - 2} pixels, the icon is {width} x {height}")
wrong = [i - 2 for i in range(2, len(seen)) if seen[i] != expected[i]]
if wrong:
    i = wrong[0]
    sys.exit(f"{len(wrong)} pixels differ from the icon's, first at ({i % width}, {i // width}):"
             f" expected {expected[i + 2]:08x} observed {seen[i + 2]:08x}")
PYTHON
  ) || fail "_NET_WM_ICON: $problem $what"

  press Escape
  expect_exit 0
  expect_stderr ""
done
