#!/usr/bin/env bash
# A portrait that is missing or damaged ends the game at start-up with one
# line on standard error and status 1.
source "$(dirname "$0")/../lib/common.bash"


# Each screen's first portrait, and one that is only loaded late in the list.
for missing in vampire.png varnoth.png ribbonHappy.png riskyMad.png; do
  copy_data_without "$SCRATCH/data" "$missing"
  expect_fatal_start "$SCRATCH/data" "Texture::loadPNG; Failed to open file: $missing"
done

# A portrait replaced by something that is not a PNG at all.
copy_data_without "$SCRATCH/data"
echo "not a picture" >"$SCRATCH/data/binaryHappy.png"
fatal_start "$SCRATCH/data"
damaged='^Texture::loadPNG; .*binaryHappy\.png$'
[[ $FATAL_LINE =~ $damaged ]] || fail "unexpected line: $FATAL_LINE"

# A portrait that is a FIFO or a device is refused at once, never waited on
# (timeout turns a hang into status 124).
for kind in fifo device; do
  copy_data_without "$SCRATCH/data" vampire.png
  case $kind in
    fifo) mkfifo "$SCRATCH/data/vampire.png" ;;
    device) ln -s /dev/zero "$SCRATCH/data/vampire.png" ;;
  esac
  expect_fatal_start "$SCRATCH/data" "Texture::loadPNG; not a regular file: vampire.png"
done
