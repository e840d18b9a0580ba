#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The assembled site says what it ships and under which licences: licences.txt
# names a licence text for our code, the fonts, HarfBuzz, libdeflate and
# Emscripten, and each text it names is in the site, the right one.
# CTest runs it (web_site_licences).
#
#   tests/web/site_licences.sh SITE_DIR
set -euo pipefail

site=$1
fail() { echo "site_licences: FAIL: $*"; exit 1; }

[[ -s $site/licences.txt ]] || fail "no licences.txt in $site"
mapfile -t named < <(grep -oE '(licences|fonts)/[A-Za-z0-9._-]+\.txt' "$site/licences.txt" | sort -u)
((${#named[@]} == 6)) || fail "licences.txt names ${#named[@]} texts, not 6: ${named[*]}"
for text in "${named[@]}"; do
  [[ -s $site/$text ]] || fail "licences.txt names $text, which the site does not have"
done
# Each text is the licence it is named for.
while IFS='|' read -r text words; do
  grep -qF "$words" "$site/$text" || fail "$text does not say '$words'"
done << 'ROWS'
licences/tolvane-LICENSE.txt|Permission is hereby granted, free of charge
licences/harfbuzz-COPYING.txt|"Old MIT" license
licences/libdeflate-COPYING.txt|Permission is hereby granted, free of charge
licences/emscripten-copyright.txt|Upstream-Name: emscripten
fonts/fonts-morisawa-bizud-gothic-copyright.txt|SIL OPEN FONT LICENSE Version 1.1
fonts/fonts-morisawa-bizud-mincho-copyright.txt|SIL OPEN FONT LICENSE Version 1.1
ROWS
echo "site_licences: licences.txt and the ${#named[@]} texts it names are in the site"
