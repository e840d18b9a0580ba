#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy (the checks in .clang-tidy) over our own folders' .cpp files,
# two at a time, and fails on any finding. tests/, bench/ and third_party/ are
# left out. BUILD_DIR must be configured (its compile_commands.json) and built,
# since the windows' sources include headers that uic writes there.
#
#   scripts/tidy.sh [BUILD_DIR]      (default: build/)
#
# Prints each finding once (a header's findings come once for all the files
# that include it), then their number per check and per file.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "${1:-$root/build}" 2>/dev/null && pwd) || {
  echo "tidy: no build folder ${1:-$root/build}; configure and build one first (scripts/build.sh default)" >&2
  exit 2
}
database=$build_dir/compile_commands.json
[[ -f $database ]] || { echo "tidy: $database is missing; configure $build_dir with CMake first" >&2; exit 2; }
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || {
  echo "tidy: clang-tidy is not installed (scripts/install-deps.sh --checks installs it)" >&2
  exit 2
}

# Our sources as the build compiles them: under the checkout, outside the
# build folder and outside the folders that are not ours to check.
mapfile -t sources < <(
  sed -n 's/^ *"file": "\(.*\.cpp\)",\{0,1\}$/\1/p' "$database" | sort -u |
    while read -r file; do
      [[ $file == "$root"/* && $file != "$build_dir"/* ]] || continue
      case ${file#"$root"/} in
        tests/* | bench/* | third_party/*) ;;
        *) echo "$file" ;;
      esac
    done
)
((${#sources[@]})) || { echo "tidy: no sources of ours in $database" >&2; exit 2; }

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
echo "tidy: ${#sources[@]} files, $("$tidy" --version | sed -n 's/.*LLVM version \([0-9.]*\).*/clang-tidy \1/p')"
# One log a file; clang-tidy's own status is not used, the findings decide.
# shellcheck disable=SC2016 # expanded by sh -c
printf '%s\n' "${sources[@]}" |
  xargs -d '\n' -P 2 -I{} sh -c '"$1" -p "$2" --quiet "$3" > "$4/$(echo "$3" | tr / _).log" 2>&1 || true' \
    _ "$tidy" "$build_dir" {} "$logs"

# Diagnostics with paths relative to the checkout ("forms/../canvas/x.h" as "canvas/x.h").
cat "$logs"/*.log | sed -E "s|^$root/||; :a; s|^([^ :]*/)?[^/ :.][^/ :]*/\.\./|\1|; ta" > "$logs/all"
# A finding is "path:line:col: warning: text [check]"; an error (a file that does not compile) is one too.
findings=$logs/findings
grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$logs/all" | sort -u > "$findings" || true
if [[ ! -s $findings ]]; then
  echo "tidy: no findings"
  exit 0
fi
# Each finding once with its notes and source lines, as the first file that showed it has them.
awk '
  /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { show = !($0 in seen); seen[$0] = 1 }
  /^[0-9]+ (warning|error)s? (generated|treated)/ { next }
  show { print }' "$logs/all"
echo
echo "tidy: $(wc -l < "$findings") findings; by check:"
sed -E 's/.*\[([^]]+)\]$/\1/; t; s/.*/(compiler error)/' "$findings" | sort | uniq -c | sort -rn
echo "by file:"
cut -d: -f1 "$findings" | sort | uniq -c | sort -rn
exit 1
