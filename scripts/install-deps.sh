#!/usr/bin/env bash
# Checks the Debian packages Vordane needs and installs the missing ones:
# with apt-get as root, with sudo otherwise. `install-deps.sh build` (the
# default) installs what building and running the program needs;
# `install-deps.sh test` adds the test tools. Nothing is downloaded from
# anywhere but Debian's package archive and, for the tests only, the npm
# registry (pinned by tests/node/package-lock.json).
set -euo pipefail

# Building and running the program.
build_packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  libncurses-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libsdl2-dev libasound2-dev
  libcli11-dev
  zlib1g-dev
  # The page font is made at build time with hb-subset.
  libharfbuzz-dev libharfbuzz-bin fonts-texgyre fonts-texgyre-math
  libcpp-httplib-dev
  # The sheets' message catalogues (po/*.po) are compiled by msgfmt.
  gettext
)

# The tests, sanitizer and fuzz builds, and benchmarks.
test_packages=(
  clang libclang-rt-14-dev
  libvterm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # PDFs are read back with poppler and checked with qpdf; a colour-less
  # emoji face shows the typeset look's fallback for a heading's emoji.
  poppler-utils qpdf fonts-symbola sox nettle-dev
  # The manual page is linted, and the completion run through bash's own.
  mandoc man-db bash-completion
  # The export tests read the files back with real parsers; the kinds'
  # provers solve with SymPy and read the PDFs' drawings through qpdf and
  # mutool.
  libxml2-utils jq unzip python3 nodejs python3-sympy qpdf mupdf-tools
  # The web page is tested in a real headless browser.
  chromium chromium-driver python3-selenium
)

case "${1:-build}" in
  build) packages=("${build_packages[@]}") ;;
  test)
    packages=("${build_packages[@]}" "${test_packages[@]}")
    # Debian's nodejs comes without npm (NodeSource's includes it).
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  *)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac

install_packages() {
  local missing=()
  for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0

  echo "Installing missing packages: ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    apt=(apt-get)
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    apt=(sudo apt-get)
  else
    echo "These Debian packages are needed but missing: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi

  export DEBIAN_FRONTEND=noninteractive
  if ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
    # A fresh machine may not have its package lists yet.
    "${apt[@]}" update
    "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
  fi
}
install_packages

[[ "${1:-build}" == test ]] || exit 0

# The parsers the export tests use and axe-core, which the page's
# accessibility tests run in the browser, from the npm registry into
# tests/node/node_modules, exactly as package-lock.json pins them. The tests
# run offline from there.
node_dir="$(cd "$(dirname "$0")/.." && pwd)/tests/node"
if [[ ! -f "$node_dir/node_modules/.package-lock.json" ||
      "$node_dir/package-lock.json" -nt "$node_dir/node_modules/.package-lock.json" ]]; then
  echo "Installing the test parsers and axe-core in tests/node (npm ci)"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
