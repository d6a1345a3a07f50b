#!/usr/bin/env bash
# Installs what is missing, builds, and runs the headless editor on the Demo project until Ctrl+C.
# At start the editor imports a demo catalog package (built from Demo/Packages/LoungeChair.json) into Demo/Content.
set -euo pipefail
cd "$(dirname "$0")/.."
Scripts/install-deps.sh
Scripts/build.sh default
BIN=build/default/Binaries
mkdir -p build/default/Demo
"$BIN/Z9PackageBuilder" Demo/Packages/LoungeChair.json build/default/Demo/LoungeChair.z9pak
exec "$BIN/HeadlessEditor" "$PWD/Demo/Demo.uproject" -OpenFileDialogAnswer="$PWD/build/default/Demo/LoungeChair.z9pak" -ExecCmds="Z9VELTA.ImportPak" "$@"
