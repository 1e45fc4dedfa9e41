// Reading a bar code set in the toolkit's fonts back from pixels, with zxing-cpp (and zbar for the
// Codabar symbols zxing-cpp 1.4 misses), as the value the symbology carries.
#pragma once

#include <cstdint>
#include <string>

namespace quor::fonts::testing {

struct GrayImage {
    const unsigned char* pixels; // 8-bit, rows `stride` bytes apart
    int width;
    int height;
    int stride;
};

// The decoded text: Code 39 full ASCII expanded unless `check` (its check character is read raw),
// Codabar with its start and stop letters, Code 128 with a leading "<FNC1>" for GS1 symbols, UPC/EAN
// with " " and the add-on when `addOn`. "<no symbol: ...>" when nothing is read.
std::string decodeSymbol(const GrayImage& image, int symbology, bool check, bool addOn);

} // namespace quor::fonts::testing
