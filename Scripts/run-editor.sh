#!/usr/bin/env bash
# Installs what is missing, builds, and runs the headless editor on the Demo project until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")/.."
Scripts/install-deps.sh
Scripts/build.sh default
exec build/default/Binaries/HeadlessEditor "$PWD/Demo/Demo.uproject" "$@"
