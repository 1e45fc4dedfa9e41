/*
 * Encodes a 32-bit BGRX pixel image as an uncompressed BMP file in memory. When the bar,
 * background and caption colours are each pure black or white it writes a 1-bit image with a black
 * and white palette. Otherwise it writes a 4-bit image whose palette holds bar, background and
 * caption at indices 0 to 2 and background in the rest. Rows go bottom-up, each padded to a
 * four-byte boundary with the background colour.
 */
#include "BitmapFile.h"

#include <algorithm>
#include <stdexcept>

namespace quor::kirp {
namespace {

constexpr std::uint32_t kBlack = 0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Values are written little-endian, low byte first.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A palette entry: blue, green, red, 0.
void putQuad(std::vector<std::uint8_t>& out, std::uint32_t colour) {
    // The colour is laid out as 0x00BBGGRR, so the top byte written is blue.
    out.push_back(static_cast<std::uint8_t>(colour >> 16));
    out.push_back(static_cast<std::uint8_t>(colour >> 8));
    out.push_back(static_cast<std::uint8_t>(colour));
    out.push_back(0);
}

std::uint32_t rgbOf(std::int32_t colour) {
    // Drops the top byte, keeping only the 24-bit colour.
    return static_cast<std::uint32_t>(colour) & 0xFFFFFF;
}

// The pixel's colour as 0x00BBGGRR.
std::uint32_t pixelAt(const std::uint8_t* p) {
    // BGRX bytes are reassembled into the same 0x00BBGGRR layout as rgbOf, so the two compare
    // directly.
    return std::uint32_t{p[2]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
}

} // namespace

bool isBlackAndWhite(const SymbolColours& c) {
    for (std::int32_t colour : {c.bar, c.background, c.caption})
        if (rgbOf(colour) != kBlack && rgbOf(colour) != kWhite) return false;
    return true;
}

std::vector<std::uint8_t> encodeBitmapFile(std::span<const std::uint8_t> bgrx, int stride, int width,
                                           int height, const SymbolColours& colours) {
    // Rejects negative sizes, a stride too short for four bytes per pixel, or a buffer shorter
    // than height rows.
    if (width < 0 || height < 0 || stride < 4 * width ||
        bgrx.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
        throw std::invalid_argument("pixel image smaller than its size");
    const bool oneBit = isBlackAndWhite(colours);
    const int unit = oneBit ? 32 : 8;
    // Rows are padded to 32 pixels for one-bit and 8 for four-bit, both four bytes. For width 10,
    // one-bit pads 22 to a 4-byte row and four-bit pads 6 to an 8-byte row.
    const int pad = width % unit != 0 ? unit - width % unit : 0;
    const auto rowBytes = static_cast<std::uint32_t>(oneBit ? (width + pad) / 8 : (width + pad) / 2);
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t entries = oneBit ? 2 : 16;
    // 54 bytes of file and info headers, then 4 per palette entry: pixels start at 62 for one-bit
    // and 118 for four-bit.
    const std::uint32_t offset = 54 + 4 * entries;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height)); // positive: rows bottom-up
    put16(out, 1);
    put16(out, oneBit ? 1 : 4);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 3790); // pixels per metre, horizontally
    put32(out, 3780);
    // 0 means the whole two-entry palette; the four-bit image declares only its first three
    // entries.
    put32(out, oneBit ? 0 : 3); // colours used
    put32(out, oneBit ? 0 : 3); // colours important
    const std::uint32_t bar = rgbOf(colours.bar), back = rgbOf(colours.background),
                        cap = rgbOf(colours.caption);
    if (oneBit) {
        putQuad(out, kBlack);
        putQuad(out, kWhite);
    } else {
        putQuad(out, bar);
        putQuad(out, back);
        putQuad(out, cap);
        for (int i = 3; i < 16; ++i)
            putQuad(out, back);
    }

    const std::size_t rowsAt = out.size();
    out.resize(rowsAt + imageSize, 0);
    std::uint8_t* row = out.data() + rowsAt;
    // Padding bits are 1 (white) unless the background is black, so the padding matches the
    // background.
    const bool padBit = back != kBlack;
    std::uint8_t index = 0; // a colour that matches none keeps the previous pixel's index
    const auto indexOf = [&](const std::uint8_t* p) {
        const std::uint32_t c = pixelAt(p);
        index = c == bar ? 0 : c == back ? 1 : c == cap ? 2 : index;
        return index;
    };
    // The source's bottom row is written first, matching the positive height.
    for (int y = height - 1; y >= 0; --y, row += rowBytes) {
        const std::uint8_t* src =
            bgrx.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (oneBit) {
            // Eight pixels to a byte, the first in the most significant bit; 1 = not black.
            int x = 0;
            for (; x + 8 <= width; x += 8, src += 32) {
                unsigned byte = 0;
                for (int i = 0; i < 8; ++i)
                    byte = (byte << 1) | ((src[4 * i] | src[4 * i + 1] | src[4 * i + 2]) != 0 ? 1u : 0u);
                row[x >> 3] = static_cast<std::uint8_t>(byte);
            }
            if (x < width) {
                unsigned byte = 0;
                for (int i = 0; i < 8; ++i, src += 4)
                    byte = (byte << 1) |
                           (x + i < width ? ((src[0] | src[1] | src[2]) != 0 ? 1u : 0u) : (padBit ? 1u : 0u));
                row[x >> 3] = static_cast<std::uint8_t>(byte);
                x += 8;
            }
            // The bytes left after the last pixel were zeroed by resize; with a white background
            // they are filled with 0xFF.
            if (padBit) std::fill(row + (x >> 3), row + rowBytes, std::uint8_t{0xFF});
        } else {
            // Two pixels to a byte, the first in the high half; the padding is index 1.
            int x = 0;
            for (; x + 2 <= width; x += 2, src += 8) {
                const std::uint8_t high = indexOf(src);
                row[x >> 1] = static_cast<std::uint8_t>(high << 4 | indexOf(src + 4));
            }
            if (x < width) {
                // An odd last pixel takes the high half; the low half is index 1, the background.
                row[x >> 1] = static_cast<std::uint8_t>(indexOf(src) << 4 | 1);
                x += 2;
            }
            // 0x11 is two background pixels, padding the rest of the row.
            std::fill(row + (x >> 1), row + rowBytes, std::uint8_t{0x11});
        }
    }
    return out;
}

} // namespace quor::kirp
