// Start-up to first paint of each demonstration program, measured as a user meets it: the whole
// process from exec to exit with --screenshot, which ends right after the window's first paint has
// been grabbed and written (an upper bound of the time to first paint).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

void startUp(benchmark::State& state, const char* program) {
    QTemporaryDir dir;
    const QString file = dir.filePath("window.png");
    for (auto _ : state) {
        QProcess process;
        process.start(program, {"--screenshot", file});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("the program did not start and paint");
            return;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(startUp, tavodemo, QUOR_TAVODEMO)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();
BENCHMARK_CAPTURE(startUp, nemudemo, QUOR_NEMUDEMO)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->UseRealTime();

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
