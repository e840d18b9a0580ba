#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# End to end with both print options on: the real program in a real X server
# at 1920 × 1080, real clicks on 「印刷前にプレビュー」 and 「解答を別紙に」 and
# on a category button, a real CUPS queue. The preview must come up before
# anything prints; closing it prints nothing; its 印刷 button prints one job of
# two pages, the sheet and then its key marked 解答. Leaves e2e-preview.png (the
# screen with the preview), e2e-sheet.png and e2e-key.png (the printed pages)
# in the output folder. The program says nothing on standard error or output.
#
#   preview_and_key.sh TOLVANE_BINARY OUTPUT_DIR
#
# Needs TOLVANE_TEST_PRINTER and TOLVANE_CUPS_PDF_DIR (scripts/cups-test-queue.sh).
set -euo pipefail
# A command substitution that fails fails the assignment it is in.
shopt -s inherit_errexit

binary=$1
out=$2
mkdir -p "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -n ${TOLVANE_TEST_PRINTER:-} && -d ${TOLVANE_CUPS_PDF_DIR:-} ]] ||
  fail "no CUPS test queue: TOLVANE_TEST_PRINTER/TOLVANE_CUPS_PDF_DIR unset (scripts/cups-test-queue.sh)"
for tool in Xvfb xdotool import pdfinfo pdftotext pdftoppm pdfimages ipptool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

# shellcheck source=tests/e2e/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"
work=$(mktemp -d)
# The program keeps its settings here: every run starts as the very first.
export XDG_CONFIG_HOME=$work/config
app=
x_server_pid=
trap 'stop_program_and_x_server; rm -rf "$work"' EXIT

# Inside an X server of our own from here on.
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
# The system's default printer, as CUPS reads it for this process.
export PRINTER=$TOLVANE_TEST_PRINTER LPDEST=$TOLVANE_TEST_PRINTER

# The main window's layout units at 1920 × 1080, in client coordinates.
readonly U=70 Q=283
readonly category=真分数繰り上がりあり
readonly preview_title="印刷プレビュー — $category"

# Other tests print on the same queue at the same time: this run's jobs are
# those CUPS took after it started, titled with the category (the title the
# program gives its jobs). Get-Jobs lists every job's id; the title of a
# finished job comes only with Get-Job-Attributes.
cat >"$work/get-jobs.test" <<'EOF'
{
  NAME "The ids of the queue's jobs"
  OPERATION Get-Jobs
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword which-jobs all
  ATTR keyword requested-attributes job-id
  STATUS successful-ok
  DISPLAY job-id
}
EOF
cat >"$work/get-job.test" <<'EOF'
{
  NAME "A job's state and title"
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri job-uri $uri
  ATTR name requesting-user-name $user
  ATTR keyword requested-attributes job-state,job-name
  STATUS successful-ok
  DISPLAY job-state
  DISPLAY job-name
}
EOF
# The ids of the queue's jobs, finished ones included, one a line.
job_ids() {
  local listed
  listed=$(ipptool -c "ipp://localhost/printers/$TOLVANE_TEST_PRINTER" "$work/get-jobs.test") ||
    fail "cannot list the jobs of $TOLVANE_TEST_PRINTER: $listed"
  tail -n +2 <<<"$listed"
}
last_job=$(job_ids | awk '$1 > last {last = $1} END {print last + 0}')
# This run's jobs, an "id state" line each.
our_jobs() {
  local ids id described state_and_title
  ids=$(job_ids)
  for id in $ids; do
    ((id > last_job)) || continue
    described=$(ipptool -c "ipp://localhost/jobs/$id" "$work/get-job.test") || fail "cannot read job $id: $described"
    state_and_title=$(tail -n +2 <<<"$described")  # under a header line
    if [[ ${state_and_title#*,} == "$category" ]]; then echo "$id ${state_and_title%%,*}"; fi
  done
}
program_ended() { ! kill -0 "$app" 2>/dev/null; }

# Fails when anything got printed or is on its way, after giving a job that
# was sent time to reach CUPS.
nothing_printed() {
  sleep 2
  local jobs
  jobs=$(our_jobs)
  [[ -z $jobs ]] || fail "printed $1: job (id, state) $jobs"
}

# The visible preview dialog, once it is there (up to 30 s); prints its window id.
wait_for_preview() {
  local found jobs
  for _ in $(seq 1 300); do
    found=$(xdotool search --onlyvisible --name '印刷プレビュー' 2>/dev/null || true)
    if [[ -n $found ]]; then
      [[ $(wc -l <<<"$found") == 1 ]] || fail "more than one preview window: $found"
      echo "$found"
      return
    fi
    program_ended && fail "the program ended instead of showing the preview: $(cat "$log")"
    jobs=$(our_jobs)
    [[ -z $jobs ]] || fail "printed without a preview (was 印刷前にプレビュー checked?): job (id, state) $jobs"
    sleep 0.1
  done
  fail "no preview dialog within 30 s of the click"
}

# Waits up to 10 s for the preview dialog to go.
wait_until_preview_closed() {
  for _ in $(seq 1 100); do
    [[ -z $(xdotool search --onlyvisible --name '印刷プレビュー' 2>/dev/null || true) ]] && return
    sleep 0.1
  done
  fail "the preview dialog is still open 10 s after $1"
}

# A real key press in the preview: the dialog gets the input focus and the key
# goes through XTEST (a key sent to the window itself would be released on a
# window that is gone once the press closed the dialog).
press_in_preview() { xdotool windowfocus --sync "$1" key "$2"; }

# 真分数繰り上がりあり (different denominators): column 0, row 8 of the layout,
# at (20, 8U + 10), 253 × 50 in the window's client area.
click_category() { xdotool mousemove --window "$window" $((20 + 253 / 2)) $((8 * U + 10 + 50 / 2)) click 1; }

log=$out/e2e-preview-and-key-program.log
# Ready: the main window has grown to its laid-out size (1152 + 20 wide at 1920).
start_program_window 1920x1080 "$work" 1172 "$log" env -u XDG_RUNTIME_DIR "$binary" || fail "$problem"
sleep 0.5

# The two check boxes in the band under the category frames, each clicked on
# its tick box at the left end: 印刷前にプレビュー at (20, 11U + 10) and
# 解答を別紙に at (2Q + 20, 11U + 10), each U - 20 high.
options_top=$((11 * U + 10))
options_middle=$((options_top + (U - 20) / 2))
xdotool mousemove --window "$window" $((20 + 15)) "$options_middle" click 1
xdotool mousemove --window "$window" $((2 * Q + 20 + 15)) "$options_middle" click 1

# First the preview is closed with Escape: nothing prints.
click_category
dialog=$(wait_for_preview)
[[ $(xdotool getwindowname "$dialog") == "$preview_title" ]] ||
  fail "the preview is titled \"$(xdotool getwindowname "$dialog")\", not \"$preview_title\""
read -r width height < <(xdotool getwindowgeometry "$dialog" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
((width >= 960 && width <= 1920 && height >= 540 && height <= 1080)) ||
  fail "the preview is ${width}x${height}: too small to read a page, or larger than the 1920x1080 screen"
nothing_printed "while the preview was open"
sleep 1  # the pages are drawn by now
import -window root "$out/e2e-preview.png"
press_in_preview "$dialog" Escape
wait_until_preview_closed "Escape"
nothing_printed "after the preview was closed"
program_ended && fail "the program ended after the preview was closed: $(cat "$log")"

# Then 印刷, the default button, taken with Return: one job, the sheet and its key.
click_category
dialog=$(wait_for_preview)
nothing_printed "while the preview was open again"
press_in_preview "$dialog" Return
wait_until_preview_closed "Return"

# The job is done once CUPS calls it completed: cups-pdf has written its PDF.
jobs=
for _ in $(seq 1 600); do
  jobs=$(our_jobs)
  [[ -n $jobs && $jobs != *pending* && $jobs != *processing* && $jobs != *held* ]] && break
  sleep 0.1
done
[[ -n $jobs ]] || fail "no job reached CUPS within 60 s of 印刷"
sleep 2  # a second job would have reached CUPS by now
jobs=$(our_jobs)
[[ -n $jobs && $(wc -l <<<"$jobs") == 1 ]] || fail "expected one job for one sheet with its key, got (id, state): $jobs"
read -r job state <<<"$jobs"
[[ $state == completed ]] || fail "job $job ended $state"
pdf=$(find "$TOLVANE_CUPS_PDF_DIR" -maxdepth 1 -name "*-job_$job.pdf")
[[ -n $pdf ]] || fail "job $job completed without a PDF in $TOLVANE_CUPS_PDF_DIR"

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[[ $pages == 2 ]] || fail "expected two pages, the sheet and its key, got $pages"
sheet_text=$(pdftotext -f 1 -l 1 "$pdf" -)
key_text=$(pdftotext -f 2 -l 2 "$pdf" -)
[[ $key_text == *"解答"* ]] || fail "the key page has no mark 解答: $key_text"
[[ $sheet_text != *"解答"* ]] || fail "the sheet is marked 解答: $sheet_text"
# The answer strip is on the key only: (10) reads once more there than on the
# sheet (whether the problem's own label (10) reads as text depends on the
# queue's filters, which redraw the pages), and the key has more text.
key_tens=$({ grep -o '(10)' <<< "$key_text" || true; } | wc -l)
sheet_tens=$({ grep -o '(10)' <<< "$sheet_text" || true; } | wc -l)
((key_tens == sheet_tens + 1)) || fail "the key page has no answer strip, or the sheet has one: $key_text / $sheet_text"
((${#key_text} > ${#sheet_text})) ||
  fail "the key page (${#key_text} characters) has no more text than the sheet (${#sheet_text}): $key_text"
for page in 1 2; do
  # The digits are pictures drawn by the glyphs of a Type 3 font; the key page has no other picture.
  (($(pdfimages -f "$page" -l "$page" -list "$pdf" | tail -n +3 | wc -l) > 0)) ||
    pdffonts -f "$page" -l "$page" "$pdf" | grep -q "Type 3" || fail "page $page has no pictures"
done
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$pdf" "$out/e2e-sheet"
pdftoppm -r 80 -png -f 2 -l 2 -singlefile "$pdf" "$out/e2e-key"

program_ended && fail "the program ended after printing: $(cat "$log")"
[[ ! -s $log ]] || fail "the program wrote to standard error or output: $(cat "$log")"
echo "printed $pdf; screenshots in $out"
