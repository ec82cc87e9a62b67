#!/usr/bin/env bash
# A whole game as a player plays it: title, credits, avatar choice, a solved
# round, reset, back, exit.
source "$(dirname "$0")/../lib/common.bash"

grey_face() { expect_color 205 305 191 191 191 10 "$1"; }
black_at() { expect_color "$1" "$2" 0 0 0 10 "$3"; }

start_game 0 window
grey_face "the Play button on the title screen"
screenshot title

# Credits and back.
click 400 248
black_at 205 305 "where Play was, on the credits screen"
not_black() { [ "$(pixel "$1" "$2")" != "0 0 0" ]; }
wait_for "$INPUT_WAIT" not_black 400 430 || fail "no credits portrait"
screenshot credits
click 400 35
grey_face "the Play button after Back"

# Play, then the avatars smile while the pointer is over them.
click 400 350
black_at 205 305 "where Play was, on the avatar screen"
expect_mood 210 232 normal "Freckle Lad not at rest"
move_to 274 296
expect_mood 210 232 happy "Freckle Lad does not smile under the pointer"
move_to 150 100
expect_mood 210 232 normal "Freckle Lad still smiles after the pointer left"
screenshot avatars

# Gothic Girl stands for the player: her black side curtain at (30, 100).
click 474 296
expect_color 40 489 22 20 28 12 "Gothic Girl's hair on the player's panel"
wait_for "$INPUT_WAIT" panels_at_rest || fail "the panels are not at rest before the round: $(panel_moods)"

# Every number from 0 up, one at a time: each miss says "Guess higher" and
# empties the field; the secret solves the round, and the screenshot shows
# the round as it was won.
solve_round
settle
screenshot solved
expect_round_over
moods=$(panel_moods)

# What is typed after the solve is refused: the panels stay as they are.
type_keys "181"$'\n'"7"$'\n'
[ "$(panel_moods)" = "$moods" ] || fail "the panels changed after the solve: $moods, then $(panel_moods)"

# Reset starts a fresh round: everybody at rest again.
click 570 470
wait_for "$INPUT_WAIT" panels_at_rest || fail "the panels are not at rest after Reset: $(panel_moods)"

# Back to the avatars, found at rest; back to the title; Exit.
click 400 35
# Read once the avatar screen shows (where the game screen has Random Joe at
# rest, in the same place as Vampire Boy): Freckle Lad's portrait.
expect_mood 210 232 normal "no avatar screen after Back"
expect_mood 10 232 normal "Vampire Boy not at rest on coming back"
click 400 35
grey_face "the Play button after two Backs"
click 400 146
expect_exit 0
expect_stderr ""
