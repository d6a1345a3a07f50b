#!/usr/bin/env bash
# Installs the Debian packages that the build, the editor and the tests need; with --tests also the npm packages of
# the end-to-end tests (from their lock file).
# Usage: Scripts/install-deps.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
WITH_TEST_PACKAGES=0
[ "${1:-}" = "--tests" ] && WITH_TEST_PACKAGES=1

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev zlib1g-dev rapidjson-dev
  zip unzip ccache
  libcurl4-openssl-dev libssl-dev openssl python3
  libcpp-httplib-dev libturbojpeg0-dev
  chromium-headless-shell nodejs 7zip
  mingw-w64-x86-64-dev
  iproute2
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$WITH_TEST_PACKAGES" = 1 ] && [ -f Tests/EndToEnd/package-lock.json ] && [ ! -d Tests/EndToEnd/node_modules ]; then
  (cd Tests/EndToEnd && npm ci --no-audit --no-fund)
fi
