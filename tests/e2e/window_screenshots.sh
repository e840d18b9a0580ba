#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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

app=
x_server_pid=
work=$(mktemp -d)
# The program keeps its settings here: every run starts as the very first.
export XDG_CONFIG_HOME=$work/config
trap 'stop_program_and_x_server; rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=xcb
for size in "${sizes[@]}"; do
  [[ $size =~ ^[0-9]+x[0-9]+$ ]] || fail "not a screen size: $size"
  # Ready: the window has grown to its laid-out width, 60 % of the screen's plus 20.
  start_program_window "$size" "$work" $((${size%x*} * 60 / 100 + 20)) "$out/window-$size.log" "$binary" ||
    fail "$problem"
  sleep 0.5
  import -window root "$out/window-$size.png"
  stop_program_and_x_server
done
echo "screenshots in $out"
