// File formats: the table, the BMP encoder of the drawn control's bitmap files and the PNG encoder.
#include "quor/FileFormats.h"

#include "OutputFile.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace quor::gdi {

const FileFormatInfo& fileFormatInfo(FileFormat format) {
    return kFileFormats[static_cast<std::size_t>(format)];
}

std::optional<FileFormat> parseFileFormat(std::string_view name) {
    for (const auto& f : kFileFormats)
        if (std::ranges::equal(name, f.name, [](char a, char b) { return (a | 0x20) == b; })) return f.format;
    return std::nullopt;
}

std::optional<FileFormat> fileFormatOfPath(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = base.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    return parseFileFormat(base.substr(dot + 1));
}

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putQuad(std::vector<std::uint8_t>& out, Color c) {
    out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF)); // blue
    out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));  // green
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));         // red
    out.push_back(0);
}

bool blackOrWhite(Color c) {
    return (c & 0xFFFFFF) == 0 || (c & 0xFFFFFF) == 0xFFFFFF;
}

} // namespace

std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, const SymbolColors& colors) {
    const Color bar = colors.bar & 0xFFFFFF, background = colors.background & 0xFFFFFF,
                caption = colors.caption & 0xFFFFFF;
    const bool mono = blackOrWhite(bar) && blackOrWhite(background) && blackOrWhite(caption);
    const auto width = static_cast<std::uint32_t>(bitmap.width());
    const auto height = static_cast<std::uint32_t>(bitmap.height());
    const std::uint32_t unit = mono ? 32 : 8;
    const std::uint32_t pad = width % unit ? unit - width % unit : 0;
    const std::uint32_t imageSize = (width + pad) * height / (mono ? 8 : 2);
    const std::uint32_t entries = mono ? 2 : 16;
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
    put32(out, width);
    put32(out, height); // positive: rows bottom-up
    put16(out, 1);
    put16(out, mono ? 1 : 4);
    put32(out, 0); // no compression
    put32(out, imageSize);
    put32(out, 3790);
    put32(out, 3780);
    put32(out, mono ? 0 : 3);
    put32(out, mono ? 0 : 3);
    if (mono) {
        putQuad(out, 0x000000);
        putQuad(out, 0xFFFFFF);
    } else {
        putQuad(out, bar);
        putQuad(out, background);
        putQuad(out, caption);
        for (int i = 3; i < 16; ++i)
            putQuad(out, background);
    }

    const std::uint8_t* pixels = bitmap.data();
    const auto stride = static_cast<std::size_t>(bitmap.stride());
    auto colorAt = [&](std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = pixels + y * stride + x * 4;
        return Color{p[2]} | (Color{p[1]} << 8) | (Color{p[0]} << 16);
    };
    const std::uint32_t rowBytes = (width + pad) / (mono ? 8 : 2);
    std::uint8_t index = 0;
    for (std::uint32_t row = height; row-- > 0;) {
        std::vector<std::uint8_t> line(rowBytes, 0);
        for (std::uint32_t x = 0; x < width + pad; ++x) {
            if (mono) {
                const bool set = x < width ? colorAt(x, row) != 0 : background != 0;
                if (set) line[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
            } else {
                if (x < width) {
                    const Color c = colorAt(x, row);
                    if (c == bar)
                        index = 0;
                    else if (c == background)
                        index = 1;
                    else if (c == caption)
                        index = 2;
                }
                const std::uint8_t nibble = x < width ? index : 1; // pad pixels: the background
                line[x / 2] |= static_cast<std::uint8_t>(x % 2 ? nibble : nibble << 4);
            }
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, int dpiX, int dpiY) {
    QImage image = bitmap.toImage().convertToFormat(QImage::Format_RGB888);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

void writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    detail::OutputFile file(path);
    file.commit(bytes);
}

} // namespace quor::gdi
