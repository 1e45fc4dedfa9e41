// Independent readers for the tests of every area: zbar (for what zxing-cpp 1.4 misses), bar-by-bar
// readers for MSI and PostNet (which neither library reads), run-length scans, and the zxing-cpp
// hints the tests share. zbar's own C++ wrapper clashes with the Qt and zxing-cpp headers, so it
// stays inside this library's sources.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quor::readers {

// 8-bit gray pixels, rows of `stride` bytes; below 128 is dark.
struct Gray {
    const unsigned char* pixels;
    int width;
    int height;
    int stride;
    bool dark(int x, int y) const { return pixels[y * stride + x] < 128; }
};

// Run lengths of dark and light along row y, from the first dark pixel to the last (so the list
// starts and ends with a bar); empty when the row has no dark pixel.
std::vector<int> runsAlong(const Gray& image, int y);

enum class ZbarSymbology { Codabar, Code39 };

// zbar over the whole image, one symbology enabled; nothing when it finds no symbol.
std::optional<std::string> zbarRead(const Gray& image, ZbarSymbology symbology);

// The digits of an MSI symbol (check digits included), read along the middle row: start (wide bar,
// narrow space), four bits per digit (1 = wide bar then narrow space, 0 = narrow bar then wide
// space), stop (narrow bar, wide space, narrow bar). Empty when the row is not such a symbol.
std::optional<std::string> readMsi(const Gray& image);

// The digits of a PostNet symbol (check digit included): frame bars, then five full or half bars per
// digit with two full bars each, weights 7 4 2 1 0. Empty when the bars are not such a symbol.
std::optional<std::string> readPostNet(const Gray& image);

} // namespace quor::readers
