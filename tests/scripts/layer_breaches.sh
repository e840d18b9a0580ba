#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The layer checks against planted uses: in a copy of the source tree, one row
# at a time, a line is added to a file and the check named in the row must
# refuse it (naming the file) or let it pass. CTest runs it (layer_breaches_refused).
#
#   tests/scripts/layer_breaches.sh SOURCE_DIR
set -euo pipefail

source_dir=$(cd "$1" && pwd)
copy=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-layers.XXXXXX")
trap 'rm -rf "$copy"' EXIT
# Our files only, not a git checkout: the checks walk the copy as an unpacked source tree.
# shellcheck source=scripts/lib/source-files.sh
source "$source_dir/scripts/lib/source-files.sh"
our_files "$source_dir" | (cd "$source_dir" && tar -cf - -T -) | tar -xf - -C "$copy"

layers=$source_dir/scripts/check-layers.py
qt=$source_dir/scripts/check-qt-includes.sh
# check | file | planted line (after the file's first line; CMake files: at the end) | refused or passes
# [| another file | its planted line]
rows=(
  "$layers|run/print_run.cpp|#include \"../pdf/pdf_printer.h\"|refused"
  "$layers|pdf/pdf_canvas.cpp|#include \"../qt/painter_canvas.h\"|refused"
  "$layers|sheet/sheet_geometry.cpp|#include <output/system_fonts.h>|refused"
  "$layers|pictures/CMakeLists.txt|target_link_libraries(tolvane_pictures PUBLIC tolvane_pdf)|refused"
  "$layers|run/recorded_run.cpp|#include \"pdf/pdf_document.h\"|refused"
  "$layers|core/categories.cpp|#include \"$copy/output/file_output.h\"|refused"
  "$layers|canvas/recording.cpp|#include \"../../$(basename "$copy")/sheet/sheet_settings.h\"|refused"
  "$layers|run/CMakeLists.txt|set(more tolvane_output)
target_link_libraries(tolvane_run PRIVATE \${more})|refused"
  "$layers|pdf/CMakeLists.txt|list(APPEND more \${PROJECT_SOURCE_DIR}/run/print_run.cpp)
add_library(tolvane_pdf_extra STATIC \${more})|refused"
  "$layers|sheet/CMakeLists.txt|target_sources(tolvane_sheet PRIVATE \${PROJECT_SOURCE_DIR}/output/system_fonts.cpp)|refused"
  "$layers|sheet/answer_drawing.cpp|#include \"system_fonts.h\"|refused|sheet/CMakeLists.txt|target_include_directories(tolvane_sheet PRIVATE ../output)"
  "$layers|extra/tool.cpp|#include \"core/categories.h\"|refused"
  "$qt|app/headless_run.cpp|#include \"../qt/painter_canvas.h\"|refused"
  "$qt|output/file_output.cpp|#include <forms/main_window.h>|refused"
  "$layers|run/print_run.cpp|#include \"../sheet/sheet_settings.h\"|passes"
  "$layers|pdf/pdf_canvas.cpp|#include \"../pictures/picture_raster.h\"|passes"
  "$layers|sheet/sheet_geometry.cpp|#include <canvas/canvas.h>|passes"
  "$layers|output/CMakeLists.txt|target_link_libraries(tolvane_output PRIVATE tolvane_pictures)|passes"
  "$layers|run/recorded_run.cpp|#include \"sheet/sheet_settings.h\"|passes"
  "$layers|sheet/CMakeLists.txt|target_sources(tolvane_sheet PRIVATE \${CMAKE_CURRENT_SOURCE_DIR}/reading_text.cpp)|passes"
  "$layers|qt/painter_canvas.cpp|#include \"output/system_fonts.h\"|passes"
  "$qt|forms/hint_window.cpp|#include \"../qt/painter_canvas.h\"|passes"
)

failures=0
# Adds LINE to FILE of the copy, keeping the file as it was in SAVED (empty for a new file).
plant() {
  local file=$1 line=$2 saved=$3
  if [[ -f $copy/$file ]]; then cp "$copy/$file" "$saved"; else : > "$saved"; fi
  mkdir -p "$(dirname "$copy/$file")"
  if [[ $file == *CMakeLists.txt ]]; then
    printf '%s\n' "$line" >> "$copy/$file"
  elif [[ -s $saved ]]; then
    { head -n 1 "$saved"; printf '%s\n' "$line"; tail -n +2 "$saved"; } > "$copy/$file"
  else
    printf '%s\n' "$line" > "$copy/$file"
  fi
}
restore() {
  local file=$1 saved=$2
  if [[ -s $saved ]]; then cp "$saved" "$copy/$file"; else rm -f "$copy/$file"; fi
  rm -f "$saved"
}

check_row() {
  local check=$1 file=$2 line=$3 expected=$4 file2=${5:-} line2=${6:-} saved saved2 status output
  saved=$(mktemp)
  plant "$file" "$line" "$saved"
  if [[ -n $file2 ]]; then
    saved2=$(mktemp)
    plant "$file2" "$line2" "$saved2"
  fi
  status=0
  output=$("$check" "$copy" 2>&1) || status=$?
  if [[ $expected == refused ]] && { ((status == 0)) || [[ $output != *"$file:"* ]]; }; then
    echo "FAIL: $(basename "$check") let this pass in $file: $line"
    failures=$((failures + 1))
  elif [[ $expected == passes ]] && ((status != 0)); then
    echo "FAIL: $(basename "$check") refused this in $file: $line"
    echo "$output"
    failures=$((failures + 1))
  else
    echo "ok: $expected: $file: ${line//$'\n'/ }"
  fi
  restore "$file" "$saved"
  [[ -z $file2 ]] || restore "$file2" "$saved2"
}

for check in "$layers" "$qt"; do
  "$check" "$copy" > /dev/null || { echo "FAIL: $(basename "$check") refuses the unchanged tree"; failures=$((failures + 1)); }
done
for row in "${rows[@]}"; do
  IFS='|' read -r -d '' check file line expected file2 line2 <<< "$row" || true
  line2=${line2%$'\n'}
  check_row "$check" "$file" "$line" "${expected%$'\n'}" "$file2" "$line2"
done
((failures == 0)) || { echo "layer_breaches: $failures rows failed"; exit 1; }
echo "layer_breaches: every planted breach refused, every allowed use passed (${#rows[@]} rows)"
