#!/usr/bin/env bash
# Whole-process timing of the command line beside the zint command, in the same run, for the same
# symbols and formats: translate (text out) against `zint --dump`, one PNG each, and a batch of PNG
# files against `zint --batch`. Usage: engine/bench/cli-bench.sh [BUILD_DIR] (default build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
quorbar=$build/bin/quorbar
command -v hyperfine >/dev/null || { echo "needs hyperfine (deps/engine.txt)"; exit 1; }
command -v zint >/dev/null || { echo "needs zint (deps/engine.txt)"; exit 1; }
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/q" "$work/z" "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
n=${QUOR_BATCH_LINES:-300}
for i in $(seq 1 "$n"); do
    echo "code128 \"Quorbar $i\" $work/q/q$i.png" >>"$work/quorbar.txt"
    echo "Quorbar $i" >>"$work/zint.txt"
done
# 300 dpi, module 20 mils = 6 dots = zint --scale=3 (2 pixels a module at scale 1).
hyperfine -N -w 3 -r "${QUOR_RUNS:-30}" --export-markdown "$work/single.md" \
    "$quorbar translate code128 Quorbar" \
    "zint -b CODE128 -d Quorbar --dump" \
    "$quorbar draw --bar-width 20 --align none code128 Quorbar $work/q/one.png" \
    "zint -b CODE128 --scale=3 --notext -d Quorbar -o $work/z/one.png" \
    "$quorbar draw --bar-width 20 code128 Quorbar $work/q/one.png" \
    "zint -b CODE128 --scale=3 -d Quorbar -o $work/z/one.png"
hyperfine -N -w 1 -r "${QUOR_BATCH_RUNS:-10}" --export-markdown "$work/batch.md" \
    "$quorbar draw --bar-width 20 --batch $work/quorbar.txt" \
    "zint --batch -b CODE128 --scale=3 -i $work/zint.txt -o $work/z/z~~~.png"
cat "$work/single.md" "$work/batch.md"
