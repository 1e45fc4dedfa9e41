// Independent readers for the images of the font road: zbar for Codabar (which zxing-cpp 1.4 misses
// at some pixel pitches), and bar-by-bar readers for MSI and PostNet, which neither library reads.
#pragma once

#include <optional>
#include <string>

namespace test {

// 8-bit gray pixels, rows of `stride` bytes.
struct Gray {
    const unsigned char* pixels;
    int width;
    int height;
    int stride;
    bool dark(int x, int y) const { return pixels[y * stride + x] < 128; }
};

std::string zbarCodabar(const Gray& image);

// The digits of an MSI symbol (check digits included), read along the middle row: start (wide bar,
// narrow space), four bits per digit (1 = wide bar then narrow space, 0 = narrow bar then wide
// space), stop (narrow bar, wide space, narrow bar). Empty when the row is not such a symbol.
std::optional<std::string> readMsi(const Gray& image);

// The digits of a PostNet symbol (check digit included): frame bars, then five full or half bars per
// digit with two full bars each, weights 7 4 2 1 0. Empty when the bars are not such a symbol.
std::optional<std::string> readPostNet(const Gray& image);

} // namespace test
