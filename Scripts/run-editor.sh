#!/usr/bin/env bash
# Installs what is missing, builds, and runs the headless editor on the Demo project until Ctrl+C.
# At start the editor imports the demo catalog packages (built from Demo/Packages/*.json) into Demo/Content, then
# opens the demo level /Game/Maps/Showroom with those products placed, and serves MCP on 127.0.0.1:30011.
set -euo pipefail
cd "$(dirname "$0")/.."
Scripts/install-deps.sh
# The editor, the engine and plug-in modules it loads, and the package builder; tests and benchmarks are not built.
Scripts/build.sh default EditorAndPlugin
BIN=build/default/Binaries
mkdir -p build/default/Demo
PACKAGES=()
for DESCRIPTION in Demo/Packages/*.json; do
  NAME=$(basename "$DESCRIPTION" .json)
  "$BIN/Z9PackageBuilder" "$DESCRIPTION" "build/default/Demo/$NAME.z9pak"
  PACKAGES+=("$PWD/build/default/Demo/$NAME.z9pak")
done
exec "$BIN/HeadlessEditor" "$PWD/Demo/Demo.uproject" -ImportPackage="$(IFS=,; echo "${PACKAGES[*]}")" -Map=/Game/Maps/Showroom "$@"
