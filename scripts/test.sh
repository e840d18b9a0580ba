#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test twice: in the normal
# build (build/) and under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer (build-asan/). Printing tests use a real CUPS
# queue that writes PDF files (scripts/cups-test-queue.sh). Between the two,
# the checks: clang-format, clang-tidy and the engine compiled with em++.
#
#   scripts/test.sh [CTEST_OPTION...]      e.g. scripts/test.sh -R banks
#
# TOLVANE_BUILD_DIR and TOLVANE_ASAN_BUILD_DIR choose other build folders.
# Exits non-zero when anything fails.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build_dir=${TOLVANE_BUILD_DIR:-$root/build}
asan_build_dir=${TOLVANE_ASAN_BUILD_DIR:-$root/build-asan}
ctest_options=(--output-on-failure --no-tests=error --timeout 900 "$@")

stage() { printf '\n==== %s ====\n' "$*"; }

stage "dependencies"
scripts/install-deps.sh --checks

# The environment every test sees.
export QT_QPA_PLATFORM=offscreen
# Qt's own event loop instead of GLib's keeps GLib out of the call stacks.
export QT_NO_GLIB=1
if [[ $(locale charmap 2>/dev/null) != UTF-8 ]]; then
  export LC_ALL=C.UTF-8
fi
if [[ -z ${XDG_RUNTIME_DIR:-} || ! -w ${XDG_RUNTIME_DIR:-/nonexistent} || ! -O ${XDG_RUNTIME_DIR:-/nonexistent} ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-runtime.XXXXXX")
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

stage "printer"
# shellcheck source=scripts/cups-test-queue.sh
if source scripts/cups-test-queue.sh --clean --check; then
  echo "printing tests use queue $TOLVANE_TEST_PRINTER, PDFs in $TOLVANE_CUPS_PDF_DIR"
else
  echo "WARNING: no CUPS test queue; TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR are unset and the printing tests will fail" >&2
fi

failed=()

stage "build ($build_dir)"
scripts/build.sh default "$build_dir"

stage "tests ($build_dir)"
ctest --test-dir "$build_dir" "${ctest_options[@]}" || failed+=("tests")

stage "format (clang-format)"
scripts/check-format.sh || failed+=("format")

stage "clang-tidy ($build_dir)"
scripts/tidy.sh "$build_dir" || failed+=("clang-tidy")

stage "the engine compiled for WebAssembly (em++)"
scripts/check-engine-wasm.sh || failed+=("the engine under em++")

stage "sanitizer build ($asan_build_dir)"
scripts/build.sh asan "$asan_build_dir"

stage "tests under AddressSanitizer + UndefinedBehaviorSanitizer ($asan_build_dir)"
# Every finding ends the test process with a non-zero status. LeakSanitizer
# stays on; its suppressions name only third-party libraries. (No
# strict_string_checks: it makes strndup read past the bound, which turns
# libxkbcommon-x11's reads of unterminated names into false reports.)
detect_leaks=1
# LeakSanitizer stops the process's threads with ptrace; where a sandbox
# forbids that it dies with "LeakSanitizer has encountered a fatal error" in
# every test. A planted leak shows whether it works here; if not, leak
# checking is switched off with a warning and the other checks still run.
lsan_probe_dir=$(mktemp -d)
printf '#include <cstdlib>\nint main() { volatile void* p = std::malloc(7); p = nullptr; return 0; }\n' >"$lsan_probe_dir/leak.cpp"
if c++ -fsanitize=address -o "$lsan_probe_dir/leak" "$lsan_probe_dir/leak.cpp" 2>/dev/null; then
  probe_output=$(ASAN_OPTIONS=detect_leaks=1 "$lsan_probe_dir/leak" 2>&1 || true)
  if [[ $probe_output != *"ERROR: LeakSanitizer: detected memory leaks"* ]]; then
    detect_leaks=0
    echo "WARNING: LeakSanitizer does not work in this environment (ptrace not permitted?); leak checking is off for this run" >&2
  fi
fi
rm -rf "$lsan_probe_dir"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:exitcode=23:detect_leaks=$detect_leaks:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:print_summary=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=24:report_error_type=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
ctest --test-dir "$asan_build_dir" "${ctest_options[@]}" || failed+=("tests under the sanitizers")

# The Debian package, installed and removed again: only in CI (a machine of its
# own) or when asked for, since it installs into the system.
if [[ ${CI:-} == true || ${TOLVANE_TEST_PACKAGE:-} == 1 ]]; then
  stage "Debian package"
  scripts/test-package.sh || failed+=("the Debian package")
fi

stage "result"
if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "all tests passed, also under the sanitizers"
