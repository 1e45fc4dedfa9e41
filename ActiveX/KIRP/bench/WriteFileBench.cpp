// WriteFile (type 0, a bitmap file) of a BarCode hosted on a form, beside a plain write of a buffer
// of the same size to the same RAM-backed folder; and the bitmap encoding alone from a drawn image.
// Symbols: the default "123" and a long Code 128 label (many pixels per file).
#include "BitmapFile.h"

#include "quor/host/Form.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

namespace host = quor::host;

std::filesystem::path ramFolder() {
    const std::filesystem::path shm = "/dev/shm";
    auto base = std::filesystem::exists(shm) ? shm : std::filesystem::temp_directory_path();
    auto folder = base / ("kirp32-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

struct Setup {
    host::Form form{"frmBench"};
    std::filesystem::path folder = ramFolder();
    Setup() {
        form.setUserMode(true);
        form.widget()->resize(2000, 800);
        form.widget()->show();
        auto& small = form.addControl("KIRP32.BarCode", "Small");
        auto& large = form.addControl("KIRP32.BarCode", "Large");
        large.control().put("Symbology", host::Variant(std::int32_t{11}));
        large.control().put("Value", host::Variant("QUORBAR-LABEL-0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        large.control().put("BarWidth", host::Variant(30.0));
        large.control().put("BarHeight", host::Variant(1.5f));
        QApplication::processEvents(); // the window is on its (offscreen) screen and paints
        // Each control as large as its symbol: its window shows the very picture WriteFile writes.
        // (The container probe runs at the first drawing, before AutoSize can be switched on.)
        for (auto* site : {&small, &large}) {
            site->control().call("RefreshNow");
            site->control().put("AutoSize", host::Variant(true));
        }
    }
    ~Setup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Setup* instance = nullptr;

Setup& setup() {
    if (instance == nullptr) instance = new Setup;
    return *instance;
}

const char* controlName(int which) {
    return which == 0 ? "Small" : "Large";
}

void BM_WriteFileBitmap(benchmark::State& state) {
    host::Control& c = setup().form.site(controlName(static_cast<int>(state.range(0))))->control();
    const std::string path = (setup().folder / "bench.bmp").string();
    for (auto _ : state) {
        std::array<host::Variant, 2> args{host::Variant(path), host::Variant(std::int16_t{0})};
        if (!c.call("WriteFile", args).toBool()) state.SkipWithError("WriteFile failed");
    }
    const auto bytes = std::filesystem::file_size(path);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

// The same number of bytes written whole under a temporary name and renamed, as WriteFile does.
void BM_PlainWrite(benchmark::State& state) {
    host::Control& c = setup().form.site(controlName(static_cast<int>(state.range(0))))->control();
    const std::string probe = (setup().folder / "probe.bmp").string();
    std::array<host::Variant, 2> args{host::Variant(probe), host::Variant(std::int16_t{0})};
    c.call("WriteFile", args);
    const std::vector<char> buffer(std::filesystem::file_size(probe), 'x');
    const auto path = setup().folder / "plain.bin";
    const auto temporary = setup().folder / "plain.bin.part";
    for (auto _ : state) {
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        }
        std::filesystem::rename(temporary, path);
    }
    state.counters["file_bytes"] = static_cast<double>(buffer.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(buffer.size()));
}

// The bitmap encoding alone, from the picture the control draws.
void BM_EncodeBitmap(benchmark::State& state) {
    host::Control& c = setup().form.site(controlName(static_cast<int>(state.range(0))))->control();
    const QImage image = c.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        auto bytes = quor::kirp::encodeBitmapFile(
            std::span(image.constBits(), static_cast<std::size_t>(image.sizeInBytes())),
            static_cast<int>(image.bytesPerLine()), image.width(), image.height(), {0, 0xFFFFFF, 0});
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The file part of WriteFile alone: the drawn picture encoded and written whole under a temporary
// name, then renamed (what the plain write is compared with).
void BM_EncodeAndWrite(benchmark::State& state) {
    host::Control& c = setup().form.site(controlName(static_cast<int>(state.range(0))))->control();
    const QImage image = c.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto path = setup().folder / "encoded.bmp";
    const auto temporary = setup().folder / "encoded.bmp.part";
    std::size_t size = 0;
    for (auto _ : state) {
        const auto bytes = quor::kirp::encodeBitmapFile(
            std::span(image.constBits(), static_cast<std::size_t>(image.sizeInBytes())),
            static_cast<int>(image.bytesPerLine()), image.width(), image.height(), {0, 0xFFFFFF, 0});
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        }
        std::filesystem::rename(temporary, path);
        size = bytes.size();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}

BENCHMARK(BM_EncodeAndWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteFileBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeBitmap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete instance; // the form and its controls go before the application
    instance = nullptr;
    return 0;
}
