#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end as a teacher would: the real program in a real X server at
# 1920 × 1080, a real click on a category button, a real CUPS queue. The PDF
# that CUPS writes is checked, and a screenshot of the ready window and a PNG
# of the printed page are left in the output folder. The program says nothing
# on standard error or output all along, even in a session without
# XDG_RUNTIME_DIR (as under su or a bare X server).
#
#   click_and_print.sh TOLVANE_BINARY OUTPUT_DIR
#
# Needs TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR (scripts/cups-test-queue.sh).
set -euo pipefail

binary=$1
out=$2
mkdir -p "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -n ${TOLVANE_TEST_PRINTER:-} && -d ${TOLVANE_CUPS_PDF_DIR:-} ]] ||
  fail "no CUPS test queue: TOLVANE_TEST_PRINTER/TOLVANE_CUPS_PDF_DIR unset (scripts/cups-test-queue.sh)"
for tool in Xvfb xdotool import pdfinfo pdftotext pdftoppm pdfimages lpstat; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

# shellcheck source=tests/e2e/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"
work=$(mktemp -d)
# The program keeps its settings here: every run starts as the very first.
export XDG_CONFIG_HOME=$work/config
app=
x_server_pid=
marker=
trap 'stop_program_and_x_server; rm -rf "$work" "$marker"' EXIT

# Inside the X server from here on.
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
# The system's default printer, as CUPS reads it for this process.
export PRINTER=$TOLVANE_TEST_PRINTER LPDEST=$TOLVANE_TEST_PRINTER

marker=$(mktemp)
# Ready: the main window has grown to its laid-out size (1152 + 20 wide at 1920).
start_program_window 1920x1080 "$work" 1172 "$out/e2e-program.log" env -u XDG_RUNTIME_DIR "$binary" ||
  fail "$problem"
sleep 0.5
import -window root "$out/e2e-ready-window.png"

# 真分数繰り上がりあり (different denominators): column 0, row 8 of the layout,
# at (20, 8U + 10) with U = 70, 253 × 50 in the window's client area.
xdotool mousemove --window "$window" $((20 + 253 / 2)) $((8 * 70 + 10 + 50 / 2)) click 1

pdf=
for _ in $(seq 1 600); do
  pdf=$(find "$TOLVANE_CUPS_PDF_DIR" -name '*.pdf' -newer "$marker" 2>/dev/null | head -n 1)
  if [[ -n $pdf ]] && [[ -z $(lpstat -o "$TOLVANE_TEST_PRINTER" 2>/dev/null) ]]; then break; fi
  pdf=
  sleep 0.1
done
[[ -n $pdf ]] || fail "no PDF from CUPS within 60 s of the click"

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[[ $pages == 1 ]] || fail "expected one page for one sheet, got $pages"
(( $(pdfimages -list "$pdf" | tail -n +3 | wc -l) > 0 )) || fail "the page has no pictures"
text=$(pdftotext "$pdf" -)
[[ $text == *"(10)"* ]] || fail "the answer strip is missing: $text"
pdftoppm -r 80 -png -singlefile "$pdf" "$out/e2e-printed-page"
xdotool getwindowfocus >/dev/null
kill -0 "$app" 2>/dev/null || fail "the program ended after printing: $(cat "$out/e2e-program.log")"
[[ ! -s $out/e2e-program.log ]] || fail "the program wrote to standard error or output: $(cat "$out/e2e-program.log")"
echo "printed $pdf; screenshots in $out"
