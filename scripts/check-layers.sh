#!/usr/bin/env bash
# Fails when a folder includes a header of a folder above it or beside it:
# includes go one way only, down the layers in docs/architecture.md. Prints
# each such include as FILE:LINE: TEXT. CTest runs it (layers_one_way).
#
#   scripts/check-layers.sh [SOURCE_DIR]      (default: this checkout)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
# shellcheck source=scripts/lib/source-files.sh
source "$here/lib/source-files.sh"

# Each folder and the folders it may include; tests/ and bench/ may include any.
declare -A below=(
  [core]=""
  [canvas]="core"
  [sheet]="core canvas"
  [run]="core canvas sheet"
  [pictures]="core canvas"
  [pdf]="core canvas pictures"
  [output]="core canvas sheet pictures pdf"
  [qt]="core canvas sheet run pictures pdf output"
  [forms]="core canvas sheet run pictures pdf output qt"
  [app]="core canvas sheet run pictures pdf output qt forms"
  [web]="core canvas sheet run pictures pdf"
)
# The web page's build tool finds the fonts it ships as the desktop finds them.
declare -A file_exceptions=([web/tools/font_subsets.cpp]="output")

cd "$root"
mapfile -t files < <(source_files "$root")
found=0
for file in "${files[@]}"; do
  folder=${file%%/*}
  [[ -v below[$folder] ]] || continue
  allowed=" $folder ${below[$folder]} ${file_exceptions[$file]:-} "
  while IFS= read -r hit; do
    included=$(sed -E 's/^[0-9]+:[^"]*"([^/"]+)\/.*/\1/' <<< "$hit")
    [[ -v below[$included] && $allowed != *" $included "* ]] || continue
    echo "$file:$hit"
    found=$((found + 1))
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$file" || true)
done

if ((found)); then
  echo "check-layers: $found includes go up or across the layers (see docs/architecture.md)"
  exit 1
fi
echo "check-layers: every include goes down the layers"
