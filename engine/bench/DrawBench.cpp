// Drawing a Code 128, an EAN-13 with add-on, a PDF417 and a Data Matrix into a 300-dpi memory surface
// through the engine (bound by name, as callers do), beside libzint encoding and rastering the same
// symbol at the same module size with ZBarcode_Buffer. Both sides do the whole job in every
// iteration: encode, lay out, put pixels.
#include "quor/PeloDraw_API.h"
#include "quor/Surface.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {
namespace api = quor::pelodraw_api;
namespace gdi = quor::gdi;

constexpr int kDpi = 300;

struct Symbol {
    const char* name;
    int symbology; // the toolkit's code
    int zintSymbology;
    std::string value;     // the engine's value
    std::string zintValue; // the same data as libzint takes it
    float barWidth;        // mils (UPC family: percent of nominal)
    double moduleMils;     // the module both sides draw
    bool caption;          // human-readable text on both sides
    float barHeightMils;   // the engine's bar height (PDF417: 1 mil gives rows of 3 modules, as libzint's)
    float zintHeight;      // libzint's bar height in modules (0: its default), the engine's bar height
};

const Symbol kSymbols[] = {
    {"Code128", 11, BARCODE_CODE128, "Quorbar 128 / 0123456789", "Quorbar 128 / 0123456789", 10, 10, true,
     500, 50},
    {"Ean13AddOn", 10, BARCODE_EANX, "40063813339312345", "400638133393+12345", 100, 13, true, 898,
     898.0f / 13},
    {"Pdf417", 13, BARCODE_PDF417,
     "PDF417 benchmark: the quick brown fox jumps over the lazy dog 0123456789 ABCDEFGHIJKLMNOP",
     "PDF417 benchmark: the quick brown fox jumps over the lazy dog 0123456789 ABCDEFGHIJKLMNOP", 10, 10,
     false, 1, 0},
    {"DataMatrix", 15, BARCODE_DATAMATRIX, "Data Matrix benchmark 0123456789 abcdefghijklmnop",
     "Data Matrix benchmark 0123456789 abcdefghijklmnop", 20, 20, false, 500, 0},
};

// `paint` false: a surface without a bitmap, so the run measures encoding and layout alone.
void engineDraw(benchmark::State& state, const Symbol& s, bool caption, bool paint) {
    auto p = api::defaultParams();
    p.symbology = s.symbology;
    p.value = s.value.c_str();
    p.caption = s.value.c_str();
    p.fontFace = "DejaVu Sans";
    p.barWidth = s.barWidth;
    p.barHeight = s.barHeightMils;
    p.upcAutoHeight = 1.0f;
    p.alignment = caption ? PELO32_ALIGN_BELOW_CENTER : PELO32_ALIGN_NONE;
    auto surface = gdi::MemorySurface::create(kDpi, kDpi, 24); // libzint's buffer is 24-bit too
    const auto handle = gdi::registerSurface(surface);
    BC_DrawParams probe = p;
    if (api::drawBySymbology(handle, probe) != 0) {
        state.SkipWithError("the engine refused the symbol");
        return;
    }
    if (paint)
        surface->createAndSelectBitmap(static_cast<int>(std::lround(probe.drawnWidth * kDpi / 1000.0)),
                                       static_cast<int>(std::lround(probe.drawnHeight * kDpi / 1000.0)));
    for (auto _ : state) {
        BC_DrawParams q = p;
        benchmark::DoNotOptimize(api::drawBySymbology(handle, q));
    }
    if (paint)
        state.counters["pixels"] =
            static_cast<double>(surface->bitmap()->width()) * surface->bitmap()->height();
    gdi::releaseSurface(handle);
}

void zintBuffer(benchmark::State& state, const Symbol& s, bool caption) {
    // libzint's raster puts 2 pixels on a module at scale 1.
    const int moduleDots = static_cast<int>(std::lround(s.moduleMils * kDpi / 1000.0));
    long pixels = 0;
    for (auto _ : state) {
        zint_symbol* z = ZBarcode_Create();
        z->symbology = s.zintSymbology;
        z->scale = static_cast<float>(moduleDots / 2.0);
        z->show_hrt = caption ? 1 : 0;
        if (s.zintHeight > 0) z->height = s.zintHeight;
        z->output_options |= BARCODE_QUIET_ZONES;
        if (s.zintSymbology == BARCODE_DATAMATRIX) z->option_3 = DM_SQUARE;
        const int rc =
            ZBarcode_Encode_and_Buffer(z, reinterpret_cast<const unsigned char*>(s.zintValue.data()),
                                       static_cast<int>(s.zintValue.size()), 0);
        if (rc >= ZINT_ERROR) state.SkipWithError(z->errtxt);
        pixels = static_cast<long>(z->bitmap_width) * z->bitmap_height;
        benchmark::DoNotOptimize(z->bitmap);
        ZBarcode_Delete(z);
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}

int registerAll() {
    for (const auto& s : kSymbols) {
        benchmark::RegisterBenchmark((std::string("Engine/") + s.name).c_str(), engineDraw, s, s.caption,
                                     true);
        benchmark::RegisterBenchmark((std::string("ZintBuffer/") + s.name).c_str(), zintBuffer, s, s.caption);
        if (s.caption) {
            benchmark::RegisterBenchmark((std::string("Engine/") + s.name + "NoCaption").c_str(), engineDraw,
                                         s, false, true);
            benchmark::RegisterBenchmark((std::string("ZintBuffer/") + s.name + "NoCaption").c_str(),
                                         zintBuffer, s, false);
        }
        benchmark::RegisterBenchmark((std::string("EngineLayoutOnly/") + s.name).c_str(), engineDraw, s,
                                     false, false);
    }
    return 0;
}
const int registered = registerAll();

} // namespace

BENCHMARK_MAIN();
