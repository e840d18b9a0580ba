#!/usr/bin/env bash
# The real program's ready main window on screens of the sizes teachers use,
# each in an X server of its own: leaves window-<W>x<H>.png in the output folder.
#
#   window_screenshots.sh TOLVANE_BINARY OUTPUT_DIR [WxH...]
#
# Without sizes: 1024x768 1366x768 1920x1080 2560x1440.
set -euo pipefail

binary=$1
out=$2
shift 2
mkdir -p "$out"

fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/e2e/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_server.sh"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done
sizes=("$@")
((${#sizes[@]})) || sizes=(1024x768 1366x768 1920x1080 2560x1440)

server=
app=
work=$(mktemp -d)
# Ends the program and the X server this script started, if running.
stop() {
  local pid
  for pid in $app $server; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app=
  server=
}
trap 'stop; rm -rf "$work"' EXIT

# Runs the program on a screen of the size and takes the screenshot once its
# window is ready; says what went wrong in $problem otherwise.
shoot() {
  local size=$1 log="$out/window-$1.log" window='' candidate
  start_x_server "$size" "$work" || return 1
  server=$x_server_pid
  "$binary" >"$log" 2>&1 &
  app=$!
  # Ready: the window has grown to its laid-out width, 60 % of the screen's plus 20.
  local ready_width=$((${size%x*} * 60 / 100 + 20))
  for _ in $(seq 1 200); do
    for candidate in $(xdotool search --onlyvisible --name '^Tolvane' 2>/dev/null); do
      if [[ $(xdotool getwindowgeometry "$candidate" 2>/dev/null) == *"Geometry: ${ready_width}x"* ]]; then
        window=$candidate
      fi
    done
    [[ -n $window ]] && break
    kill -0 "$app" 2>/dev/null || { problem="the program ended early at $size: $(cat "$log")"; return 1; }
    sleep 0.05
  done
  [[ -n $window ]] || { problem="the main window never became ready at $size"; return 1; }
  sleep 0.5
  import -window root "$out/window-$size.png"
}

export QT_QPA_PLATFORM=xcb
for size in "${sizes[@]}"; do
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || fail "not a screen size: $size"
  # Another X server starting or stopping at the same moment can take the display
  # from under a new one; such a run is tried again.
  problem=
  for attempt in 1 2 3; do
    if shoot "$size"; then
      problem=
      stop
      break
    fi
    stop
    echo "attempt $attempt at $size: $problem" >&2
  done
  [[ -z $problem ]] || fail "$problem"
done
echo "screenshots in $out"
