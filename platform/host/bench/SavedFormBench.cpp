// Reading saved forms: time against the number of entries (one control holding them all, the case
// that was once quadratic) and against the number of controls. Complexity() fits the growth; the
// report should say O(N).
#include "quor/host/SavedForm.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string formWithEntries(std::int64_t entries) {
    std::string text = "quorform 2\nform frmBench\ncontrol NEMU32.ZuvEzev ZuvEzev1\n    extent 4154 2011\n";
    for (std::int64_t i = 0; i < entries; ++i)
        text += "    entry" + std::to_string(i) + " string \"value " + std::to_string(i) + "\"\n";
    return text + "end\nendform\n";
}

std::string formWithControls(std::int64_t controls) {
    std::string text = "quorform 2\nform frmBench\n";
    for (std::int64_t i = 0; i < controls; ++i)
        text +=
            "control NEMU32.ZuvEzev Z" + std::to_string(i) + "\n    extent 4154 2011\n    value i4 1\nend\n";
    return text + "endform\n";
}

void ParseEntries(benchmark::State& state) {
    const std::string text = formWithEntries(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(quor::host::parseSavedForm(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseEntries)->RangeMultiplier(4)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void ParseControls(benchmark::State& state) {
    const std::string text = formWithControls(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(quor::host::parseSavedForm(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseControls)->RangeMultiplier(4)->Range(100, 10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
