#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for the given seconds.
# A target with seeds (<build>/fuzz-seeds/<target>/, made by the build) starts from them, and may
# grow inputs to twice its largest seed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-15}
build=${QUOR_FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUOR_BUILD_FUZZERS=ON -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCHMARKS=OFF -DQUOR_BUILD_GUI=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target quor_fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
passed=0
failed=0
for fuzzer in "$build"/fuzz/*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    corpus="$build/fuzz-corpus/$name"
    mkdir -p "$corpus"
    dirs=("$corpus")
    maxlen=512
    seeds="$build/fuzz-seeds/$name"
    if [ -d "$seeds" ]; then
        dirs+=("$seeds")
        largest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
        [ -n "$largest" ] && [ $((largest * 2)) -gt "$maxlen" ] && maxlen=$((largest * 2))
    fi
    if "$fuzzer" -max_total_time="$seconds" -max_len="$maxlen" -print_final_stats=0 "${dirs[@]}" \
        >"$build/$name.log" 2>&1; then
        echo "fuzz: $name ran ${seconds}s clean (inputs up to $maxlen bytes)"
        passed=$((passed + 1))
    else
        echo "fuzz: $name FAILED"; tail -n 40 "$build/$name.log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
