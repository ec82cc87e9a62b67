#!/usr/bin/env bash
# A portrait that is missing or damaged ends the game at start-up with one
# line on standard error and status 1.
source "$TELLWICK_E2E_LIB"

scratch=$(mktemp -d)
trap 'cleanup_game; rm -rf "$scratch"' EXIT

# Each screen's first portrait, and one that is only loaded late in the list.
for missing in vampire.png varnoth.png ribbonHappy.png riskyMad.png; do
  copy_data_without "$scratch/data" "$missing"
  expect_fatal_start "$scratch/data" "Texture::loadPNG; Failed to open file: $missing"
done

# A portrait replaced by something that is not a PNG at all.
copy_data_without "$scratch/data"
echo "not a picture" >"$scratch/data/binaryHappy.png"
status=0
(cd "$scratch/data" && exec "$TELLWICK_BIN" 0 window) 2>"$scratch/stderr" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status for a damaged portrait, expected 1"
[ "$(wc -l <"$scratch/stderr")" -eq 1 ] || fail "expected one line, got: $(cat "$scratch/stderr")"
grep -q '^Texture::loadPNG; .*binaryHappy.png$' "$scratch/stderr" ||
  fail "unexpected line: $(cat "$scratch/stderr")"

# A portrait that is a FIFO or a device is refused at once, never waited on
# (timeout turns a hang into status 124).
for kind in fifo device; do
  copy_data_without "$scratch/data" vampire.png
  case $kind in
    fifo) mkfifo "$scratch/data/vampire.png" ;;
    device) ln -s /dev/zero "$scratch/data/vampire.png" ;;
  esac
  expect_fatal_start "$scratch/data" "Texture::loadPNG; not a regular file: vampire.png"
done
