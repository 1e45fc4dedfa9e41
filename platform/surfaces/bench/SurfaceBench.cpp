// What drawing a bar code costs on the surfaces themselves: the background and bars of a linear
// symbol (a Code 128 of about 20 characters at 300 dpi), its caption, and the same bars as EMF.
#include "quor/EmfWriter.h"
#include "quor/Surface.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace quor::gdi;

namespace {

constexpr int dpi = 300, module = 3, bars = 120, width = 2 * bars * module * 2 + 60 * module, height = dpi;

std::vector<Rect> barRects() {
    std::vector<Rect> rects;
    int x = 30 * module;
    for (int i = 0; i < bars; ++i) {
        const int w = (1 + i % 4) * module;
        rects.push_back({x, 0, x + w, height});
        x += w + (1 + (i * 7) % 3) * module;
    }
    return rects;
}

void BM_MemoryBars(benchmark::State& state) {
    auto s = MemorySurface::create(dpi, dpi);
    s->createAndSelectBitmap(width, height);
    const auto rects = barRects();
    for (auto _ : state) {
        s->fillRect({0, 0, width, height}, 0xFFFFFF);
        for (const auto& r : rects)
            s->fillRect(r, 0);
        benchmark::DoNotOptimize(s->bitmap()->data());
    }
}
BENCHMARK(BM_MemoryBars);

void BM_MemoryCaption(benchmark::State& state) {
    auto s = MemorySurface::create(dpi, dpi);
    s->createAndSelectBitmap(width, 100);
    const FontRequest font{"DejaVu Sans", 10};
    for (auto _ : state)
        benchmark::DoNotOptimize(s->drawText(font, {10, 10}, "ABC123456789xyz", 0));
}
BENCHMARK(BM_MemoryCaption);

void BM_EmfBars(benchmark::State& state) {
    const auto rects = barRects();
    for (auto _ : state) {
        EmfWriter w(dpi, dpi);
        w.fillRect({0, 0, width, height}, 0xFFFFFF);
        for (const auto& r : rects)
            w.fillRect(r, 0);
        benchmark::DoNotOptimize(w.finish());
    }
}
BENCHMARK(BM_EmfBars);

} // namespace

int main(int argc, char** argv) {
    ensureGuiApplication(); // text needs the font database; made once, outside the timings
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
