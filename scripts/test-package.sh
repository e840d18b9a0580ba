#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this checkout, checks it with lintian (no
# error or warning, no missing hardening), installs it with apt-get, runs
# the installed program as a user with an empty home, checks that tolvane
# itself loads no Qt library (only the window's program does), then removes
# the package and checks that nothing of it is left. Needs root; scripts/test.sh
# runs it in CI (CI=true) or when TOLVANE_TEST_PACKAGE=1.
#
#   scripts/test-package.sh [BUILD_DIR]      (default: build-package/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${1:-$root/build-package}
fail() { echo "test-package: FAIL: $*" >&2; exit 1; }
step() { echo "test-package: $*"; }

[[ $(id -u) -eq 0 ]] || fail "needs root to install and remove the package"
if dpkg-query -W -f='${db:Status-Status}' tolvane 2>/dev/null | grep -qx installed; then
  fail "a tolvane package is installed already; this test would remove it"
fi

step "building the package in $build_dir"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTOLVANE_BENCHMARKS=OFF -DTOLVANE_WEB=OFF --log-level=WARNING
cmake --build "$build_dir" --parallel "$(nproc)"
rm -f "$build_dir"/tolvane_*.deb
(cd "$build_dir" && cpack -G DEB > cpack.log) || { cat "$build_dir/cpack.log" >&2; fail "cpack"; }
debs=("$build_dir"/tolvane_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one tolvane_*.deb in $build_dir"
deb=${debs[0]}
dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt: $(dpkg-deb -f "$deb" Depends)"

step "lintian -I $(basename "$deb")"
command -v lintian > /dev/null || fail "no lintian (scripts/install-deps.sh installs it)"
lintian_tags=$(lintian -I --fail-on none --tag-display-limit 0 "$deb" 2> "$build_dir/lintian.log") ||
  { cat "$build_dir/lintian.log" >&2; fail "lintian did not run"; }
[[ -z $lintian_tags ]] || sed 's/^/  /' <<< "$lintian_tags"
! grep -qE '^[EW]: ' <<< "$lintian_tags" || fail "lintian finds errors or warnings"
# Informational, but the release build must have them: checked functions and bind-now.
! grep -qE 'hardening-no-(fortify-functions|bindnow|relro)' <<< "$lintian_tags" ||
  fail "the programs are built without the hardening flags"
# What data/tolvane.lintian-overrides says of the checked functions: each program calls some.
rm -rf "$build_dir/unpacked"
dpkg-deb -x "$deb" "$build_dir/unpacked"
for program in usr/bin/tolvane usr/libexec/tolvane/tolvane-window; do
  imported=$(nm -D --undefined-only "$build_dir/unpacked/$program") || fail "nm $program"
  grep -qE ' __[a-z0-9_]+_chk@' <<< "$imported" || fail "$program calls no checked function (_FORTIFY_SOURCE)"
done
rm -rf "$build_dir/unpacked"

step "installing $(basename "$deb")"
removed=0
remove() {
  ((removed)) && return
  removed=1
  DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y tolvane > /dev/null 2>&1 || true
}
trap remove EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" > "$build_dir/apt-install.log" 2>&1 ||
  { tail -30 "$build_dir/apt-install.log" >&2; fail "apt-get install"; }
mapfile -t files < <(dpkg -L tolvane | while read -r path; do [[ -f $path ]] && echo "$path"; done)

step "checking what it installed"
[[ $(command -v tolvane) == /usr/bin/tolvane ]] || fail "tolvane is not on the PATH as /usr/bin/tolvane"
version=$(/usr/bin/tolvane --version) || fail "tolvane --version"
[[ $version == "tolvane $(dpkg-deb -f "$deb" Version)" ]] || fail "--version says '$version'"
desktop=/usr/share/applications/org.tolvane.Tolvane.desktop
desktop-file-validate "$desktop" || fail "desktop entry"
grep -q '^Name\[ja\]=' "$desktop" || fail "no Japanese name in the desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/org.tolvane.Tolvane.metainfo.xml > /dev/null ||
  fail "AppStream metadata"
for icon in scalable/apps/org.tolvane.Tolvane.svg 48x48/apps/org.tolvane.Tolvane.png 256x256/apps/org.tolvane.Tolvane.png; do
  [[ -f /usr/share/icons/hicolor/$icon ]] || fail "no icon $icon"
done
[[ -f /usr/share/man/man1/tolvane.1.gz ]] || fail "no man page"
grep -q '^License: Expat' /usr/share/doc/tolvane/copyright || fail "no Expat licence in the copyright file"
zcat /usr/share/doc/tolvane/changelog.gz | head -n 1 | grep -qF "tolvane ($(dpkg-deb -f "$deb" Version))" ||
  fail "the changelog does not begin with this version"
zcat /usr/share/man/man1/tolvane.1.gz | grep -q 'category' || fail "the man page does not describe --category"

step "printing a sheet as a user with an empty home"
home=$(mktemp -d)
chown nobody "$home"
setpriv --reuid=nobody --regid=nogroup --clear-groups \
  env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 /usr/bin/tolvane --category 13 --pdf "$home/sheet.pdf" ||
  fail "the installed program did not print"
[[ $(pdfinfo "$home/sheet.pdf" | awk '/^Pages:/ {print $2}') == 1 ]] || fail "no one-page PDF"
pdffonts "$home/sheet.pdf" | grep -q 'CID TrueType' || fail "no embedded fonts"
rm -rf "$home"

step "checking that tolvane prints without Qt (only the window's program loads it)"
mapfile -t qt_libraries < <(ldd /usr/bin/tolvane | awk '$1 ~ /^libQt/ {print $1}')
((${#qt_libraries[@]} == 0)) || fail "/usr/bin/tolvane loads Qt: ${qt_libraries[*]}"

step "removing the package"
remove
dpkg-query -W -f='${db:Status-Status}' tolvane 2>/dev/null | grep -qx installed && fail "still installed"
for path in "${files[@]}"; do
  [[ ! -e $path ]] || fail "$path is left after removal"
done
step "package built, installed, used and removed: ${#files[@]} files"
