# Debian's own source packages of the libraries the browser and Windows
# editions build themselves, fetched with apt-get source through a private
# apt configuration, so the machine's own package sources stay as they are.
# Source it after tools/lib/common.bash; the sources are kept in one folder,
# build/debian-sources/, for every tool (source_cache, set before sourcing,
# names another). Messages start with "tools/NAME:", the sourcing script's.
source_cache=${source_cache:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/debian-sources}

# source_of BINARY_PACKAGE: prints "source version" of apt's candidate.
source_of() {
  local version source
  # apt translates "Candidate:": read it in the C locale.
  version=$(LC_ALL=C apt-cache policy "$1" | awk '/Candidate:/ {print $2}')
  if [ -z "$version" ] || [ "$version" = "(none)" ]; then
    echo "tools/$(basename "$0"): apt offers no $1 here (apt-get update?)" >&2
    return 1
  fi
  # "Source: name" or, when the versions differ, "Source: name (version)".
  source=$(LC_ALL=C apt-cache show --no-all-versions "$1=$version" | awk '/^Source:/ {print $2, $3; exit}')
  case "$source" in
    '') echo "$1 $version" ;;
    *'('*) version=${source#*(}; echo "${source%% *} ${version%)}" ;;
    *) echo "${source% } $version" ;;
  esac
}

# The private configuration: the sources of the machine's own apt.
source_apt_options() {
  local apt_dir="$source_cache/apt"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "APT::Sandbox::User=root")
}

# write_source_lists FOLDER: the machine's apt sources (the files apt-config
# names), whatever their origin, each "deb" entry made a "deb-src" one with
# its own options and keys (signed-by), into FOLDER/sources.list and
# FOLDER/sources.list.d/ in their own formats (one-line and deb822).
write_source_lists() {
  local folder=$1 list parts file
  eval "$(apt-config shell list Dir::Etc::sourcelist/f parts Dir::Etc::sourceparts/d)"
  rm -rf "$folder/sources.list" "$folder/sources.list.d"
  mkdir -p "$folder/sources.list.d"
  if [ -f "${list:-}" ]; then
    one_line_sources "$list" >"$folder/sources.list"
  fi
  for file in "${parts:-/nonexistent}"/*.list; do
    [ ! -f "$file" ] || one_line_sources "$file" >"$folder/sources.list.d/$(basename "$file")"
  done
  # deb822: "Types: deb" and "Types: deb deb-src" both become "Types: deb-src".
  for file in "${parts:-/nonexistent}"/*.sources; do
    [ -f "$file" ] || continue
    sed -E '/^[Tt]ypes:/{ / deb( |$)/s/.*/Types: deb-src/; }' "$file" \
      >"$folder/sources.list.d/$(basename "$file")"
  done
}

# one_line_sources FILE: its "deb" lines as "deb-src" ones (the deb-src lines
# it has already would come twice).
one_line_sources() {
  sed -E '/^[[:space:]]*deb-src[[:space:]]/d; s/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/' "$1"
}

update_source_lists() {
  local apt_dir="$source_cache/apt"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  write_source_lists "$apt_dir"
  cat "$apt_dir/sources.list" "$apt_dir"/sources.list.d/* 2>/dev/null || true
  source_apt_options
  apt-get -qq "${apt_options[@]}" update
}

# source_folder NAME VERSION: a folder per source and version, in characters
# any compiler's command line takes.
source_folder() {
  echo "$source_cache/src/$1-$(echo "$2" | tr -c 'A-Za-z0-9.\n' '_')"
}

# fetch_source NAME VERSION: unpacks the source of apt's candidate into its
# source_folder once, with the version its changelog gives in "version". An
# archive that lists a version but will not hand out its source (a mirror
# without the security archive's sources) leaves the newest that a suite
# does give, said on standard error.
fetch_source() {
  local folder wanted suite
  folder=$(source_folder "$1" "$2")
  [ -f "$folder/version" ] && return 0
  if [ -z "${lists_updated:-}" ]; then
    update_source_lists
    lists_updated=1
  fi
  source_apt_options
  for wanted in "$1=$2" $(for suite in $(apt-get indextargets "${apt_options[@]}" --format '$(RELEASE)' \
        'Target-Of: deb-src' | sort -u); do
        apt-get -qq "${apt_options[@]}" source --print-uris "$1/$suite" 2>/dev/null |
          sed -n "s|.* $1_\(.*\)\.dsc .*|\1 $1/$suite|p"
      done | sort -r -V | awk '{print $2}'); do
    rm -rf "$folder"
    mkdir -p "$folder"
    if (cd "$folder" && apt-get -qq "${apt_options[@]}" source "$wanted"); then
      dpkg-parsechangelog -l "$(echo "$folder"/*/debian/changelog)" -S Version >"$folder/version"
      return 0
    fi
    echo "tools/$(basename "$0"): the archive gives no source of $wanted" >&2
  done
  rm -rf "$folder"
  return 1
}

# fetch_library_source VARIABLE BINARY_PACKAGE DIRECTORY_GLOB: fetches the
# source of the version apt installs here for BINARY_PACKAGE (once), says
# which it took, warns when the archive gave another, and sets VARIABLE to
# the unpacked tree (the folder matching DIRECTORY_GLOB, e.g. "zlib-*").
fetch_library_source() {
  local variable=$1 binary=$2 glob=$3 name version folder built tree
  read -r name version < <(source_of "$binary") || return 1
  mkdir -p "$source_cache/src"
  # One fetch at a time: the browser and Windows builds share the folder,
  # and tools/test builds them side by side.
  local lock status=0
  exec {lock}>"$source_cache/lock"
  flock "$lock"
  fetch_source "$name" "$version" >>"$source_cache/fetch.log" 2>&1 || status=$?
  exec {lock}>&-
  if [ "$status" -ne 0 ]; then
    cat "$source_cache/fetch.log" >&2
    echo "tools/$(basename "$0"): could not fetch the source of $name" >&2
    return 1
  fi
  folder=$(source_folder "$name" "$version")
  tree=$(echo "$folder"/$glob/)
  built=$(cat "$folder/version")
  [ "$built" = "$version" ] ||
    echo "tools/$(basename "$0"): warning: $name $built is not the $version apt installs: the archive gives no source of $version" >&2
  printf -v "$variable" '%s' "${tree%/}"
  printf -v "${variable}_version" '%s' "$built"
  printf -v "${variable}_apt" '%s' "$version"
}
