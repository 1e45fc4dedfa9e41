/*
 * Parses a whole bitmap file held in memory into a BitmapFile, reading each little-endian header
 * field at its fixed offset. It then checks the sizes, offsets and palette against each other and
 * stops at the first rule that fails, leaving the reason in error and the fields read so far
 * filled in. Only 40-byte info headers, 1 or 4 bits per pixel and bottom-up images pass. The
 * pixels are mapped through the palette into a top-row-first QImage, and padBits records which
 * sample values each row's padding holds; fileBytes supplies the buffer from disk.
 */
#include "BitmapReader.h"

#include <fstream>
#include <iterator>

namespace kirptest {
namespace {

// The byte at at is the low byte. The caller keeps at + 1 inside the buffer; readBitmapFile only
// reads header offsets below 54, after its length check.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8);
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

} // namespace

// A file that cannot be opened yields an empty vector, which readBitmapFile refuses as shorter
// than its headers.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

BitmapFile readBitmapFile(const std::vector<std::uint8_t>& b) {
    BitmapFile f;
    // 54 is the 14-byte file header plus the 40-byte info header. The comma expression stores the
    // reason and returns f with every field still zero.
    if (b.size() < 54) return f.error = "shorter than its headers", f;
    if (b[0] != 'B' || b[1] != 'M') return f.error = "no BM signature", f;
    f.fileSize = u32(b, 2);
    f.reserved = u32(b, 6);
    f.pixelOffset = u32(b, 10);
    f.infoSize = u32(b, 14);
    f.width = static_cast<std::int32_t>(u32(b, 18));
    f.height = static_cast<std::int32_t>(u32(b, 22));
    f.planes = static_cast<std::uint16_t>(u16(b, 26));
    f.bitCount = static_cast<std::uint16_t>(u16(b, 28));
    f.compression = u32(b, 30);
    f.imageSize = u32(b, 34);
    f.xPelsPerMeter = static_cast<std::int32_t>(u32(b, 38));
    f.yPelsPerMeter = static_cast<std::int32_t>(u32(b, 42));
    f.coloursUsed = u32(b, 46);
    f.coloursImportant = u32(b, 50);
    if (f.fileSize != b.size()) return f.error = "file size field differs from the file", f;
    if (f.infoSize != 40) return f.error = "info header is not 40 bytes", f;
    if (f.bitCount != 1 && f.bitCount != 4) return f.error = "bit count is neither 1 nor 4", f;
    if (f.width < 0 || f.height <= 0) return f.error = "not a bottom-up image", f;
    // A 1-bit file has 2 palette entries, so pixels start at 54 + 8 = 62. A 4-bit file has 16, so
    // pixels start at 54 + 64 = 118.
    const std::uint32_t entries = 1u << f.bitCount;
    if (f.pixelOffset != 54 + 4 * entries) return f.error = "pixels do not follow the palette", f;
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = 54 + 4 * i;
        if (b[at + 3] != 0) return f.error = "palette entry with a non-zero fourth byte", f;
        // Palette bytes are stored blue, green, red, so the value is rebuilt as 0x00RRGGBB.
        f.palette.push_back((std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 1]} << 8) | b[at]);
    }
    // Each row's bits are rounded up to whole 32-bit units. Width 33 at 1 bit gives (33 + 31) / 32
    // = 2 units, or 8 bytes; width 9 at 4 bits gives 67 / 32 = 2 units, also 8 bytes.
    f.rowBytes = ((static_cast<std::uint32_t>(f.width) * f.bitCount + 31) / 32) * 4;
    if (f.imageSize != f.rowBytes * static_cast<std::uint32_t>(f.height))
        return f.error = "image size is not rows times height", f;
    // Together with the fileSize check, this requires the pixel rows to end exactly at the file's
    // last byte, with nothing trailing.
    if (f.pixelOffset + f.imageSize != b.size()) return f.error = "pixel data does not end the file", f;
    f.image = QImage(f.width, f.height, QImage::Format_RGB32);
    for (std::int32_t row = 0; row < f.height; ++row) {
        const std::uint8_t* data = b.data() + f.pixelOffset + static_cast<std::size_t>(row) * f.rowBytes;
        const int y = f.height - 1 - row; // bottom-up
        const auto sample = [&](std::uint32_t x) -> std::uint32_t {
            // In 1-bit rows the most significant bit is the leftmost pixel. In 4-bit rows the high
            // nibble comes first.
            if (f.bitCount == 1) return (data[x / 8] >> (7 - x % 8)) & 1u;
            return (x % 2 == 0) ? data[x / 2] >> 4 : data[x / 2] & 0x0Fu;
        };
        for (std::int32_t x = 0; x < f.width; ++x)
            f.image.setPixel(x, y, 0xFF000000u | f.palette[sample(static_cast<std::uint32_t>(x))]);
        std::uint8_t pad = 0;
        // This counts the samples the padded row can hold. Width 33 at 1 bit with 8 row bytes
        // gives 64, so samples 33 to 63 are padding. Padding that is all index 1 yields pad 2, and
        // a row with no padding yields 0.
        const std::uint32_t sampleCount = f.rowBytes * 8 / f.bitCount;
        for (std::uint32_t x = static_cast<std::uint32_t>(f.width); x < sampleCount; ++x)
            pad = static_cast<std::uint8_t>(pad | (1u << sample(x)));
        f.padBits.push_back(pad); // which sample values the padding holds (bit n set: value n seen)
    }
    return f;
}

} // namespace kirptest
