#!/usr/bin/env bash
# Builds everything and runs every test: each libFuzzer target for a short bounded time under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the unit and end-to-end tests under CTest.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUOR_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" || exit 1
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$root/scripts/fuzz.sh" "${QUOR_FUZZ_SECONDS:-15}"
fuzz=$?
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 900
tests=$?
[ "$fuzz" -eq 0 ] && [ "$tests" -eq 0 ]
