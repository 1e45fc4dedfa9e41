#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests under CTest, then each
# libFuzzer target for a short bounded time under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
"$root/scripts/fuzz.sh" "${QUOR_FUZZ_SECONDS:-20}"
