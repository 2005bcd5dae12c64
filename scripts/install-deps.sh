#!/usr/bin/env bash
# Checks the Debian packages Vordane needs and installs the missing ones:
# with apt-get as root, with sudo otherwise. Nothing is downloaded from
# anywhere but Debian's package archive.
#
#   scripts/install-deps.sh build   what `make`, `make run`, `make install`
#                                   and `make deb` need (the default)
#   scripts/install-deps.sh test    that, and what `make test` and CI need
set -euo pipefail

# Building and running the program.
build_packages=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  libncurses-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libsdl2-dev libasound2-dev
  libcli11-dev
)

# The tests, sanitizer and fuzz builds, and benchmarks.
test_packages=(
  clang libclang-rt-14-dev
  libvterm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils sox
  mandoc man-db
)

case "${1:-build}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [build|test]" >&2
    exit 2
    ;;
esac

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
