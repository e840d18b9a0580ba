#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web edition (the engine as WebAssembly and the page) and serves
# it on http://localhost:8080/ until Ctrl+C, with the headers the site's
# _headers file asks hosts to send (its Content-Security-Policy among them).
# Installs what is missing first (emscripten with it).
#
#   scripts/web.sh [PORT]        (default 8080)
#
# The site is build/web/site/: copy it to any static host. Offline use and
# installing the page need HTTPS there; on localhost plain HTTP is enough.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
port=${1:-8080}
[[ $port =~ ^[0-9]+$ ]] || { echo "web.sh: the port must be a number, not '$port'" >&2; exit 2; }

"$root/scripts/install-deps.sh" --web
"$root/scripts/build.sh" default --target tolvane_site
site=$root/build/web/site
echo "web.sh: serving $site on http://localhost:$port/ (Ctrl+C ends)"
exec python3 "$root/scripts/lib/serve_site.py" "$site" "$port"
