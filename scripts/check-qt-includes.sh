#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when Qt reaches the engine. Qt is allowed in qt/, forms/, tests/,
# bench/, the window's program (app/window_main.cpp and the display check it
# starts with) and the pictures' build tool (pictures/bake_pictures.cpp and
# the SVG rendering it shares with qt/, pictures/svg_rendering.*).
# Everywhere else it finds
#   - includes of Qt headers (<QString>, <QtCore/qglobal.h>), of uic's and
#     moc's output, and of our own Qt folders' headers ("qt/…", <forms/…>,
#     "../qt/…": any spelling with a qt/ or forms/ part);
#   - in the engine folders' CMakeLists.txt, links of Qt (Qt6::…) or of our
#     Qt libraries (tolvane_qt, tolvane_forms), and qt_… commands, for any
#     target but the window's program and the pictures' build tool.
# Prints each place as FILE:LINE: TEXT. CTest runs it (qt_stays_out_of_engine).
#
#   scripts/check-qt-includes.sh [SOURCE_DIR]      (default: this checkout)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
# shellcheck source=scripts/lib/source-files.sh
source "$here/lib/source-files.sh"

qt_files_allowed='^(qt|forms|tests|bench)/|^app/(window_main\.cpp|display_check\.(h|cpp))$|^pictures/(bake_pictures\.cpp|svg_rendering\.(h|cpp))$'
qt_targets_allowed='tolvane-window|tolvane_bake_pictures|tolvane_picture_svg'
engine_folders=(core canvas sheet run pictures pdf output app)

found=0
report() {
  printf '%s\n' "$@"
  found=$((found + $#))
}

cd "$root"
mapfile -t checked < <(source_files "$root" | grep -Ev "$qt_files_allowed" || true)
if ((${#checked[@]})); then
  mapfile -t includes < <(
    grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q[^>]*>|["<]([^">]*/)?(qt|forms)/[^">]*[">]|"([^"]*/)?(ui|moc)_[^"]*"|"[^"]*\.moc")' \
      "${checked[@]}" || true
  )
  ((${#includes[@]} == 0)) || report "${includes[@]}"
fi

# CMake commands one a line ("LINE<TAB>command(args…)"), comments dropped.
cmake_commands() {
  awk '
    { sub(/#.*/, "") }
    depth == 0 { text = ""; start = NR }
    {
      text = text " " $0
      depth += gsub(/\(/, "(") - gsub(/\)/, ")")
      if (depth <= 0) {
        gsub(/[[:space:]]+/, " ", text); sub(/^ /, "", text)
        if (text != "") print start "\t" text
        depth = 0
      }
    }' "$1"
}

for folder in "${engine_folders[@]}"; do
  lists=$folder/CMakeLists.txt
  [[ -f $lists ]] || continue
  while IFS=$'\t' read -r line command; do
    target=$(sed -E 's/^[A-Za-z0-9_]+ ?\( ?([^ )]*).*/\1/' <<< "$command")
    [[ $target =~ ^($qt_targets_allowed)$ ]] && continue
    if [[ $command =~ ^target_link_libraries ]] &&
      grep -qE '[( ](Qt[0-9]*::[A-Za-z]+|tolvane_qt|tolvane_forms)( |\)|$)' <<< "$command"; then
      report "$lists:$line: $command"
    elif [[ $command =~ ^qt[0-9]*_ ]]; then
      report "$lists:$line: $command"
    fi
  done < <(cmake_commands "$lists")
done

if ((found)); then
  echo "check-qt-includes: $found places bring Qt into the engine (Qt is for qt/, forms/, the window's program and the pictures' build tool)"
  exit 1
fi
echo "check-qt-includes: the engine is free of Qt"
