#!/usr/bin/env bash
# Checks the Debian packages the build and the tests need and installs the
# missing ones: with apt-get as root, with sudo otherwise. Nothing is
# downloaded from anywhere but Debian's package archive.
#   scripts/install-deps.sh          what building and running need
#   scripts/install-deps.sh --tests  that, and what only the tests need
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libncurses-dev libvterm-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libsdl2-dev libasound2-dev
  libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils sox
  libcpp-httplib-dev
)
# Only for the tests: the web page is tested in a real headless browser.
test_packages=(
  chromium chromium-driver python3-selenium
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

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
