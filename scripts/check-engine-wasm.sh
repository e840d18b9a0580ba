#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compiles the engine for WebAssembly: every .cpp of core/, canvas/, sheet/,
# run/, pictures/ and pdf/ with em++ (Debian's emscripten, clang 14's libc++)
# and every header of those folders on its own, two files at a time, objects
# in a temporary folder. Fails when any file does not compile and names them.
# A compile check only: nothing is linked. pdf/ gets the system's HarfBuzz
# and libdeflate headers, which are plain C and compile under em++.
#
#   scripts/check-engine-wasm.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=scripts/lib/source-files.sh
source "$here/lib/source-files.sh"

engine_folders='core|canvas|sheet|run|pictures|pdf'
# The pictures' build tool and its SVG rendering run on the build machine with Qt: not engine code.
not_engine='^pictures/(bake_pictures\.cpp|svg_rendering\.(h|cpp))$'

command -v em++ > /dev/null || {
  echo "check-engine-wasm: em++ is not installed (scripts/install-deps.sh --checks installs emscripten)" >&2
  exit 2
}
# Debian's emscripten finds its JavaScript modules there with any Node.js.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What the build writes or finds elsewhere: core/version.h from its template,
# and the third-party headers pdf/ uses, each alone (not all of /usr/include,
# whose C library headers are not emscripten's).
mkdir -p "$work/include/core" "$work/logs" "$work/objects"
version=$(sed -nE 's/^project\([^)]* VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")
sed "s/@PROJECT_VERSION@/$version/g" "$root/core/version.h.in" > "$work/include/core/version.h"
for header in /usr/include/harfbuzz /usr/include/libdeflate.h; do
  if [[ -e $header ]]; then
    ln -s "$header" "$work/include/"
  else
    echo "check-engine-wasm: $header is missing (libharfbuzz-dev, libdeflate-dev)" >&2
  fi
done

cd "$root"
mapfile -t files < <(source_files "$root" | grep -E "^($engine_folders)/" | grep -Ev "$not_engine" || true)
((${#files[@]})) || { echo "check-engine-wasm: no engine files found" >&2; exit 2; }
echo "check-engine-wasm: ${#files[@]} files with $(em++ --version | head -n 1 | sed -E 's/.*\) ([0-9.]+).*/em++ \1/')"

export work root
# One log a file, then its status: "ok" or "failed".
compile() {
  local file=$1 log
  log=$work/logs/$(tr / _ <<< "$file")
  local flags=(-std=c++20 -fexceptions -Wall -Wextra -I"$root" -I"$work/include" -I"$work/include/harfbuzz")
  if [[ $file == *.h ]]; then
    flags+=(-x c++ -fsyntax-only -Wno-pragma-once-outside-header)
  else
    flags+=(-c -o "$work/objects/$(tr / _ <<< "$file").o")
  fi
  if em++ "${flags[@]}" "$file" > "$log" 2>&1; then
    echo ok > "$log.status"
  else
    echo failed > "$log.status"
  fi
}
export -f compile
# shellcheck disable=SC2016 # expanded by bash -c
printf '%s\n' "${files[@]}" | xargs -d '\n' -P 2 -I{} bash -c 'compile "$1"' _ {}

failed=()
for file in "${files[@]}"; do
  log=$work/logs/$(tr / _ <<< "$file")
  if [[ $(cat "$log.status") != ok ]]; then
    failed+=("$file")
    echo "---- $file"
    grep -E ': (error|fatal error):' "$log" | grep -v '^em++: ' | sed "s|^$root/||" | head -n 5
  elif [[ -s $log ]]; then
    echo "---- $file (compiles, with warnings)"
    cat "$log"
  fi
done

if ((${#failed[@]})); then
  echo "check-engine-wasm: ${#failed[@]} of ${#files[@]} files do not compile with em++:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "check-engine-wasm: all ${#files[@]} files compile with em++"
