# shellcheck shell=bash
# Sourced by the check scripts: source_files ROOT prints our C++ files under
# ROOT, relative to it, one a line: in a git checkout the tracked ones and the
# new ones git does not ignore, elsewhere (an unpacked source tree) what find
# sees outside the build folders. third_party/ is never ours.
source_files() {
  local root=$1
  local patterns=('*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp')
  if git -C "$root" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$root" ls-files --cached --others --exclude-standard -- "${patterns[@]}" |
      grep -v '^third_party/' | sort -u
  else
    (cd "$root" && find . \( -path './build*' -o -path ./third_party -o -path './.*' \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.cc' -o -name '*.cxx' -o -name '*.h' -o -name '*.hpp' \) -print |
      sed 's|^\./||' | sort)
  fi
}
