#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages needed to build, run and test Tolvane.
# Quick when everything is present: apt is only touched for missing packages.
#
#   scripts/install-deps.sh [--checks|--web]   --checks: also the tools of the
#                                              checks and tests scripts/test.sh runs
#                                              --web: also emscripten, for the web edition
set -euo pipefail

with_checks=0
with_web=0
case ${1:-} in
  --checks) with_checks=1 ;;
  --web) with_web=1 ;;
  "") ;;
  *) echo "install-deps: unknown option '$1' (--checks, --web or nothing)" >&2; exit 2 ;;
esac

# Build tools, Qt 6 with the headers its CMake configuration looks for
# (WrapOpenGL wants libgl-dev, WrapVulkanHeaders libvulkan-dev), benchmarks.
build_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev
  libgl-dev libvulkan-dev libbenchmark-dev
  libharfbuzz-dev libdeflate-dev libfontconfig-dev libcups2-dev
)
# What the program needs at run time: platform plugins, SVG pictures, fonts.
runtime_packages=(
  qt6-qpa-plugins libqt6svg6 libxkbcommon-x11-0 qt6-translations-l10n
  fontconfig fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
)
# A real print path for the tests: CUPS with the cups-pdf backend.
printing_packages=(
  cups cups-client cups-bsd cups-filters ghostscript printer-driver-cups-pdf
)
# Tools used by the tests and by hand checks (PDF inspection, a virtual
# X display, screenshots, timing of whole commands, the layer check's Python,
# the package's lint).
tool_packages=(
  poppler-utils qpdf xvfb xauth xdotool x11-apps imagemagick
  desktop-file-utils appstream python3 lintian
)
optional_packages=(hyperfine)
# The checks: clang-tidy and clang-format (Debian's 14), and emscripten, whose
# em++ compiles the engine for WebAssembly.
check_packages=(clang-tidy clang-format emscripten)
# The web edition's browser tests: Debian's Chromium, and npm for the locked
# Playwright and axe-core (npm only where no npm is there: a Node.js from
# elsewhere brings its own, which Debian's package would conflict with).
check_packages+=(chromium)
if ! command -v npm >/dev/null; then
  check_packages+=(npm)
fi

as_root() {
  if [[ $(id -u) -eq 0 ]]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "install-deps: need root (or sudo) to run: $*" >&2
    return 1
  fi
}

# Prints those of the given packages that are not installed (one dpkg-query
# call for all of them keeps the common case fast).
not_installed() {
  local -A installed=()
  local pkg status
  while read -r pkg status; do
    [[ $status == installed ]] && installed[${pkg%%:*}]=1
  done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
  for pkg in "$@"; do
    [[ -n ${installed[$pkg]:-} ]] || echo "$pkg"
  done
}

# Newly installed fonts must be in the fontconfig cache before Qt looks for
# substitutes.
ensure_font_cache() {
  fc-list : family | grep -q "BIZ UD" || fc-cache -f >/dev/null
}

required=("${build_packages[@]}" "${runtime_packages[@]}" "${printing_packages[@]}" "${tool_packages[@]}")
if ((with_checks)); then
  required+=("${check_packages[@]}")
elif ((with_web)); then
  required+=(emscripten)
fi
mapfile -t missing < <(not_installed "${required[@]}")
mapfile -t missing_optional < <(not_installed "${optional_packages[@]}")

# An optional package that apt does not know is skipped instead of failing
# the whole install; a failed check is only tried again after a day.
optional_stamp=${XDG_CACHE_HOME:-$HOME/.cache}/tolvane/optional-packages-checked
if ((${#missing_optional[@]})) && ((${#missing[@]} == 0)) &&
  [[ -n $(find "$optional_stamp" -mmin -1440 2>/dev/null) ]]; then
  missing_optional=()
fi

# The npm packages of tests/web/package-lock.json, installed again when the lock changed.
install_npm_packages() {
  local root lock_stamp
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  lock_stamp=$root/tests/web/node_modules/.package-lock.json
  ((with_checks)) && command -v npm >/dev/null || return 0
  [[ ! -e $lock_stamp || $root/tests/web/package-lock.json -nt $lock_stamp ]] || return 0
  echo "install-deps: npm ci (tests/web/package-lock.json)"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null) ||
    echo "install-deps: npm ci failed; the browser tests will be skipped" >&2
}

if ((${#missing[@]} == 0 && ${#missing_optional[@]} == 0)); then
  ensure_font_cache
  install_npm_packages
  exit 0
fi

echo "install-deps: installing ${missing[*]} ${missing_optional[*]}"
log=$(mktemp -t tolvane-apt.XXXXXX)
trap 'rm -f "$log"' EXIT
# apt's progress goes to a log that is shown only when something fails.
quiet() {
  "$@" >>"$log" 2>&1 || {
    tail -n 60 "$log" >&2
    echo "install-deps: failed: $*" >&2
    return 1
  }
}
apt_install() {
  quiet as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}
quiet as_root apt-get update
if ((${#missing[@]})); then
  apt_install "${missing[@]}"
fi
for pkg in "${missing_optional[@]}"; do
  if [[ -n $(apt-cache policy "$pkg" 2>/dev/null | awk '/Candidate:/ && $2 != "(none)" {print $2}') ]]; then
    apt_install "$pkg" ||
      echo "install-deps: optional package $pkg could not be installed; going on without it" >&2
  else
    echo "install-deps: optional package $pkg is not available here; going on without it" >&2
  fi
done
mkdir -p "$(dirname "$optional_stamp")" 2>/dev/null && touch "$optional_stamp" 2>/dev/null || true
ensure_font_cache
install_npm_packages
