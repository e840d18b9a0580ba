# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Sourced by the check scripts. our_files ROOT [PATTERN...] prints our files
# under ROOT (those matching a pattern, or all), relative to it, one a line: in
# a git checkout the tracked ones and the new ones git does not ignore,
# elsewhere (an unpacked source tree) what find sees outside the build
# folders. third_party/ is never ours. source_files ROOT prints our C++ files.
our_files() {
  local root=$1
  shift
  # (ROOT inside another checkout, as a copy in a temporary folder may be, is not a checkout.)
  if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1 &&
    [[ -z $(git -C "$root" rev-parse --show-prefix) ]]; then
    git -C "$root" ls-files --cached --others --exclude-standard -- "$@" | grep -v '^third_party/' | sort -u
  else
    local names=() pattern
    for pattern in "$@"; do
      names+=(${names[0]+-o} -name "$pattern")
    done
    (cd "$root" && find . \( -path './build*' -o -path ./third_party -o -path './.*' -o -name node_modules \) -prune \
      -o -type f ${names[0]+\(} "${names[@]}" ${names[0]+\)} -print | sed 's|^\./||' | sort)
  fi
}

source_files() {
  our_files "$1" '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp'
}
