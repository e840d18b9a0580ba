#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/check-licence.sh against a small tree: files that say their licence
# in their own comment form pass, a file of ours without it is refused by
# name, files that cannot hold a comment and third_party/ are not asked.
# CTest runs it (licence_check_refuses_unmarked).
#
#   tests/scripts/licence_lines.sh SOURCE_DIR
set -euo pipefail

check=$(cd "$1" && pwd)/scripts/check-licence.sh
tree=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-licence.XXXXXX")
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/core" "$tree/scripts" "$tree/web/page" "$tree/third_party/lib" "$tree/data"
printf '// SPDX-License-Identifier: MIT\n#pragma once\n' > "$tree/core/marked.h"
printf '#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\ntrue\n' > "$tree/scripts/marked.sh"
printf '<!doctype html>\n<!-- SPDX-License-Identifier: MIT -->\n<html></html>\n' > "$tree/web/page/index.html"
printf '{"name": "x"}\n' > "$tree/web/page/manifest.webmanifest"
printf 'int notOurs;\n' > "$tree/third_party/lib/code.c"

failures=0
expect() {
  local expected=$1 file=$2 status=0 output
  output=$("$check" "$tree" 2>&1) || status=$?
  if [[ $expected == passes ]] && ((status != 0)); then
    echo "FAIL: refused a tree whose files all say their licence:"
    echo "$output"
    failures=$((failures + 1))
  elif [[ $expected == refused ]] && { ((status == 0)) || [[ $output != *"$file:"* ]]; }; then
    echo "FAIL: let $file pass without its licence line"
    failures=$((failures + 1))
  else
    echo "ok: $expected${file:+: $file}"
  fi
}

expect passes ""
# Unmarked files of several kinds, one at a time; the licence line too late also counts as missing.
for unmarked in core/new_file.cpp scripts/new.sh web/page/new.css CMakeLists.txt data/tolvane.1; do
  printf 'line\nline\nline\n// SPDX-License-Identifier: MIT\n' > "$tree/$unmarked"
  expect refused "$unmarked"
  rm "$tree/$unmarked"
done
expect passes ""
((failures == 0)) || { echo "licence_lines: $failures cases failed"; exit 1; }
echo "licence_lines: marked files pass, every unmarked one is refused"
