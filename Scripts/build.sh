#!/usr/bin/env bash
# Configures and builds one CMake preset (default: "default"); with targets after the preset, only those.
# Usage: Scripts/build.sh [preset] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${1:-default}"
shift || true
TARGETS=()
for TARGET in "$@"; do
  TARGETS+=(--target "$TARGET")
done
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" -j "$(nproc)" "${TARGETS[@]}"
