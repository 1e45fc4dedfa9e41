// File formats: the table, the BMP encoder of the drawn control's bitmap files and the PNG encoder.
#include "quor/FileFormats.h"

#include "quor/AtomicFile.h"

#include <QBuffer>
#include <QImage>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace quor::gdi {

const FileFormatInfo& fileFormatInfo(FileFormat format) {
    // The enum value is the table index, and no range check is made.
    return kFileFormats[static_cast<std::size_t>(format)];
}

std::optional<FileFormat> parseFileFormat(std::string_view name) {
    for (const auto& f : kFileFormats)
        if (std::ranges::equal(name, f.name, [](char a, char b) { return (a | 0x20) == b; })) return f.format;
    return std::nullopt;
}

std::optional<FileFormat> fileFormatOfPath(std::string_view path) {
    // Only '/' separates directories. The last dot of the base name is used, so "a.tar.png" gives
    // "png".
    const auto slash = path.rfind('/');
    const auto base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = base.rfind('.');
    // A base name that starts with its only dot, such as ".png", has no extension.
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return parseFileFormat(base.substr(dot + 1));
}

namespace {

// Values are written little-endian, low byte first, as BMP stores them.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putQuad(std::vector<std::uint8_t>& out, Color c) {
    // Color keeps red in its low byte, and a BMP palette entry is ordered blue, green, red, then a
    // zero byte.
    out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF)); // blue
    out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));  // green
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));         // red
    out.push_back(0);
}

bool blackOrWhite(Color c) {
    // The top byte of the colour is ignored.
    return (c & 0xFFFFFF) == 0 || (c & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

std::vector<std::uint8_t> encodeBmp(std::span<const std::uint8_t> bgrx, int stride, int width, int height,
                                    const SymbolColors& colors) {
    if (width < 0 || height < 0 || stride < 4 * width ||
        bgrx.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
        throw std::invalid_argument("pixel image smaller than its size");
    const Color bar = colors.bar & 0xFFFFFF, background = colors.background & 0xFFFFFF,
                caption = colors.caption & 0xFFFFFF;
    // When all three colours are black or white, a 1-bit file with a black and white palette is
    // written. Otherwise a 4-bit file is written with the three colours as entries 0 to 2.
    const bool mono = blackOrWhite(bar) && blackOrWhite(background) && blackOrWhite(caption);
    const int unit = mono ? 32 : 8;
    // Rows are padded to 4 bytes. That is 32 pixels at 1 bit or 8 pixels at 4 bits, so a width of
    // 50 gives 8 bytes mono or 28 bytes coloured.
    const int pad = width % unit != 0 ? unit - width % unit : 0;
    const auto rowBytes = static_cast<std::uint32_t>(mono ? (width + pad) / 8 : (width + pad) / 2);
    const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
    const std::uint32_t entries = mono ? 2 : 16;
    // 54 is the 14-byte file header plus the 40-byte info header; with the palette this gives 62
    // mono or 118 coloured.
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
    put16(out, mono ? 1 : 4);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 3790); // pixels per metre: 3790 across, 3780 down
    put32(out, 3780);
    // For mono, 0 here means the full two-entry table. For coloured, only three of the 16 entries
    // are in use.
    put32(out, mono ? 0 : 3); // colours used
    put32(out, mono ? 0 : 3); // colours important
    if (mono) {
        putQuad(out, 0x000000);
        putQuad(out, 0xFFFFFF);
    } else {
        putQuad(out, bar);
        putQuad(out, background);
        putQuad(out, caption);
        // The unused entries 3 to 15 repeat the background.
        for (int i = 3; i < 16; ++i)
            putQuad(out, background);
    }

    const std::size_t rowsAt = out.size();
    out.resize(rowsAt + imageSize, 0);
    std::uint8_t* row = out.data() + rowsAt;
    // Padding takes the background's value: set bits for white, clear bits for black.
    const bool padBit = background != 0;
    // The index also carries across rows, because it is declared outside the row loop.
    std::uint8_t index = 0; // a colour that matches none keeps the previous pixel's index
    const auto indexOf = [&](const std::uint8_t* p) {
        const Color c = Color{p[2]} | (Color{p[1]} << 8) | (Color{p[0]} << 16);
        index = c == bar ? 0 : c == background ? 1 : c == caption ? 2 : index;
        return index;
    };
    // The last source row is written first, because a positive height means the rows run
    // bottom-up.
    for (int y = height - 1; y >= 0; --y, row += rowBytes) {
        const std::uint8_t* src =
            bgrx.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        if (mono) {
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
            // Whole pad bytes are set to 0xFF for a white background. Otherwise they stay zero
            // from the resize.
            if (padBit) std::fill(row + (x >> 3), row + rowBytes, std::uint8_t{0xFF});
        } else {
            // Two pixels to a byte, the first in the high half; pad pixels are index 1.
            int x = 0;
            for (; x + 2 <= width; x += 2, src += 8) {
                const std::uint8_t high = indexOf(src);
                row[x >> 1] = static_cast<std::uint8_t>(high << 4 | indexOf(src + 4));
            }
            if (x < width) {
                // An odd last pixel gets background index 1 in the low half of its byte.
                row[x >> 1] = static_cast<std::uint8_t>(indexOf(src) << 4 | 1);
                x += 2;
            }
            // 0x11 is two background pixels.
            std::fill(row + (x >> 1), row + rowBytes, std::uint8_t{0x11});
        }
    }
    return out;
}

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, const SymbolColors& colors) {
    const auto size = static_cast<std::size_t>(bitmap.stride()) * static_cast<std::size_t>(bitmap.height());
    return encodeBmp({bitmap.data(), size}, bitmap.stride(), bitmap.width(), bitmap.height(), colors);
}

// The bitmap with a palette of the colours it holds (a symbol has two or three), which PNG stores
// and compresses in a fraction of the time and space of 24-bit pixels; the same pixels exactly. A
// picture of more than 256 colours stays as it is.
namespace {

QImage paletted(const Bitmap& bitmap) {
    // A bitmap that is not 32 bits a pixel goes through `toImage` without a palette.
    if (bitmap.bitsPerPixel() != 32) return bitmap.toImage();
    const int w = bitmap.width(), h = bitmap.height();
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    auto source = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(bitmap.data() +
                                                      static_cast<std::ptrdiff_t>(y) * bitmap.stride());
    };
    // The colours, in the order met.
    QList<QRgb> colors;
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(w));
    QImage image;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = source(y);
        // Most rows repeat the row above (every row of a linear symbol's bars): copy its conversion.
        if (y > 0 && std::memcmp(row, source(y - 1), rowBytes) == 0) {
            std::memcpy(image.scanLine(y), image.constScanLine(y - 1),
                        static_cast<std::size_t>(image.bytesPerLine()));
            continue;
        }
        // A run of equal pixels looks its colour up only once. For example, a 200-pixel bar costs
        // one `indexOf`.
        std::uint32_t last = 0;
        std::uint8_t lastIndex = 0;
        for (int x = 0; x < w; ++x) {
            // The top byte is set before comparing, so pixels that differ only there are treated
            // as one colour.
            const std::uint32_t c = row[x] | 0xFF000000u;
            if (x == 0 || c != last) {
                auto at = colors.indexOf(c);
                if (at < 0) {
                    // The 257th distinct colour gives up the palette altogether.
                    if (colors.size() == 256) return bitmap.toImage();
                    colors.push_back(c);
                    at = colors.size() - 1;
                }
                last = c;
                lastIndex = static_cast<std::uint8_t>(at);
            }
            indexes[static_cast<std::size_t>(x)] = lastIndex;
        }
        // Two colours so far give a 1-bit picture; a third turns what was made into 8 bits.
        const auto wanted = colors.size() <= 2 ? QImage::Format_Mono : QImage::Format_Indexed8;
        if (image.isNull()) {
            image = QImage(w, h, wanted);
            if (image.isNull()) return bitmap.toImage();
        } else if (image.format() != wanted) {
            // The first two colours are set as the table, so the 1-bit rows already made keep
            // their meaning when widened to 8 bits. After that the format stays Indexed8, because
            // colours are only ever added.
            image.setColorTable(colors.mid(0, 2));
            image = image.convertToFormat(wanted, colors);
        }
        uchar* line = image.scanLine(y);
        if (wanted == QImage::Format_Indexed8) {
            std::memcpy(line, indexes.data(), static_cast<std::size_t>(w));
        } else {
            // Index 1 sets the bit, with the first pixel in the most significant bit.
            std::memset(line, 0, static_cast<std::size_t>((w + 7) / 8));
            for (int x = 0; x < w; ++x)
                if (indexes[static_cast<std::size_t>(x)])
                    line[x >> 3] = static_cast<uchar>(line[x >> 3] | (0x80u >> (x & 7)));
        }
    }
    if (colors.size() == 1) colors.push_back(colors.front()); // a 1-bit picture has two entries
    image.setColorTable(colors);
    return image;
}

} // namespace

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, int dpiX, int dpiY) {
    QImage image = paletted(bitmap);
    // When the palette was given up, 32-bit pixels become 24-bit RGB, which drops the top byte.
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32 ||
        image.format() == QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB888);
    // Dots per inch become dots per metre; for example, 96 / 0.0254 = 3779.5 rounds to 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An image Qt cannot save comes back as an empty vector, not as an exception.
    if (!image.save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

void writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    writeFileAtomically(path, bytes);
}

} // namespace quor::gdi
