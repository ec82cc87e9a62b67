# Shared by the scripts of tools/ and the end-to-end helpers: fail with a
# message, a private virtual X server, the game's window, CPU time, pictures.
# Source it after `set -euo pipefail`.

# fail MESSAGE...: prints "$FAIL_PREFIX: MESSAGE" on standard error, then
# whatever the script's own fail_details function adds (screenshots, logs),
# and exits 1. FAIL_PREFIX defaults to the script's path from the top folder.
fail() {
  echo "${FAIL_PREFIX:-tools/$(basename "$0")}: $*" >&2
  if declare -F fail_details >/dev/null; then
    fail_details || true
  fi
  exit 1
}

# start_xvfb WORK: starts Xvfb on the first free display (it picks the number
# itself and writes it to fd 3, so two runs never race for one), exports
# DISPLAY and sets XVFB_PID; stop_xvfb ends it. WORK is a scratch folder.
# -noreset: by default Xvfb resets itself whenever its last client leaves,
# and a client that connects during the reset is turned away.
XVFB_PID=
start_xvfb() {
  local work=$1
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    cat "$work/xvfb.log" >&2
    fail "the virtual X server did not start"
  fi
  export DISPLAY=":$(head -n 1 "$work/display")"
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# game_window PID [SECONDS] [PAUSE]: prints the id of the game's visible
# window ("Tellwick") as soon as it shows, looking every PAUSE seconds (0.1
# unless told) for SECONDS (10 unless told). Returns 1 when the process PID
# ends first, 2 when the time runs out; the caller says what that means.
game_window() {
  local pid=$1 limit=${2:-10} pause=${3:-0.1} window
  local deadline=$((SECONDS + limit))
  while :; do
    window=$(xdotool search --onlyvisible --name '^Tellwick$' 2>/dev/null | head -n 1 || true)
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 2
    sleep "$pause"
  done
}

# cpu_ticks PID: the user and system CPU time the process has used, in clock
# ticks. The fields are counted after the command name, which may hold spaces.
cpu_ticks() {
  sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

# screenshot_window WINDOW FILE: a PNG of the window, taken with the test build's
# xshot (XSHOT_BIN); quietly nothing when there is none.
screenshot_window() {
  if [ -n "${XSHOT_BIN:-}" ] && [ -x "$XSHOT_BIN" ]; then
    "$XSHOT_BIN" "$1" "$2" 2>/dev/null
  else
    return 1
  fi
}

# changelog FIELD: a field of debian/changelog's top entry, the one place the
# version and the release's time are written, read by dpkg-parsechangelog:
# Version, Date ("Wed, 16 Dec 2026 10:00:00 +0000"), Timestamp (its seconds).
changelog() {
  dpkg-parsechangelog -l "$(dirname "${BASH_SOURCE[0]}")/../../debian/changelog" -S "$1"
}

# tellwick_version: the game's version.
tellwick_version() {
  changelog Version
}

# llvm_version: the major version of the clang that Debian's clang package
# stands for here (it depends on clang-N), whether installed or only offered;
# empty when apt knows no clang. The fuzzer's compiler and its runtime
# (libclang-rt-N-dev) must be of this one version.
llvm_version() {
  { dpkg-query -W -f='${Depends}\n' clang 2>/dev/null || true
    LC_ALL=C apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends: //p'
  } | grep -o 'clang-[0-9][0-9]*' | head -n 1 | cut -d- -f2
}

# ctest_selects LABEL NAME... -- ARGUMENTS...: whether CTest, given the
# arguments, would run any of the tests NAME, each labelled LABEL. CTest
# itself decides, on stand-ins of those tests, so its own rules hold (-L and
# -LE may be repeated and must all match, -U joins -L and -R, its regular
# expressions). Only its selecting options are passed on to it.
ctest_selects() {
  local label=$1 name names=() filters=() stand_in listed
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    names+=("$1")
    shift
  done
  [ $# -eq 0 ] || shift
  while [ $# -gt 0 ]; do
    case "$1" in
      -L | -LE | -R | -E | --label-regex | --label-exclude | --tests-regex | --exclude-regex)
        [ $# -ge 2 ] || break
        filters+=("$1" "$2")
        shift 2
        ;;
      -U | --union)
        filters+=("$1")
        shift
        ;;
      *) shift ;;
    esac
  done
  stand_in=$(mktemp -d)
  for name in "${names[@]}"; do
    printf 'add_test([==[%s]==] true)\nset_tests_properties([==[%s]==] PROPERTIES LABELS [==[%s]==])\n' \
      "$name" "$name" "$label"
  done >"$stand_in/CTestTestfile.cmake"
  listed=$(cd "$stand_in" && ctest -N "${filters[@]}" 2>/dev/null | sed -n 's/^Total Tests: //p')
  rm -rf "$stand_in"
  [ "${listed:-0}" -gt 0 ]
}

# cross_architectures ARGUMENTS...: the architectures whose cross-built tests
# (labels cross-arm64, cross-armhf, cross-i386, cross-s390x: tools/cross)
# CTest's arguments ask for by a label beginning with "cross"; none unless
# asked for so, since those tests take far longer than the rest.
cross_architectures() {
  local label arch found=()
  while [ $# -ge 2 ]; do
    case "$1" in
      -L | --label-regex)
        label=$2
        if [[ $label == cross* ]]; then
          for arch in arm64 armhf i386 s390x; do
            if [[ cross-$arch =~ $label ]] && [[ " ${found[*]} " != *" $arch "* ]]; then
              found+=("$arch")
            fi
          done
        fi
        shift 2
        ;;
      *) shift ;;
    esac
  done
  echo "${found[*]}"
}
