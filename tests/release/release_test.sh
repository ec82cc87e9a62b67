#!/usr/bin/env bash
# tools/release on throwaway commits of this tree. The three builders it
# calls (tools/package, tools/web, tools/windows) and tools/install-deps are
# replaced there by stand-ins that write small files at once (or answer at
# once): the builders have tests of their own, and the whole release, built
# for real twice, is compared by tools/check-reproducible release. What runs
# for real here is the release's own part: --check, its refusals, the one
# version, the copy of the commit, the names, the web zip, SHA256SUMS, a
# release without the Windows files, the same bytes from another clone in
# another time zone, locale (made here) and umask, and CMake reading the
# version and day from the changelog.
#   TELLWICK_SOURCE_DIR  the source tree; PROJECT_VERSION  CMake's version;
#   TELLWICK_MAN_PAGE    the manual page the build configured from it
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}" "${PROJECT_VERSION:?}" "${TELLWICK_MAN_PAGE:?}"
src=$TELLWICK_SOURCE_DIR
skip() {
  echo "SKIP: $*"
  exit 77
}
for tool in git dpkg-parsechangelog python3; do
  command -v "$tool" >/dev/null || skip "$tool is missing (tools/install-deps test installs it)"
done
git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1 || skip "$src is no git checkout"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
bad() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# A French locale of the test's own (the machine's stay as they are), which
# a release built in it must not show.
locales=$scratch/locales
mkdir "$locales"
localedef -i fr_CH -f UTF-8 "$locales/fr_CH.UTF-8" >/dev/null 2>&1 ||
  skip "no French locale can be made here: the locales package is missing (tools/install-deps test installs it)"
[ "$(LOCPATH=$locales LC_ALL=fr_CH.UTF-8 date -u -d @0 +%A)" = jeudi ] ||
  { echo "FAIL: the French locale made in $locales does not work" >&2; exit 1; }

# The version and its day, as every tool reads them.
source "$src/tools/lib/common.bash"
version=$(tellwick_version)
arch=$(dpkg --print-architecture)
# The one version: CMake's and the manual page's come from the changelog.
[ "$PROJECT_VERSION" = "$version" ] ||
  bad "CMake's project version is $PROJECT_VERSION, debian/changelog's $version"
day=$(changelog Date | sed 's/^[A-Z][a-z]*, \([0-9]* [A-Z][a-z]* [0-9]*\) .*$/\1/')
month=$(LC_ALL=C date -d "$day" '+%B %Y')
iso_day=$(LC_ALL=C date -d "$day" +%F)
expected_th=".TH TELLWICK 6 \"$month\" \"Tellwick $version\" \"Games\""
[ "$(head -n 1 "$TELLWICK_MAN_PAGE")" = "$expected_th" ] ||
  bad "the manual page begins '$(head -n 1 "$TELLWICK_MAN_PAGE")', not '$expected_th'"

# The tree as it is now (tracked and new files, as they are on disk) in a
# repository of its own, with the stand-ins committed in place of the builders.
repo=$scratch/repo
mkdir "$repo"
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - 2>/dev/null) | tar -C "$repo" -xf -
# Each stand-in notes its call in STAND_IN_LOG.
stand_in() {  # NAME: a stand-in, from the heredoc on standard input
  {
    echo '#!/usr/bin/env bash'
    echo 'set -euo pipefail'
    echo 'echo "$(basename "$0") $*" >>"${STAND_IN_LOG:-/dev/null}"'
    echo 'source "$(dirname "$0")/lib/common.bash"'
    echo 'v=$(tellwick_version)'
    cat
  } >"$repo/tools/$1"
  chmod 755 "$repo/tools/$1"
}
# Asked whether apt offers the Windows builder's tools: not where
# STAND_IN_NO_WINDOWS says so, as on an architecture without them.
stand_in install-deps <<'EOF'
if [ "$1" = --available ] && [ -n "${STAND_IN_NO_WINDOWS:-}" ]; then
  echo "tools/install-deps: apt offers no g++-mingw-w64-x86-64-posix nsis for riscv64 here" >&2
  exit 1
fi
EOF
# Files whose times and modes come from the run (STAND_IN_TIME, the umask),
# as a real build's would, and one whose bytes come from the time zone, the
# locale and the umask it runs in, as a careless builder's could.
stand_in package <<'EOF'
mkdir -p "$1"
for f in "tellwick_$v.dsc" "tellwick_$v.tar.xz" "tellwick_${v}_$(dpkg --print-architecture).deb" \
  "tellwick_${v}_amd64.buildinfo" "tellwick_${v}_amd64.changes"; do
  echo "$f, as built" >"$1/$f"
done
[ "${STAND_IN_FAIL:-}" != package ] || { echo "dpkg-buildpackage: error: the build broke"; exit 1; }
EOF
stand_in web <<'EOF'
[ "${STAND_IN_FAIL:-}" != web ] || { echo "emcc: error: the build broke"; exit 1; }
mkdir -p build/web/icons
echo "<!doctype html><title>Tellwick $v</title>" >build/web/index.html
echo "the program" >build/web/tellwick.js
head -c 3000 /dev/zero >build/web/tellwick.wasm
echo "an icon" >build/web/icons/icon-192.png
{
  date -d "@$SOURCE_DATE_EPOCH" '+%A %d %B %Y %H:%M'
  echo "umask $(umask)"
  printf '%s\n' b a B A | sort | tr '\n' ' '
} >build/web/built.txt
touch -d "${STAND_IN_TIME:-now}" build/web/* build/web/icons/*
EOF
stand_in windows <<'EOF'
mkdir -p build/windows
echo "a zip" >"build/windows/tellwick-$v-windows-x86_64.zip"
[ "${STAND_IN_FAIL:-}" = windows ] || echo "an installer" >"build/windows/tellwick-$v-setup.exe"
EOF
git -C "$repo" init -q
commit() {
  git -C "$repo" add -A
  git -C "$repo" -c user.name=Test -c user.email=test@tellwick.example commit -q --allow-empty -m "$1"
}
commit "the tree, with stand-ins for the builders and install-deps"
base=$(git -C "$repo" rev-parse HEAD)

# release FOLDER [ENV=VALUE...] [-- ARGUMENTS...]: tools/release ARGUMENTS in
# FOLDER (under the umask UMASK, 022 unless told), its standard output and
# error in $scratch/out and $scratch/err, the stand-ins' calls in
# $scratch/calls; its status in $status.
release() {
  local folder=$1 environment=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    environment+=("$1")
    shift
  done
  [ $# -eq 0 ] || shift
  status=0
  : >"$scratch/calls"
  (cd "$folder" && umask "${UMASK:-022}" &&
    env STAND_IN_LOG="$scratch/calls" "${environment[@]}" tools/release "$@") >"$scratch/out" 2>"$scratch/err" ||
    status=$?
}
# called: the stand-ins' calls, one a line, in order.
called() { cat "$scratch/calls"; }

windows_files=("tellwick-$version-windows-x86_64.zip" "tellwick-$version-setup.exe")
without_windows=$(printf '%s\n' SHA256SUMS "tellwick-$version-web.zip" "tellwick_$version.dsc" \
  "tellwick_$version.tar.xz" "tellwick_${version}_$arch.deb" | LC_ALL=C sort)
whole=$(printf '%s\n' $without_windows "${windows_files[@]}" | LC_ALL=C sort)

# A whole release from the first clone.
release "$repo" TZ=UTC LC_ALL=C STAND_IN_TIME=2001-02-03
[ "$status" -eq 0 ] || { cat "$scratch/out" "$scratch/err" >&2; bad "tools/release ended with $status"; exit 1; }
out=$repo/build/release
[ "$(ls "$out" | LC_ALL=C sort)" = "$whole" ] || bad "the release holds: $(ls "$out" | tr '\n' ' ')"
want_calls="install-deps release
install-deps --available windows-build
package $scratch/TEMPORARY/package
web --build
windows --game-only"
seen_calls=$(called | sed "s|package /[^ ]*/package$|package $scratch/TEMPORARY/package|")
[ "$seen_calls" = "$want_calls" ] || bad "the release called: $(echo $seen_calls)"
grep -q "^tools/release: 3/4 the Windows zip and installer (tools/windows --game-only" "$scratch/out" ||
  bad "no word of building the Windows files: $(cat "$scratch/out")"
for file in "$out"/*; do
  grep -Eq "^ +$(stat -c %s "$file")  $(basename "$file")$" "$scratch/out" ||
    bad "the closing list does not give $(basename "$file") with its size"
done
# SHA256SUMS: every other file, by name, in sha256sum's own format.
sums_names=$(awk '{ print $2 }' "$out/SHA256SUMS")
[ "$sums_names" = "$(echo "$whole" | grep -vx SHA256SUMS)" ] ||
  bad "SHA256SUMS names: $(echo $sums_names)"
grep -Evq '^[0-9a-f]{64}  [^ /]+$' "$out/SHA256SUMS" && bad "a line of SHA256SUMS is not 'HASH  NAME'"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || bad "sha256sum -c SHA256SUMS fails"
# The web zip: the site in one folder, in name order, every file 0644 and
# of the changelog entry's day.
/usr/bin/python3 - "$out/tellwick-$version-web.zip" "tellwick-$version-web" "$day" <<'EOF' || bad "the web zip"
import sys, time, zipfile
path, folder, day = sys.argv[1:4]
want_day = time.strptime(day, "%d %b %Y")[:3]
with zipfile.ZipFile(path) as z:
    names = [i.filename for i in z.infolist()]
    want = [folder + "/" + n for n in
            ("built.txt", "icons/icon-192.png", "index.html", "tellwick.js", "tellwick.wasm")]
    problems = []
    if names != want:
        problems.append("holds %s, not %s" % (names, want))
    for i in z.infolist():
        if i.date_time[:3] != want_day or (i.external_attr >> 16) != 0o100644:
            problems.append("%s: %s, mode %o" % (i.filename, i.date_time, i.external_attr >> 16))
    if z.read(folder + "/tellwick.wasm") != bytes(3000):
        problems.append("the WebAssembly came out changed")
    if problems:
        sys.exit("web zip: " + "; ".join(problems))
EOF
cp "$out/SHA256SUMS" "$scratch/kept-sums"
echo "damaged" >>"$out/tellwick_$version.dsc"
(cd "$out" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1) && bad "sha256sum -c misses a damaged file"
release "$repo"
cmp -s "$scratch/kept-sums" "$out/SHA256SUMS" || bad "a second release of the same commit gave other bytes"

# --check checks and builds nothing: it says the release is ready, and the
# release made above stays as it was.
commit_id=$(git -C "$repo" rev-parse --short=12 HEAD)
release "$repo" -- --check
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; bad "tools/release --check ended with $status"; }
[ "$(cat "$scratch/out")" = "tools/release: ready to release Tellwick $version ($iso_day) from commit $commit_id" ] ||
  bad "tools/release --check said: $(cat "$scratch/out")"
[ "$(called)" = "install-deps release
install-deps --available windows-build" ] || bad "tools/release --check called: $(called | tr '\n' ' ')"
cmp -s "$scratch/kept-sums" "$out/SHA256SUMS" || bad "tools/release --check changed the release"

# Another clone, deeper, in another time zone, locale, umask and time:
# the same bytes.
second=$scratch/another/deeper/place/tellwick
mkdir -p "$(dirname "$second")"
git clone -q "$repo" "$second"
UMASK=077 release "$second" TZ=Pacific/Kiritimati LANG=fr_CH.UTF-8 LC_ALL= LOCPATH="$locales" \
  STAND_IN_TIME=2031-07-08
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; bad "tools/release in the second clone ended with $status"; }
cmp -s "$scratch/kept-sums" "$second/build/release/SHA256SUMS" ||
  bad "another clone gave other bytes: $(diff "$scratch/kept-sums" "$second/build/release/SHA256SUMS")"

# Releases without the Windows files: told so, on a machine where apt offers
# no tools to build them, and from a commit without their builder. Each holds
# the rest, the same bytes, and says what it left out and why; --check says
# so beforehand.
no_builder() { rm "$repo/tools/windows" && commit "no tools/windows"; }
no_tools() { export STAND_IN_NO_WINDOWS=1; }
told() { arguments=(--without windows); }
left_out=(
  "told|left out as told (--without windows)"
  "no_tools|this machine cannot build them: apt offers no g++-mingw-w64-x86-64-posix nsis for riscv64 here"
  "no_builder|this commit has no tools/windows"
)
grep -v -- "-windows-x86_64.zip$\|-setup.exe$" "$scratch/kept-sums" >"$scratch/sums-without-windows"
for row in "${left_out[@]}"; do
  name=${row%%|*}
  reason=${row#*|}
  git -C "$repo" reset -q --hard "$base"
  (
    unset STAND_IN_NO_WINDOWS
    arguments=()
    "$name"
    commit_id=$(git -C "$repo" rev-parse --short=12 HEAD)
    release "$repo" -- --check "${arguments[@]}"
    want="tools/release: ready to release Tellwick $version ($iso_day) from commit $commit_id, without the Windows zip and installer
tools/release: the Windows zip and installer: $reason"
    [ "$status" -eq 0 ] && [ "$(cat "$scratch/out")" = "$want" ] ||
      echo "FAIL: $name: tools/release --check ${arguments[*]}: status $status, said: $(cat "$scratch/out" "$scratch/err")" >&2
    release "$repo" -- "${arguments[@]}"
    [ "$status" -eq 0 ] || echo "FAIL: $name: tools/release ${arguments[*]} ended with $status: $(cat "$scratch/err")" >&2
    [ "$(ls "$out" | LC_ALL=C sort)" = "$without_windows" ] ||
      echo "FAIL: $name: the release holds: $(ls "$out" | tr '\n' ' ')" >&2
    cmp -s "$scratch/sums-without-windows" "$out/SHA256SUMS" ||
      echo "FAIL: $name: other bytes than the whole release's: $(diff "$scratch/sums-without-windows" "$out/SHA256SUMS")" >&2
    called | grep -q "^windows" && echo "FAIL: $name: tools/windows was called" >&2
    grep -qxF "tools/release: 3/4 SKIPPED: the Windows zip and installer (${windows_files[*]}): $reason" "$scratch/out" ||
      echo "FAIL: $name: no word of the Windows files left out: $(cat "$scratch/out")" >&2
    grep -q "^tools/release: Tellwick $version released in .* s, without the Windows zip and installer:$" "$scratch/out" ||
      echo "FAIL: $name: the closing line does not say what was left out: $(grep released "$scratch/out")" >&2
  ) 2>>"$scratch/failures"
done
git -C "$repo" reset -q --hard "$base"
release "$repo"
cmp -s "$scratch/kept-sums" "$out/SHA256SUMS" || bad "the whole release again gave other bytes"

# What it refuses, each from the commit above: a change that is not
# committed, a version the rest of the tree does not agree with or the
# Windows exe cannot hold, each with --check too; a builder that fails or
# leaves out a file. The previous release stays as it was.
next=1.0.99
bump_changelog() {
  sed -i "1s/($version)/($next)/; 0,/^ -- /s/  [A-Z][a-z]*, .*$/  Mon, 01 Mar 2027 09:00:00 +0000/" \
    "$repo/debian/changelog"
}
bump_metainfo() {
  sed -i "s/<release version=\"$version\" date=\"[^\"]*\"/<release version=\"$next\" date=\"2027-03-01\"/" \
    "$repo/data/desktop/org.tellwick.Tellwick.metainfo.xml"
}
news_entry() {  # HEADING: a new entry on top of NEWS.md
  sed -i "0,/^## /s//$1\n\nA fault fixed.\n\n## /" "$repo/NEWS.md"
}
modified() { echo "more" >>"$repo/README.md"; }
untracked() { echo "notes" >"$repo/notes.txt"; }
staged() { modified && git -C "$repo" add README.md; }
no_news() { bump_changelog && bump_metainfo && commit "$next without news"; }
news_below() {
  bump_changelog && bump_metainfo
  printf '\n## %s (2027-03-01)\n\nA fault fixed.\n' "$next" >>"$repo/NEWS.md"
  commit "$next with its news at the bottom"
}
news_other_day() { bump_changelog && bump_metainfo && news_entry "## $next (2027-02-28)" && commit "$next"; }
news_empty() { bump_changelog && bump_metainfo && sed -i "0,/^## /s//## $next (2027-03-01)\n\n## /" "$repo/NEWS.md" && commit "$next"; }
old_metainfo() { bump_changelog && news_entry "## $next (2027-03-01)" && commit "$next, metadata left behind"; }
not_three_numbers() { sed -i "1s/($version)/($version-1)/" "$repo/debian/changelog" && commit "a Debian revision"; }
# windres would wrap each number of the exe's version above 65535.
too_large_for_windows() { next=1.0.70000 && bump_changelog && commit "$next"; }
just_too_large_for_windows() { next=1.65536.0 && bump_changelog && commit "$next"; }
largest_for_windows() { next=65535.65535.65535 && bump_changelog && commit "$next"; }
package_fails() { export STAND_IN_FAIL=package; }
web_fails() { export STAND_IN_FAIL=web; }
no_installer() { export STAND_IN_FAIL=windows; }
metainfo=data/desktop/org.tellwick.Tellwick.metainfo.xml
refusals=(
  "modified|tools/release: refused: the tree has uncommitted changes or untracked files (above); a release is built from a commit"
  "untracked|tools/release: refused: the tree has uncommitted changes or untracked files (above); a release is built from a commit"
  "staged|tools/release: refused: the tree has uncommitted changes or untracked files (above); a release is built from a commit"
  "no_news|tools/release: refused: NEWS.md has no entry for $next (its newest: '## $version ($iso_day)'); say there what changed for players"
  "news_below|tools/release: refused: NEWS.md's newest entry is '## $version ($iso_day)', not '## $next (2027-03-01)' as debian/changelog's top entry says"
  "news_other_day|tools/release: refused: NEWS.md's newest entry is '## $next (2027-02-28)', not '## $next (2027-03-01)' as debian/changelog's top entry says"
  "news_empty|tools/release: refused: NEWS.md's entry for $next says nothing"
  "old_metainfo|tools/release: refused: $metainfo's newest release is 'version=\"$version\" date=\"$iso_day\"', not version=\"$next\" date=\"2027-03-01\""
  "not_three_numbers|tools/release: refused: debian/changelog's top entry names the version '$version-1', not MAJOR.MINOR.PATCH"
  "too_large_for_windows|tools/release: refused: the version 1.0.70000 does not fit the Windows exe's version resource (each number at most 65535)"
  "just_too_large_for_windows|tools/release: refused: the version 1.65536.0 does not fit the Windows exe's version resource (each number at most 65535)"
  "largest_for_windows|tools/release: refused: NEWS.md has no entry for 65535.65535.65535 (its newest: '## $version ($iso_day)'); say there what changed for players"
  "package_fails|tools/release: tools/package TEMPORARY/package failed; its whole log: $repo/build/release-logs/package.log"
  "web_fails|tools/release: tools/web --build failed; its whole log: $repo/build/release-logs/web.log"
  "no_installer|tools/release: the build made no tellwick-$version-setup.exe"
)
# Only the builders' failures pass --check, which runs none of them.
builders=" package_fails web_fails no_installer "
for row in "${refusals[@]}"; do
  name=${row%%|*}
  line=${row#*|}
  git -C "$repo" reset -q --hard "$base"
  git -C "$repo" clean -q -f -d
  (
    unset STAND_IN_FAIL
    "$name"
    for arguments in --check ''; do
      [[ $builders != *" $name "* ]] || [ -z "$arguments" ] || continue
      release "$repo" -- $arguments
      last=$(tail -n 1 "$scratch/err")
      # The package's folder is a temporary one.
      last=$(echo "$last" | sed 's|tools/package /[^ ]*/package |tools/package TEMPORARY/package |')
      if [ "$status" -ne 1 ] || [ "$last" != "$line" ]; then
        echo "FAIL: $name: tools/release $arguments: status $status, last line: $last" >&2
        echo "      expected status 1 and: $line" >&2
      fi
      cmp -s "$scratch/kept-sums" "$out/SHA256SUMS" || echo "FAIL: $name: the previous release changed" >&2
    done
  ) 2>>"$scratch/failures"
done
if [ -s "$scratch/failures" ]; then
  cat "$scratch/failures" >&2
  failures=$((failures + 1))
fi

# CMake takes the version and the day from the changelog of the new
# version, and stops on metadata that names another.
git -C "$repo" reset -q --hard "$base"
bump_changelog && bump_metainfo
configure() {
  rm -rf "$scratch/cmake"
  cmake -S "$repo" -B "$scratch/cmake" -G Ninja -DTELLWICK_TESTS=OFF -DTELLWICK_BENCH=OFF \
    -DTELLWICK_TOOLS=OFF >"$scratch/cmake.log" 2>&1
}
if configure; then
  grep -qx "CMAKE_PROJECT_VERSION:STATIC=$next" "$scratch/cmake/CMakeCache.txt" ||
    bad "CMake's version for changelog $next: $(grep CMAKE_PROJECT_VERSION: "$scratch/cmake/CMakeCache.txt")"
  th='.TH TELLWICK 6 "March 2027" "Tellwick '"$next"'" "Games"'
  [ "$(head -n 1 "$scratch/cmake/man/tellwick.6")" = "$th" ] ||
    bad "the manual page of $next begins: $(head -n 1 "$scratch/cmake/man/tellwick.6")"
else
  cat "$scratch/cmake.log" >&2
  bad "CMake refused changelog and metadata both at $next"
fi
sed -i 's/date="2027-03-01"/date="2027-03-02"/' "$repo/$metainfo"
if configure; then
  bad "CMake took metadata of another day than the changelog's"
else
  # CMake wraps its messages: the words, whatever the line breaks.
  tr -s ' \n' '  ' <"$scratch/cmake.log" |
    grep -q "newest release is '$next' of '2027-03-02', but debian/changelog's is $next of 2027-03-01" ||
    bad "CMake's refusal of the metadata: $(grep -A4 'Error' "$scratch/cmake.log")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: tools/release --check checks and builds nothing; a release refuses what it should, names," \
  "sums and zips the same bytes from any clone, with or without the Windows files"
