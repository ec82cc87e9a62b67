#!/usr/bin/env bash
# tools/release on throwaway commits of this tree. The three builders it
# calls (tools/package, tools/web, tools/windows) are replaced there by
# stand-ins that write small files at once: the builders have tests of their
# own, and the whole release, built for real twice, is compared by
# tools/check-reproducible release. What runs for real here is the release's
# own part: its refusals, the one version, the copy of the commit, the names,
# the web zip, SHA256SUMS, the same bytes from another clone, time zone,
# locale and umask, and CMake reading the version and day from the changelog.
#   TELLWICK_SOURCE_DIR  the source tree; PROJECT_VERSION  CMake's version;
#   TELLWICK_MAN_PAGE    the manual page the build configured from it
set -euo pipefail
: "${TELLWICK_SOURCE_DIR:?}" "${PROJECT_VERSION:?}" "${TELLWICK_MAN_PAGE:?}"
src=$TELLWICK_SOURCE_DIR
if ! git -C "$src" rev-parse --verify -q HEAD >/dev/null; then
  echo "SKIP: $src is no git checkout"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
bad() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

version=$(sed -n '1s/^[^(]*(\([^)]*\)).*$/\1/p' "$src/debian/changelog")
arch=$(dpkg --print-architecture)
# The one version: CMake's and the manual page's come from the changelog.
[ "$PROJECT_VERSION" = "$version" ] ||
  bad "CMake's project version is $PROJECT_VERSION, debian/changelog's $version"
day=$(grep -m 1 '^ -- ' "$src/debian/changelog" | sed 's/^.*  [A-Z][a-z]*, \([0-9]* [A-Z][a-z]* [0-9]*\) .*$/\1/')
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
# First a commit without the Windows edition's builder (a release then says
# it skips its files); its stand-in comes in further on.
rm -f "$repo/tools/windows"
stand_in() {  # NAME: a builder's stand-in, from the heredoc on standard input
  { echo '#!/usr/bin/env bash'; echo 'set -euo pipefail'; echo 'v=$(sed -n "1s/^[^(]*(\([^)]*\)).*$/\1/p" debian/changelog)'; cat; } >"$repo/tools/$1"
  chmod 755 "$repo/tools/$1"
}
# Files whose times and modes come from the run (STAND_IN_TIME, the umask),
# as a real build's would.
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
touch -d "${STAND_IN_TIME:-now}" build/web/* build/web/icons/*
EOF
git -C "$repo" init -q
commit() {
  git -C "$repo" add -A
  git -C "$repo" -c user.name=Test -c user.email=test@tellwick.example commit -q --allow-empty -m "$1"
}
commit "the tree, with stand-in builders"

# release FOLDER [ENV...]: tools/release in FOLDER (under the umask UMASK,
# 022 unless told), its standard output and error in $scratch/out and
# $scratch/err; its status in $status.
release() {
  local folder=$1
  shift
  status=0
  (cd "$folder" && umask "${UMASK:-022}" && env "$@" tools/release) >"$scratch/out" 2>"$scratch/err" ||
    status=$?
}

# A release from the first clone.
release "$repo" TZ=UTC LC_ALL=C STAND_IN_TIME=2001-02-03
[ "$status" -eq 0 ] || { cat "$scratch/out" "$scratch/err" >&2; bad "tools/release ended with $status"; exit 1; }
out=$repo/build/release
expected=$(printf '%s\n' SHA256SUMS "tellwick-$version-web.zip" "tellwick_$version.dsc" \
  "tellwick_$version.tar.xz" "tellwick_${version}_$arch.deb" | LC_ALL=C sort)
[ "$(ls "$out" | LC_ALL=C sort)" = "$expected" ] || bad "the release holds: $(ls "$out" | tr '\n' ' ')"
grep -q "^tools/release: 3/4 SKIPPED: the Windows zip and installer (tellwick-$version-windows-x86_64.zip tellwick-$version-setup.exe): this commit has no tools/windows$" \
  "$scratch/out" || bad "no word of the Windows files skipped: $(cat "$scratch/out")"
for file in "$out"/*; do
  grep -Eq "^ +$(stat -c %s "$file")  $(basename "$file")$" "$scratch/out" ||
    bad "the closing list does not give $(basename "$file") with its size"
done
# SHA256SUMS: every other file, by name, in sha256sum's own format.
sums_names=$(awk '{ print $2 }' "$out/SHA256SUMS")
[ "$sums_names" = "$(echo "$expected" | grep -vx SHA256SUMS)" ] ||
  bad "SHA256SUMS names: $(echo $sums_names)"
grep -Evq '^[0-9a-f]{64}  [^ /]+$' "$out/SHA256SUMS" && bad "a line of SHA256SUMS is not 'HASH  NAME'"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || bad "sha256sum -c SHA256SUMS fails"
echo "damaged" >>"$out/tellwick_$version.dsc"
(cd "$out" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1) && bad "sha256sum -c misses a damaged file"
# The web zip: the site in one folder, in name order, every file 0644 and
# of the changelog entry's day.
/usr/bin/python3 - "$out/tellwick-$version-web.zip" "tellwick-$version-web" "$day" <<'EOF' || bad "the web zip"
import sys, time, zipfile
path, folder, day = sys.argv[1:4]
want_day = time.strptime(day, "%d %b %Y")[:3]
with zipfile.ZipFile(path) as z:
    names = [i.filename for i in z.infolist()]
    want = [folder + "/" + n for n in
            ("icons/icon-192.png", "index.html", "tellwick.js", "tellwick.wasm")]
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
cp "$out/SHA256SUMS" "$scratch/first-sums"

# Another clone, deeper, in another time zone, locale, umask and time:
# the same bytes.
second=$scratch/another/deeper/place/tellwick
mkdir -p "$(dirname "$second")"
git clone -q "$repo" "$second"
UMASK=077 release "$second" TZ=Pacific/Kiritimati LANG=fr_CH.UTF-8 LC_ALL= STAND_IN_TIME=2031-07-08
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; bad "tools/release in the second clone ended with $status"; }
cmp -s "$scratch/first-sums" "$second/build/release/SHA256SUMS" ||
  bad "another clone gave other bytes: $(diff "$scratch/first-sums" "$second/build/release/SHA256SUMS")"

# Once tools/windows is in the commit, its two files join the release.
stand_in windows <<'EOF'
mkdir -p build/windows
echo "a zip" >"build/windows/tellwick-$v-windows-x86_64.zip"
[ "${STAND_IN_FAIL:-}" = windows ] || echo "an installer" >"build/windows/tellwick-$v-setup.exe"
EOF
git -C "$repo" add tools/windows
commit "tools/windows"
base=$(git -C "$repo" rev-parse HEAD)
release "$repo"
[ "$status" -eq 0 ] || { cat "$scratch/err" >&2; bad "tools/release with tools/windows ended with $status"; }
for name in "tellwick-$version-windows-x86_64.zip" "tellwick-$version-setup.exe"; do
  grep -q "  $name$" "$out/SHA256SUMS" || bad "with tools/windows, SHA256SUMS has no $name"
done
grep -q "^tools/release: 3/4 the Windows zip and installer (tools/windows" "$scratch/out" ||
  bad "with tools/windows, no word of building the Windows files"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || bad "sha256sum -c SHA256SUMS fails with the Windows files"
cp "$out/SHA256SUMS" "$scratch/kept-sums"

# What it refuses, each from the commit above: a change that is not
# committed, a version the rest of the tree does not agree with, a builder
# that fails or leaves out a file. The previous release stays as it was.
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
  "package_fails|tools/release: tools/package TEMPORARY/package failed; its whole log: $repo/build/release-logs/package.log"
  "web_fails|tools/release: tools/web --build failed; its whole log: $repo/build/release-logs/web.log"
  "no_installer|tools/release: the build made no tellwick-$version-setup.exe"
)
for row in "${refusals[@]}"; do
  name=${row%%|*}
  line=${row#*|}
  git -C "$repo" reset -q --hard "$base"
  git -C "$repo" clean -q -f -d
  (
    unset STAND_IN_FAIL
    "$name"
    release "$repo"
    last=$(tail -n 1 "$scratch/err")
    # The package's folder is a temporary one.
    last=$(echo "$last" | sed 's|tools/package /[^ ]*/package |tools/package TEMPORARY/package |')
    if [ "$status" -ne 1 ] || [ "$last" != "$line" ]; then
      echo "FAIL: $name: status $status, last line: $last" >&2
      echo "      expected status 1 and: $line" >&2
    fi
    cmp -s "$scratch/kept-sums" "$out/SHA256SUMS" || echo "FAIL: $name: the previous release changed" >&2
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
echo "ok: tools/release refuses what it should, names, sums and zips the same bytes from any clone"
