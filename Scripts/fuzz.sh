#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer) and fuzzes each target of Tests/Fuzz, or the one named, for a number of
# seconds (default 60) on a copy of its seed corpus, with its dictionary when it has one. Inputs that reach new code
# collect in build/fuzz/Corpus/<target>; a crash leaves its input in build/fuzz/Findings/<target>/ and makes the
# script fail after the other targets have run.
# Usage: Scripts/fuzz.sh [target] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
TARGET="${1:-}"
SECONDS_EACH="${2:-60}"

TARGETS=()
while read -r NAME; do
  TARGETS+=("$NAME")
done < <(sed -n 's/^z9_add_fuzzer(\([A-Za-z0-9_]*\).*/\1/p' Tests/Fuzz/CMakeLists.txt)
if [ -n "$TARGET" ]; then
  if [[ ! " ${TARGETS[*]} " =~ " $TARGET " ]]; then
    echo "Unknown fuzz target: $TARGET (targets: ${TARGETS[*]})" >&2
    exit 2
  fi
  TARGETS=("$TARGET")
fi

cmake --preset fuzz >/dev/null
BUILD_TARGETS=()
for NAME in "${TARGETS[@]}"; do
  BUILD_TARGETS+=(--target "$NAME")
done
cmake --build --preset fuzz -j "$(nproc)" "${BUILD_TARGETS[@]}"

FAILED=()
for NAME in "${TARGETS[@]}"; do
  CORPUS="build/fuzz/Corpus/$NAME"
  FINDINGS="build/fuzz/Findings/$NAME"
  mkdir -p "$CORPUS" "$FINDINGS"
  cp -n "Tests/Fuzz/Corpus/$NAME/"* "$CORPUS/" 2>/dev/null || true
  OPTIONS=(-max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$FINDINGS/")
  [ -f "Tests/Fuzz/$NAME.dict" ] && OPTIONS+=(-dict="Tests/Fuzz/$NAME.dict")
  echo "== $NAME: ${SECONDS_EACH} s"
  if ! "build/fuzz/Binaries/$NAME" "${OPTIONS[@]}" "$CORPUS"; then
    FAILED+=("$NAME")
  fi
done
if [ ${#FAILED[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${FAILED[*]} (inputs in build/fuzz/Findings)" >&2
  exit 1
fi
