#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a file of ours does not say its licence: every file outside
# third_party/ carries "SPDX-License-Identifier: MIT" in its first three lines
# (after a #! line, an XML or HTML declaration or a man page's coding line), in
# its own comment form. Files that cannot hold a comment (JSON, images, the
# package's Debian copyright file and changelog) and the documents are covered
# by LICENSE alone. Prints each file without it.
# CTest runs it (sources_say_licence).
#
#   scripts/check-licence.sh [SOURCE_DIR]      (default: this checkout)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
# shellcheck source=scripts/lib/source-files.sh
source "$here/lib/source-files.sh"

no_comment='(\.(json|webmanifest|md|png|svg)|^LICENSE|^data/(copyright|changelog\.in))$'

cd "$root"
found=0
while IFS= read -r file; do
  head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' && continue
  echo "$file: no 'SPDX-License-Identifier: MIT' in its first lines"
  found=$((found + 1))
done < <(our_files "$root" | grep -Ev "$no_comment")

if ((found)); then
  echo "check-licence: $found files of ours do not say their licence (see LICENSE)"
  exit 1
fi
echo "check-licence: every file of ours says its licence"
