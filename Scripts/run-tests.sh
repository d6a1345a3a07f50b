#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite (the sanitizer build too unless Z9_SKIP_ASAN=1).
set -euo pipefail
cd "$(dirname "$0")/.."
Scripts/install-deps.sh --tests
Scripts/build.sh default
ctest --preset default
if [ "${Z9_SKIP_ASAN:-0}" != "1" ]; then
  Scripts/build.sh asan
  ctest --preset asan
fi
