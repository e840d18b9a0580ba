#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures and builds one build folder from a preset in CMakePresets.json.
#
#   scripts/build.sh PRESET [BUILD_DIR] [-- CMAKE_OPTION...] [--target TARGET...]
#
# PRESET is "default" (build/) or "asan" (build-asan/); BUILD_DIR puts the
# same configuration in another folder. Options after "--" go to the
# configure step, e.g. -DCMAKE_BUILD_TYPE=Release.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if (($# < 1)); then
  sed -n '3,9s/^# \{0,1\}//p' "${BASH_SOURCE[0]}" >&2
  exit 2
fi
preset=$1
shift
build_dir=
if (($#)) && [[ $1 != -* ]]; then
  build_dir=$1
  shift
fi
[[ -n $build_dir ]] || case $preset in
  default) build_dir=$root/build ;;
  asan) build_dir=$root/build-asan ;;
  *) echo "build.sh: unknown preset '$preset' (default or asan)" >&2; exit 2 ;;
esac
[[ $build_dir == /* ]] || build_dir=$PWD/$build_dir

configure_options=()
targets=()
while (($#)); do
  case $1 in
    --) shift
        while (($#)) && [[ $1 != --target ]]; do configure_options+=("$1"); shift; done ;;
    --target) targets+=(--target "$2"); shift 2 ;;
    *) configure_options+=("$1"); shift ;;
  esac
done

# A folder configured earlier with another generator cannot switch to the
# preset's Ninja in place; its cache is dropped and the folder configured anew.
cache=$build_dir/CMakeCache.txt
if [[ -f $cache ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "build.sh: $build_dir was configured with another generator; configuring it anew"
  rm -rf "$cache" "$build_dir/CMakeFiles"
fi

jobs=$(nproc)
cd "$root"
cmake --preset "$preset" -B "$build_dir" "${configure_options[@]}" --log-level=WARNING
cmake --build "$build_dir" --parallel "$jobs" "${targets[@]}"
