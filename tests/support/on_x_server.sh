#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a window test in an X server of its own, Qt drawing through X: what the
# test grabs from the screen and clicks with the pointer is what X shows.
#
#   on_x_server.sh WxH TEST_BINARY [ARGUMENTS...]
set -euo pipefail

size=$1
shift
# shellcheck source=tests/e2e/x_server.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_server.sh"

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
app=
x_server_pid=
work=$(mktemp -d)
trap 'stop_program_and_x_server; rm -rf "$work"' EXIT
start_x_server "$size" "$work" || { echo "FAIL: $problem" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
"$@"
