// The bottom-up Windows bitmap file the drawn control writes: 1 bit per pixel with a black and white
// palette when every colour of the symbol is black or white, else 4 bits per pixel with a palette of
// the bar, background and caption colours. Built from a 32-bit pixel image in one pass.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quor::kirp {

struct SymbolColours {
    std::int32_t bar = 0; // 0x00BBGGRR
    std::int32_t background = 0xFFFFFF;
    std::int32_t caption = 0;
};

// Whether the file takes 1 bit per pixel.
bool isBlackAndWhite(const SymbolColours& colours);

// The whole file. `bgrx` holds `height` rows of `stride` bytes, top row first, each pixel four bytes
// blue, green, red, unused.
std::vector<std::uint8_t> encodeBitmapFile(std::span<const std::uint8_t> bgrx, int stride, int width,
                                           int height, const SymbolColours& colours);

} // namespace quor::kirp
