#!/usr/bin/env bash
# The tools' own decisions, each on cases of its own: which CTest arguments
# take the Windows tests (tools/test builds the Windows edition and starts
# Wine only for them) and which the cross-built ones (tools/cross),
# tools/check-format under a clang-format other than the
# one the tree is laid out by, and the apt sources that Debian's sources of
# the libraries are fetched from.
#   TELLWICK_SOURCE_DIR  the source tree
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}"
src=$TELLWICK_SOURCE_DIR
source "$src/tools/lib/common.bash"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
bad() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# CTest's selecting options, as tools/test passes them on: "yes" when the
# Windows tests are among those CTest would run.
windows_tests=(windows.game_tests windows.unit_tests windows.play windows.installer)
selections=(
  "yes|"
  "yes|-L windows"
  "yes|--label-regex win"
  "yes|-R play"
  "yes|--tests-regex ^windows\\."
  "yes|-R release -U -L windows"
  "yes|-j 2 --output-on-failure"
  "yes|-L windows -LE gl"
  "no|-LE windows"
  "no|--label-exclude windows"
  "no|-E windows"
  "no|--exclude-regex ^windows"
  "no|-R e2e"
  "no|-R release"
  "no|-L gl"
  "no|-L gl -L windows"
  "no|-L windows -LE windows"
  "no|-R windows -E play|unit|game|installer"
)
for row in "${selections[@]}"; do
  want=${row%%|*}
  read -r -a arguments <<<"${row#*|}"
  seen=no
  if ctest_selects windows "${windows_tests[@]}" -- "${arguments[@]}"; then
    seen=yes
  fi
  [ "$seen" = "$want" ] || bad "tools/test ${row#*|}: Windows tests taken: $seen, expected $want"
done

# The cross-built tests run only when a label beginning with "cross" asks
# for them (tools/test hands them to tools/cross), never in the whole run.
cross_selections=(
  "|"
  "|-j 2 --output-on-failure"
  "|-L gl"
  "|-R cross"
  "|-LE cross"
  "arm64|-L cross-arm64"
  "s390x|--label-regex cross-s390x"
  "arm64 armhf i386 s390x|-L cross"
  "arm64 armhf|-L cross-(arm64|armhf)"
  "i386|-L gl -L cross-i386"
)
for row in "${cross_selections[@]}"; do
  want=${row%%|*}
  read -r -a arguments <<<"${row#*|}"
  seen=$(cross_architectures "${arguments[@]}")
  [ "$seen" = "$want" ] || bad "tools/test ${row#*|}: cross-built tests of '$seen', expected '$want'"
done

# tools/check-format with a clang-format of another version, or none: it
# says why and skips (status 77); only version 14 checks the layout.
tools=$scratch/bin
mkdir "$tools"
for tool in bash dirname basename sed find sort head diff cat; do
  ln -s "$(command -v "$tool")" "$tools/$tool"
done
stand_in_format() {  # VERSION: a clang-format-14 on the path that says it is VERSION
  printf '#!/bin/sh\necho "Debian clang-format version %s"\n' "$1" >"$tools/clang-format-14"
  chmod 755 "$tools/clang-format-14"
}
no_format() { rm -f "$tools/clang-format-14"; }
formats=(
  "stand_in_format 15.0.6|tools/check-format: SKIPPED: the tree is laid out by clang-format 14, and $tools/clang-format-14 is version 15"
  "no_format|tools/check-format: SKIPPED: clang-format 14 not found (tools/install-deps test installs it)"
)
for row in "${formats[@]}"; do
  ${row%%|*}
  status=0
  out=$(PATH=$tools "$tools/bash" "$src/tools/check-format" 2>&1) || status=$?
  [ "$status" -eq 77 ] && [ "$out" = "${row#*|}" ] ||
    bad "check-format with ${row%%|*}: status $status, said '$out'; expected 77 and '${row#*|}'"
done

# The Debian sources' private apt configuration (tools/lib/debian-sources.bash):
# every source the machine's apt has, whatever archive it mirrors, as a
# deb-src source with its own options and keys, in its own format.
etc=$scratch/apt-etc
mkdir -p "$etc/sources.list.d" "$etc/apt.conf.d"
cat >"$etc/sources.list" <<'LIST'
deb [signed-by=/etc/apt/keyrings/mirror.asc arch=amd64] http://mirror.example/debian bookworm main contrib
deb-src [signed-by=/etc/apt/keyrings/mirror.asc] http://mirror.example/debian bookworm main
# deb http://commented.example/debian bookworm main
LIST
cat >"$etc/sources.list.d/security.sources" <<'SOURCES'
Types: deb deb-src
URIs: https://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /etc/apt/keyrings/mirror.asc
SOURCES
echo "deb http://old.example/debian bullseye main" >"$etc/sources.list.d/old.list.disabled"
echo "deb http://extra.example/debian bookworm main" >"$etc/sources.list.d/extra.list"
echo "Dir::Etc \"$etc\";" >"$scratch/apt.conf"
(
  export APT_CONFIG=$scratch/apt.conf
  source "$src/tools/lib/debian-sources.bash"
  write_source_lists "$scratch/private"
)
expect_file() {  # NAME: the file written, against the heredoc on standard input
  local written=$scratch/private/$1
  [ -f "$written" ] || { bad "debian-sources: no $1 written"; return; }
  diff -u --label expected --label "$1" - "$written" >&2 || bad "debian-sources: $1 as above"
}
expect_file sources.list <<'LIST'
deb-src [signed-by=/etc/apt/keyrings/mirror.asc arch=amd64] http://mirror.example/debian bookworm main contrib
# deb http://commented.example/debian bookworm main
LIST
expect_file sources.list.d/security.sources <<'SOURCES'
Types: deb-src
URIs: https://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /etc/apt/keyrings/mirror.asc
SOURCES
expect_file sources.list.d/extra.list <<<"deb-src http://extra.example/debian bookworm main"
written=$(cd "$scratch/private" && find . -type f | sort | tr '\n' ' ')
[ "$written" = "./sources.list ./sources.list.d/extra.list ./sources.list.d/security.sources " ] ||
  bad "debian-sources wrote: $written"

[ "$failures" -eq 0 ] || exit 1
echo "ok: the Windows tests taken as CTest takes them; the cross-built tests only by their labels; check-format skips under another clang-format;" \
  "Debian's sources fetched through the machine's own apt sources"
