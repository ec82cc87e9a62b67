#!/usr/bin/env bash
# Started with standard descriptors closed, the game still ends at once with
# status 1 when its portraits are missing, its line written to standard error
# when that is open and nowhere when it is closed; nothing is ever written
# into the X connection.
source "$(dirname "$0")/../lib/common.bash"

line="Texture::loadPNG; Failed to open file: varnoth.png"

# ARGS|CLOSED: the arguments, and the descriptors closed in the game.
cases=(
  "0 window|2"
  "1 garbage|2"
  "0 window|0 1 2"
  "0 window|0 1"
  "0 window|0"
  "0 window|1"
)
for c in "${cases[@]}"; do
  args=${c%|*}
  closed=${c#*|}
  redirections=
  for fd in $closed; do
    redirections+=" $fd>&-"
  done
  status=0
  # The folder holds no portraits; timeout turns a hang into status 124.
  (cd "$SCRATCH" && eval "exec timeout 20 \"\$TELLWICK_BIN\" $args $redirections") \
    2>"$SCRATCH/stderr" || status=$?
  [ "$status" -eq 1 ] || fail "'tellwick $args' with $closed closed: status $status, expected 1"
  seen=$(cat "$SCRATCH/stderr")
  case " $closed " in
    *" 2 "*) want= ;;
    *) want=$line ;;
  esac
  [ "$seen" = "$want" ] ||
    fail "'tellwick $args' with $closed closed: standard error was '$seen', expected '$want'"
done

# Standard error a pipe whose reader has gone, as in `tellwick 2>&1 | head -0`:
# writing the line fails, and the game still ends with status 1 (not killed by
# SIGPIPE). The signal is reset to its default, whatever the test runner left.
mkfifo "$SCRATCH/pipe"
exec 7<>"$SCRATCH/pipe" # a reader, so that opening the writing end does not wait
exec 8>"$SCRATCH/pipe"
exec 7<&-
status=0
(cd "$SCRATCH" && exec env --default-signal=PIPE timeout 20 "$TELLWICK_BIN" 0 window 2>&8) ||
  status=$?
exec 8>&-
[ "$status" -eq 1 ] || fail "'tellwick 0 window' writing into a pipe nobody reads: status $status, expected 1"
