// BC_FontTranslate for a typical value of each symbology, beside libzint's ZBarcode_Encode of the
// same value as a reference. A font translation does less than zint's encode (no expansion into
// modules), so the figure to watch is the ratio. Heap allocations per call are counted too.
#include "tavo32.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {
// Counts every call to the replaced global operator new below; only differences between two loads
// are read, so relaxed increments are enough.
std::atomic<long> gAllocations{0};
}

// Every allocation made through operator new in this program passes here and bumps the counter. A
// zero-byte request is raised to one byte so that malloc still returns a usable pointer.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Memory from the replacement new comes from malloc, so both delete forms must release it with
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// One benchmark case: the library's symbology code, value and check flag, with the zint symbology
// and notation used for the reference encode.
struct Sample {
    const char* name;
    std::int32_t symbology;
    std::string value;
    bool check;
    int zintSymbology;
    std::string zintValue; // zint's own notation where it differs
};

// The zint value differs only for PostNet, where the hyphen is dropped: "98765-4321" becomes
// "987654321".
const Sample kSamples[] = {
    {"Code39Full", 1, "Quor-39 a", true, BARCODE_EXCODE39, "Quor-39 a"},
    {"Code39Standard", 12, "CODE 39", true, BARCODE_CODE39, "CODE 39"},
    {"Interleaved2of5", 2, "1234567", true, BARCODE_C25INTER, "1234567"},
    {"Codabar", 3, "A40156B", false, BARCODE_CODABAR, "A40156B"},
    {"MSI", 4, "80523", false, BARCODE_MSI_PLESSEY, "80523"},
    {"Code93", 5, "QUOR93", false, BARCODE_CODE93, "QUOR93"},
    {"UPCA", 6, "03600029145", false, BARCODE_UPCA, "03600029145"},
    {"UPCE", 7, "123450", false, BARCODE_UPCE, "123450"},
    {"PostNet", 8, "98765-4321", false, BARCODE_POSTNET, "987654321"},
    {"EAN8", 9, "5512345", false, BARCODE_EANX, "5512345"},
    {"EAN13", 10, "400638133393", false, BARCODE_EANX, "400638133393"},
    {"Code128", 11, "QUOR-128 0012345", false, BARCODE_CODE128, "QUOR-128 0012345"},
    {"Code128_100chars", 11,
     "Order 4711/2026-12-12 ship 00123456789012345678 to QUOR Ltd, dock 7; ref abc-XYZ 99887766 ok", false,
     BARCODE_CODE128,
     "Order 4711/2026-12-12 ship 00123456789012345678 to QUOR Ltd, dock 7; ref abc-XYZ 99887766 ok"},
};

// The 512-byte buffer is reused across iterations; only the return code and buffer are kept live,
// so the call is not optimised away.
void BM_FontTranslate(benchmark::State& state, const Sample* s) {
    char buffer[512];
    std::int32_t length = 0;
    // Snapshot taken before the loop so the counter reports only allocations made while it runs.
    const long before = gAllocations.load();
    for (auto _ : state) {
        const std::int32_t rc = BC_FontTranslate(s->symbology, s->value.c_str(), s->check ? 1 : 0, buffer,
                                                 sizeof buffer, &length);
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(buffer);
    }
    // Allocations per iteration, e.g. 2000 allocations over 1000 iterations reports 2; a translate
    // path that never calls new reports 0.
    state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                           static_cast<double>(state.iterations()));
    // Length of the last call; it stays 0 if every call failed, since a failing translate writes
    // nothing.
    state.counters["length"] = length;
}

void BM_ZintEncode(benchmark::State& state, const Sample* s) {
    // The symbol is created once and cleared each iteration, so its creation and deletion stay
    // outside the timed loop.
    zint_symbol* symbol = ZBarcode_Create();
    const auto* data = reinterpret_cast<const unsigned char*>(s->zintValue.data());
    const int size = static_cast<int>(s->zintValue.size());
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = s->zintSymbology;
        // Among the samples only Interleaved2of5 gets 1 here, because both Code 39 cases are
        // excluded although their check flag is set.
        symbol->option_2 =
            s->check && s->zintSymbology != BARCODE_EXCODE39 && s->zintSymbology != BARCODE_CODE39 ? 1 : 0;
        const int rc = ZBarcode_Encode(symbol, data, size);
        benchmark::DoNotOptimize(rc);
    }
    ZBarcode_Delete(symbol);
}

// Runs during static initialisation, before the main from BENCHMARK_MAIN. Each sample is passed by
// address into kSamples, which has static storage and outlives every run.
const bool kRegistered = [] {
    for (const Sample& s : kSamples) {
        benchmark::RegisterBenchmark((std::string("FontTranslate/") + s.name).c_str(), BM_FontTranslate, &s);
        benchmark::RegisterBenchmark((std::string("ZintEncode/") + s.name).c_str(), BM_ZintEncode, &s);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
