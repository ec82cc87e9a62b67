# Debian's own source packages of the libraries the browser and Windows
# editions build themselves, fetched with apt-get source through a private
# apt configuration, so the machine's own package sources stay as they are.
# Source it after tools/lib/common.bash and set source_cache (a folder under
# build/) first; messages start with "tools/NAME:", the sourcing script's.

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

# The private configuration: deb-src lines for the Debian suites the
# machine's apt uses.
source_apt_options() {
  local apt_dir="$source_cache/apt"
  apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "APT::Sandbox::User=root")
}

update_source_lists() {
  local apt_dir="$source_cache/apt"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial"
  apt-get indextargets --format '$(TARGET_OF) $(ORIGIN) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
    awk '$1 == "deb" && $2 == "Debian" {print $3, $4, $5}' | sort -u |
    while read -r uri suite component; do
      echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $component"
    done >"$apt_dir/sources.list"
  cat "$apt_dir/sources.list"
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
  for wanted in "$1=$2" $(for suite in $(awk '{print $4}' "$source_cache/apt/sources.list" | sort -u); do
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
  fetch_source "$name" "$version" >>"$source_cache/fetch.log" 2>&1 || {
    cat "$source_cache/fetch.log" >&2
    echo "tools/$(basename "$0"): could not fetch the source of $name" >&2
    return 1
  }
  folder=$(source_folder "$name" "$version")
  tree=$(echo "$folder"/$glob/)
  built=$(cat "$folder/version")
  [ "$built" = "$version" ] ||
    echo "tools/$(basename "$0"): warning: $name $built is not the $version apt installs: the archive gives no source of $version" >&2
  printf -v "$variable" '%s' "${tree%/}"
  printf -v "${variable}_version" '%s' "$built"
  printf -v "${variable}_apt" '%s' "$version"
}
