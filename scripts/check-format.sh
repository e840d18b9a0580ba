#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when any of our C++ files (every folder's, tests' and benchmarks'; not
# third_party/) differs from what clang-format makes of it with .clang-format.
# Changes nothing: `clang-format -i FILE` formats a file.
#
#   scripts/check-format.sh [--diff]      --diff also shows each difference
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/lib/source-files.sh
source "$root/scripts/lib/source-files.sh"
show_diff=0
[[ ${1:-} == --diff ]] && show_diff=1
format=$(command -v clang-format-14 || command -v clang-format) || {
  echo "check-format: clang-format is not installed (scripts/install-deps.sh --checks installs it)" >&2
  exit 2
}

cd "$root"
mapfile -t files < <(source_files "$root")
differing=()
formatted=$(mktemp)
trap 'rm -f "$formatted"' EXIT
for file in "${files[@]}"; do
  if ! "$format" --style=file "$file" > "$formatted"; then
    echo "check-format: clang-format failed on $file" >&2
    differing+=("$file")
  elif ! cmp -s "$file" "$formatted"; then
    differing+=("$file")
    if ((show_diff)); then diff -u --label "$file" --label "$file (formatted)" "$file" "$formatted" || true; fi
  fi
done

if ((${#differing[@]})); then
  echo "check-format: ${#differing[@]} of ${#files[@]} files differ from $("$format" --version | sed 's/.*\(clang-format version [0-9.]*\).*/\1/'):"
  printf '  %s\n' "${differing[@]}"
  echo "check-format: scripts/check-format.sh --diff shows the differences; clang-format -i FILE formats a file"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
