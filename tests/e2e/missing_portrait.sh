#!/usr/bin/env bash
# A portrait that is missing or damaged ends the game at start-up with one
# line on standard error and status 1.
source "$TELLWICK_E2E_LIB"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_in() {
  local status=0
  (cd "$1" && exec "$TELLWICK_BIN" 0 window) 2>"$scratch/stderr" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, expected 1 ($1)"
  local seen
  seen=$(cat "$scratch/stderr")
  [ "$seen" = "$2" ] || fail "standard error was '$seen', expected '$2'"
}

# Each screen's first portrait, and one that is only loaded late in the list.
for missing in vampire.png varnoth.png ribbonHappy.png riskyMad.png; do
  rm -rf "$scratch/data"
  cp -r "$TELLWICK_DATA_DIR" "$scratch/data"
  rm "$scratch/data/$missing"
  run_in "$scratch/data" "Texture::loadPNG; Failed to open file: $missing"
done

# A portrait replaced by something that is not a PNG at all.
rm -rf "$scratch/data"
cp -r "$TELLWICK_DATA_DIR" "$scratch/data"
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
  rm -rf "$scratch/data"
  cp -r "$TELLWICK_DATA_DIR" "$scratch/data"
  rm "$scratch/data/vampire.png"
  case $kind in
    fifo) mkfifo "$scratch/data/vampire.png" ;;
    device) ln -s /dev/zero "$scratch/data/vampire.png" ;;
  esac
  status=0
  (cd "$scratch/data" && exec timeout 20 "$TELLWICK_BIN" 0 window) 2>"$scratch/stderr" || status=$?
  [ "$status" -eq 1 ] || fail "exit status $status for a $kind portrait, expected 1"
  seen=$(cat "$scratch/stderr")
  [ "$seen" = "Texture::loadPNG; not a regular file: vampire.png" ] ||
    fail "standard error was '$seen' for a $kind portrait"
done
