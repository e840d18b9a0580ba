#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs Tolvane. Without options it opens
# the program's window; with options it works as a command line, e.g.
#
#   scripts/run.sh --list-categories
#   scripts/run.sh --category 17 --pdf sheet.pdf
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TOLVANE_BUILD_DIR:-$root/build}
invoked_from=$PWD
cd "$root"

scripts/install-deps.sh
scripts/build.sh default "$build_dir" >&2

if [[ $(locale charmap 2>/dev/null) != UTF-8 ]]; then
  export LC_ALL=C.UTF-8
fi
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
  export XDG_RUNTIME_DIR=${TMPDIR:-/tmp}/runtime-$(id -un)
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

# The program prints through CUPS; the PDF test queue is there as a printer
# that always works.
# (Sourced from a function so that the script does not see run.sh's arguments.)
setup_printer() {
  # shellcheck source=scripts/cups-test-queue.sh
  source scripts/cups-test-queue.sh 2>/dev/null
}
if setup_printer; then
  if ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
    echo "run.sh: no default printer; the PDF printer $TOLVANE_TEST_PRINTER writes to $TOLVANE_CUPS_PDF_DIR" \
      "(pass --printer $TOLVANE_TEST_PRINTER, or make it the default with: lpadmin -d $TOLVANE_TEST_PRINTER)" >&2
  fi
  unset TOLVANE_TEST_PRINTER TOLVANE_CUPS_PDF_DIR
else
  echo "run.sh: the CUPS PDF printer could not be set up; printing needs another printer" >&2
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  if (($# == 0)); then
    echo "run.sh: no display for the window; start it under a virtual one with: xvfb-run -a scripts/run.sh" >&2
    exit 1
  fi
  export QT_QPA_PLATFORM=offscreen
fi

cd "$invoked_from"
exec "$build_dir/app/tolvane" "$@"
