#!/usr/bin/env bash
# links_none.sh BINARY LIBRARY...: fails when the dynamic loader would load
# any of the named libraries (libGL matches libGL.so.1, not libGLX) for BINARY.
# TELLWICK_LDD lists them instead of ldd (another architecture's loader).
set -euo pipefail
binary=$1
shift
loaded=$("${TELLWICK_LDD:-ldd}" "$binary")
status=0
for library in "$@"; do
  if grep -E "^[[:space:]]*$library\.so" <<<"$loaded"; then
    echo "$binary loads $library" >&2
    status=1
  fi
done
exit $status
