#!/usr/bin/env bash
# A whole game as a player plays it: title, credits, avatar choice, a solved
# round, reset, back, exit.
source "$TELLWICK_E2E_LIB"

grey_face() { expect_color 205 305 191 191 191 10 "$1"; }
black_at() { expect_color "$1" "$2" 0 0 0 10 "$3"; }

# Boxes of the screens (virtual units, origin bottom-left).
PANELS=("10 462" "10 328" "10 194" "10 60")  # player, Joe, Jack, Bob

start_game 0 window
grey_face "the Play button on the title screen"
screenshot title

# Credits and back.
click 400 248
black_at 205 305 "where Play was, on the credits screen"
[ "$(pixel 400 430)" != "0 0 0" ] || fail "no credits portrait"
screenshot credits
click 400 35
grey_face "the Play button after Back"

# Play, then the avatars smile while the pointer is over them.
click 400 350
black_at 205 305 "where Play was, on the avatar screen"
[ "$(portrait_mood 210 232)" = normal ] || fail "Freckle Lad not at rest"
move_to 274 296
[ "$(portrait_mood 210 232)" = happy ] || fail "Freckle Lad does not smile under the pointer"
move_to 150 100
[ "$(portrait_mood 210 232)" = normal ] || fail "Freckle Lad still smiles after the pointer left"
screenshot avatars

# Gothic Girl stands for the player: her black side curtain at (30, 100).
click 474 296
expect_color 40 489 22 20 28 12 "Gothic Girl's hair on the player's panel"
for panel in "${PANELS[@]}"; do
  [ "$(portrait_mood $panel)" = normal ] || fail "panel at $panel is not at rest before the round"
done

# Every number from 0 up, one at a time: each miss says "Guess higher" and
# empties the field; the secret solves the round. Each guess waits until the
# game has shown its digits and then taken them, so nothing is typed after
# the solve and the screenshot shows the round as it was won.
# One grab reads both the middle row of the field, which the red digits
# cross, and the player's portrait, which leaves its rest when the round ends.
probe=()
from=$(to_pixel 404 470)
to=$(to_pixel 496 470)
for ((x = ${from% *}; x <= ${to% *}; x++)); do
  probe+=("$x" "${from#* }")
done
row_length=$((${#probe[@]} / 2))
probe+=($(to_pixel 18 581))  # where portrait_mood reads the player's panel
field_and_round() {
  "$XSHOT_BIN" "$GAME_WINDOW" --pixel "${probe[@]}" | awk -v n="$row_length" '
    NR <= n && $1 > $2 + 80 { digits = 1 }
    NR == n + 1 { resting = $3 > $1 + 15 && $3 > $2 + 5 }
    END { print (digits ? "digits" : "empty"), (resting ? "playing" : "over") }'
}
field_shows_digits() { [[ $(field_and_round) == digits* ]]; }
field_empty() { [[ $(field_and_round) == empty* ]]; }
round_over() { [[ $(field_and_round) == *over ]]; }
# poll COMMAND...: true as soon as the command is, false after five seconds.
poll() {
  for _ in $(seq 1 100); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
click 450 470
for n in $(seq 0 101); do
  [ "$n" -le 100 ] || fail "no number from 0 to 100 solved the round"
  xdotool type --delay 15 "$n"
  poll field_shows_digits || fail "the guess $n did not show in the field"
  xdotool key Return
  poll field_empty || fail "the guess $n was not taken"
  round_over && break
done
settle
screenshot solved
player=$(portrait_mood ${PANELS[0]})
[ "$player" = happy ] || [ "$player" = mad ] || fail "player's panel shows '$player' after the round"
moods=()
happy=0
for panel in "${PANELS[@]}"; do
  mood=$(portrait_mood $panel)
  moods+=("$mood")
  case "$mood" in
    happy) happy=$((happy + 1)) ;;
    mad) ;;
    *) fail "panel at $panel shows '$mood' after the round" ;;
  esac
done
[ "$happy" -ge 1 ] || fail "nobody won the round"

# What is typed after the solve is refused: the panels stay as they are.
type_keys "181"$'\n'"7"$'\n'
i=0
for panel in "${PANELS[@]}"; do
  [ "$(portrait_mood $panel)" = "${moods[i]}" ] || fail "panel at $panel changed after the solve"
  i=$((i + 1))
done

# Reset starts a fresh round: everybody at rest again.
click 570 470
for panel in "${PANELS[@]}"; do
  [ "$(portrait_mood $panel)" = normal ] || fail "panel at $panel not at rest after Reset"
done

# Back to the avatars, found at rest; back to the title; Exit.
click 400 35
[ "$(portrait_mood 10 232)" = normal ] || fail "Vampire Boy not at rest on coming back"
click 400 35
grey_face "the Play button after two Backs"
click 400 146
expect_exit 0
expect_stderr ""
