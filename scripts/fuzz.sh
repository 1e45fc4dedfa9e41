#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for the given seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
build=${QUOR_FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUOR_BUILD_FUZZERS=ON -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCHMARKS=OFF -DQUOR_BUILD_GUI=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quor_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
passed=0
failed=0
for fuzzer in "$build"/fuzz/*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    if "$fuzzer" -max_total_time="$seconds" -max_len=512 -print_final_stats=0 "$corpus" \
        >"$build/$name.log" 2>&1; then
        echo "fuzz: $name ran ${seconds}s clean"
        passed=$((passed + 1))
    else
        echo "fuzz: $name FAILED"; tail -n 40 "$build/$name.log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
