#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Whole-process benchmarks of the PDF output, start-up build included:
#   headline   100 sheets × 30 problems with answers to one PDF file (category 13)
#   one sheet  one sheet of 10 problems to a PDF file
#   queue      one sheet as a job to the CUPS queue in TOLVANE_TEST_PRINTER,
#              from start until CUPS has accepted the job (skipped without it)
# Reports the median wall time, bytes a page and peak memory, and the
# instructions of one run (seed 5) counted by callgrind when valgrind is
# installed; then, with bench_pdf built, the bytes a page of the same sheets
# without the tags and reading texts, and the tags' share.
#   bench/pdf_run.sh [build-folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
binary="$build/app/tolvane"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out}

# median_wall NAME ARGS...: runs the command $runs times; sets wall (median s) and peak (KB).
median_wall() {
  local times=() seconds kb
  peak=0
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f "%e %M" -o "$out/time" "$binary" "$@" --seed "$i" > /dev/null
    read -r seconds kb < "$out/time"
    times+=("$seconds")
    ((kb > peak)) && peak=$kb
  done
  wall=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
}

# instructions ARGS...: instructions of one run, or "n/a" without valgrind.
instructions() {
  if ! command -v valgrind > /dev/null; then
    echo "n/a"
    return
  fi
  valgrind --tool=callgrind --callgrind-out-file="$out/callgrind" "$binary" "$@" --seed 5 2>&1 > /dev/null |
    awk '/Collected/ {printf "%.0fM", $4 / 1e6}'
}

headline=(--category 13 --sheets 100 --per-sheet 30 --pdf "$out/sheets.pdf")
median_wall "${headline[@]}"
pages=$(pdfinfo "$out/sheets.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$out/sheets.pdf")
echo "headline: median wall ${wall} s over ${runs} runs; ${pages} pages, $((bytes / pages)) bytes a page;" \
  "peak RSS ${peak} KB; $(instructions "${headline[@]}") instructions"

one=(--category 13 --pdf "$out/one.pdf")
median_wall "${one[@]}"
echo "one sheet: median wall ${wall} s; $(stat -c %s "$out/one.pdf") bytes; peak RSS ${peak} KB;" \
  "$(instructions "${one[@]}") instructions"

if [[ -x $build/bench/bench_pdf ]]; then
  "$build/bench/bench_pdf" --benchmark_filter='sheets:100' --benchmark_format=csv 2> /dev/null |
    awk -F, '/tagged:1/ {tagged = $NF} /tagged:0/ {plain = $NF}
      END {printf "headline sheets, seed 5: %.0f bytes a page tagged, %.0f without the tags (tags %.0f %%)\n",
        tagged, plain, 100 * (tagged - plain) / tagged}'
fi

if [[ -n ${TOLVANE_TEST_PRINTER:-} ]]; then
  queue=(--category 13 --printer "$TOLVANE_TEST_PRINTER")
  median_wall "${queue[@]}"
  echo "queue job to $TOLVANE_TEST_PRINTER: median wall ${wall} s until accepted; peak RSS ${peak} KB;" \
    "$(instructions "${queue[@]}") instructions"
else
  echo "queue job: skipped (no TOLVANE_TEST_PRINTER; source scripts/cups-test-queue.sh --check)"
fi
