#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's cost when nobody uses it: the real program in an X server at
# 1920 × 1080, left alone once its main window is ready. Reports the CPU time
# (user + system, from /proc/PID/stat) and the context switches of all its
# threads over the idle period; the target is below 0.05 s of CPU in 10 s.
#
#   bench/idle_cpu.sh [build-folder] [seconds]
#
# Exits 1 when the window never becomes ready, 3 when the CPU time is above
# the target.
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
binary=$(realpath "$build/app/tolvane")
target_seconds=0.05

fail() { echo "idle_cpu: $*" >&2; exit 1; }

for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done
[[ -x $binary ]] || fail "$binary is not built (scripts/build.sh default)"

if [[ -z ${TOLVANE_IDLE_INNER:-} ]]; then
  export TOLVANE_IDLE_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$seconds"
fi

# Inside the X server from here on.
export QT_QPA_PLATFORM=xcb
log=$(mktemp)
"$binary" >"$log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true; rm -f "$log"' EXIT

# Ready: the main window has grown to its laid-out size (1152 + 20 wide at 1920),
# as tests/e2e/click_and_print.sh waits for it.
window=
for _ in $(seq 1 200); do
  for candidate in $(xdotool search --onlyvisible --name '^Tolvane' 2>/dev/null); do
    [[ $(xdotool getwindowgeometry "$candidate" 2>/dev/null) == *"Geometry: 1172x"* ]] && window=$candidate
  done
  [[ -n $window ]] && break
  kill -0 "$app" 2>/dev/null || fail "the program ended early: $(cat "$log")"
  sleep 0.05
done
[[ -n $window ]] || fail "the main window never became ready"
# Whatever follows the reveal (the hint window, the first paints) settles first.
sleep 2

# cpu_ticks: utime + stime of the process, in clock ticks. The fields are
# counted after the command name's closing parenthesis, which may hide spaces.
cpu_ticks() {
  local stat rest
  stat=$(<"/proc/$app/stat")
  rest=${stat##*) }
  awk '{print $12 + $13}' <<<"$rest"
}

# switches: voluntary and involuntary context switches of all threads, a
# count of the times the program woke up.
switches() {
  cat /proc/"$app"/task/*/status | awk '/ctxt_switches/ {sum += $2} END {print sum}'
}

ticks_per_second=$(getconf CLK_TCK)
cpu_before=$(cpu_ticks)
switches_before=$(switches)
sleep "$seconds"
kill -0 "$app" 2>/dev/null || fail "the program ended while idle: $(cat "$log")"
cpu_after=$(cpu_ticks)
switches_after=$(switches)

cpu=$(awk -v t=$((cpu_after - cpu_before)) -v hz="$ticks_per_second" 'BEGIN {printf "%.2f", t / hz}')
wakeups=$(((switches_after - switches_before) / seconds))
echo "idle ${seconds} s: CPU ${cpu} s (user + system), ${wakeups} context switches a second"
[[ -s $log ]] && echo "standard error and output of the program: $(cat "$log")"
if awk -v c="$cpu" -v s="$seconds" -v t="$target_seconds" 'BEGIN {exit !(c > t * s / 10)}'; then
  echo "above the target of ${target_seconds} s in 10 s" >&2
  exit 3
fi
