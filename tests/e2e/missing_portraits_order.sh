#!/usr/bin/env bash
# With several portraits missing at once, the line names the first one the
# game tries to load: the credits portrait, then the avatars (each normal,
# then hover), then the game screen's panels (player, Joe, Jack, Bob, each
# normal, happy, mad); the other avatars' mad faces only when chosen.
source "$(dirname "$0")/../lib/common.bash"

GAME_DIR=$SCRATCH/data

# fresh_data FILE...: a copy of the portraits without the given files.
fresh_data() {
  copy_data_without "$GAME_DIR" "$@"
}

# Start-up: the files removed, then the one that must be named.
cases=(
  "varnoth.png vampire.png riskyMad.png|varnoth.png"
  "ribbonHappy.png varnoth.png|varnoth.png"
  "riskyMad.png binary.png vampire.png|vampire.png"
  "ribbonHappy.png freckle.png vampireHappy.png|vampireHappy.png"
  "gothicHappy.png gothic.png|gothic.png"
  "random.png vampireMad.png|vampireMad.png"
  "riskyMad.png binaryHappy.png randomMad.png|randomMad.png"
  "binaryMad.png binaryHappy.png|binaryHappy.png"
  "binaryMad.png binary.png|binary.png"
  "riskyMad.png riskyHappy.png risky.png|risky.png"
  "riskyMad.png riskyHappy.png|riskyHappy.png"
)
mapfile -t all < <(cd "$TELLWICK_DATA_DIR" && ls -- *.png)
[ "${#all[@]}" -eq 22 ] || fail "expected 22 portraits in $TELLWICK_DATA_DIR, found ${#all[@]}"
cases+=("${all[*]}|varnoth.png")
# Every file but the credits portrait: the first avatar comes next.
cases+=("${all[*]/varnoth.png/}|vampire.png")

for entry in "${cases[@]}"; do
  missing=${entry%|*}
  named=${entry#*|}
  # shellcheck disable=SC2086
  fresh_data $missing
  expect_fatal_start "$GAME_DIR" "Texture::loadPNG; Failed to open file: $named"
done

# The other avatars' portraits are read again when one is chosen, normal,
# happy, mad: removed while the game runs, the first of them is named then.
for entry in "gothicMad.png gothicHappy.png gothic.png|474 296|gothic.png" \
  "ribbonMad.png ribbonHappy.png|674 296|ribbonHappy.png" \
  "freckleMad.png|274 296|freckleMad.png"; do
  missing=${entry%%|*}
  rest=${entry#*|}
  read -r ax ay <<<"${rest%|*}"
  named=${rest#*|}
  fresh_data
  start_game 0 window
  # shellcheck disable=SC2086
  (cd "$GAME_DIR" && rm $missing)
  click 400 350
  click "$ax" "$ay"
  expect_exit 1
  expect_stderr "Texture::loadPNG; Failed to open file: $named"
done

# Those three mad faces are not needed until their avatar is chosen.
fresh_data freckleMad.png gothicMad.png ribbonMad.png
start_game 0 window
click 400 350
click 74 296
kill -0 "$GAME_PID" || fail "the game ended with only the unchosen avatars' mad faces missing"
press Escape
expect_exit 0
expect_stderr ""
