#!/usr/bin/env bash
# The X server ending mid-game, killed outright or told to stop, ends the game
# at once with status 1 and exactly one line on standard error. Each case has
# an X server of its own.
source "$TELLWICK_E2E_LIB"

scratch=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill -KILL "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=
}
trap 'cleanup_game; stop_xvfb; rm -rf "$scratch"' EXIT

# start_xvfb: a private X server on a free display; sets DISPLAY to it.
start_xvfb() {
  rm -f "$scratch/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" \
    2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
  done
  [ -s "$scratch/display" ] || fail "the private X server did not start: $(cat "$scratch/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$scratch/display")"
}

for signal in KILL TERM; do
  start_xvfb
  # Mid-game: the game screen, the guess field holding the focus and a digit.
  start_game 0 window
  click 400 350
  click 74 296
  click 450 470
  type_keys 4
  kill -"$signal" "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  GAME_WINDOW=
  expect_exit 1
  expect_stderr "watchDisplayConnection; lost the connection to the X server $DISPLAY"
done
