#!/usr/bin/env bash
# Whole-process benchmark: 100 sheets × 30 problems with answers to a PDF file,
# start-up build included. Reports the median wall time, the PDF size per page
# and the peak memory.   bench/pdf_run.sh [build-folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-11}
binary="$build/app/tolvane"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$out}
times=()
peak=0
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f "%e %M" -o "$out/time" "$binary" --category 13 --sheets 100 --per-sheet 30 --max-whole 50 \
    --seed "$i" --pdf "$out/sheets.pdf" > /dev/null
  read -r seconds kb < "$out/time"
  times+=("$seconds")
  (( kb > peak )) && peak=$kb
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
pages=$(pdfinfo "$out/sheets.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$out/sheets.pdf")
echo "median wall ${median} s over ${runs} runs; ${pages} pages, $((bytes / pages)) bytes a page; peak RSS ${peak} KB"
