/*
 * Supports the metafile tests with three independent tools. `readEmf` splits EMF bytes into
 * size-checked records, reads the header fields, and then tracks object indices through create,
 * select and delete records with a set of live indices. `drawCode128` turns libzint's vector bar
 * layout into filled rectangles on any surface. `decodeCode128` hands a greyscale copy of an image
 * to zxing-cpp.
 */
#include "EmfChecks.h"

#include "quor/testing/ZxingHints.h"
#include <QImage>

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>
#include <zint.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace quor::gdi::test {

// Assembles four little-endian bytes, so 20 00 00 00 gives 32. Any read that would run past the
// record returns a fixed sentinel instead of touching memory beyond it.
std::uint32_t EmfRecord::u32(std::size_t offset) const {
    if (offset + 4 > bytes.size()) return 0xDEADBEEFu;
    return std::uint32_t{bytes[offset]} | std::uint32_t{bytes[offset + 1]} << 8 |
           std::uint32_t{bytes[offset + 2]} << 16 | std::uint32_t{bytes[offset + 3]} << 24;
}

// A file that cannot be opened gives an empty vector, which `readEmf` then rejects as having no
// header.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

EmfFile readEmf(const std::vector<std::uint8_t>& bytes) {
    EmfFile f;
    // Only the first reason is kept. Each failure returns a copy of `f` holding the records read
    // so far.
    const auto fail = [&f](std::string why) {
        if (f.error.empty()) f.error = std::move(why);
        return f;
    };
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Fewer than 8 remaining bytes cannot hold the type and size words.
        if (bytes.size() - pos < 8) return fail("truncated record at " + std::to_string(pos));
        EmfRecord r;
        // Only the first 8 bytes are copied at first, so the size can be read before the record's
        // full extent is known.
        r.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const std::uint32_t size = r.u32(4);
        // A size must be at least 8, a multiple of 4 and within what is left. At pos 100 in a
        // 120-byte file, a size of 24 is refused.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - pos)
            return fail("bad record size " + std::to_string(size) + " at " + std::to_string(pos));
        r.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                       bytes.begin() + static_cast<std::ptrdiff_t>(pos + size));
        r.type = r.u32(0);
        ++f.typeCounts[r.type];
        f.records.push_back(std::move(r));
        pos += size;
    }
    if (f.records.empty() || f.records.front().type != 1) return fail("no header first");
    const EmfRecord& h = f.records.front();
    // The header reads reach offset 84 + 4, so anything shorter than 88 bytes is refused.
    if (h.bytes.size() < 88) return fail("short header");
    for (int i = 0; i < 4; ++i)
        f.bounds[i] = h.i32(8 + 4 * static_cast<std::size_t>(i));
    for (int i = 0; i < 4; ++i)
        f.frame[i] = h.i32(24 + 4 * static_cast<std::size_t>(i));
    if (h.u32(40) != 0x464D4520u) return fail("bad signature");
    // The header's byte and record counts must match the file exactly, not just bound it.
    if (h.u32(48) != bytes.size()) return fail("header byte count " + std::to_string(h.u32(48)));
    if (h.u32(52) != f.records.size()) return fail("header record count " + std::to_string(h.u32(52)));
    // Only the low 16 bits are taken as the object table's size.
    f.handles = h.u32(56) & 0xFFFFu;
    const std::uint32_t nDesc = h.u32(60), offDesc = h.u32(64);
    if (nDesc) {
        // The description must start past the fixed 88 header bytes and end inside the header
        // record.
        if (offDesc < 88 || offDesc + 2 * nDesc > h.bytes.size())
            return fail("description outside the header");
        for (std::uint32_t i = 0; i < nDesc; ++i)
            f.description.push_back(
                static_cast<char16_t>(h.bytes[offDesc + 2 * i] | h.bytes[offDesc + 2 * i + 1] << 8));
    }
    f.device[0] = h.i32(72), f.device[1] = h.i32(76);
    f.millimetres[0] = h.i32(80), f.millimetres[1] = h.i32(84);
    const EmfRecord& eof = f.records.back();
    // The last record must be type 14, exactly 20 bytes long, with the word at offset 16 repeating
    // that size.
    if (eof.type != 14 || eof.bytes.size() != 20 || eof.u32(16) != 20)
        return fail("no sound EOF record last");

    std::set<std::uint32_t> live;
    for (const auto& r : f.records) {
        // Records shorter than 12 bytes have no index word and count as index 0.
        const std::uint32_t index = r.bytes.size() >= 12 ? r.u32(8) : 0;
        switch (r.type) {
        case 38:
        case 39:
        case 82: // pen, brush, font
            // Index 0 is refused; with `handles` = 3 only indices 1 and 2 are valid.
            if (index == 0 || index >= f.handles) return fail("object index outside the table");
            if (!live.insert(index).second) return fail("object created over a live one");
            break;
        case 37: // select
            // Indices with the top bit set are not checked against the live set.
            if (!(index & 0x80000000u) && !live.count(index)) return fail("selecting an unknown object");
            break;
        case 40: // delete
            // `erase` returns 0 when the index was never created or was already deleted.
            if (!live.erase(index)) return fail("deleting an unknown object");
            break;
        default:
            break;
        }
    }
    if (!live.empty()) return fail("objects left undeleted");
    return f;
}

Rect drawCode128(Surface& surface, const std::string& value, int left, int top, int moduleDots,
                 int heightDots) {
    // The symbol is freed by `ZBarcode_Delete` on every return path, the early failure included.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = BARCODE_CODE128;
    // Only the bars are wanted, with no human-readable text under them.
    symbol->show_hrt = 0;
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(value.data()),
                        static_cast<int>(value.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        return {};
    const int modules = symbol->width;
    // libzint's vector units are converted to modules. A vector 140 units wide over 70 modules
    // gives 2 units per module.
    const double unitsPerModule = double{symbol->vector->width} / modules;
    const int quiet = 10 * moduleDots;
    // Example: 70 modules at 3 dots with left 0 gives right = 210 + 2 × 30 = 270.
    const Rect extent{left, top, left + modules * moduleDots + 2 * quiet, top + heightDots};
    // The white background covers the quiet zones too, so bars are always read against white.
    surface.fillRect(extent, 0xFFFFFF);
    for (auto* r = symbol->vector->rectangles; r; r = r->next) {
        // Positions are rounded to whole modules before scaling. A bar at 10 units with 2 units
        // per module and 3 dots per module lands at left + 30 + 15.
        const int x = left + quiet + static_cast<int>(std::lround(r->x / unitsPerModule)) * moduleDots;
        const int w = static_cast<int>(std::lround(r->width / unitsPerModule)) * moduleDots;
        surface.fillRect({x, top, x + w, top + heightDots}, 0);
    }
    return extent;
}

std::string decodeCode128(const QImage& image) {
    // The conversion gives one byte per pixel, matching the `Lum` view. `bytesPerLine` is passed
    // because Qt pads each row to 4 bytes.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    const auto result = ZXing::ReadBarcode(view, quor::readers::zxingHints({ZXing::BarcodeFormat::Code128}));
    return result.isValid() ? ZXing::TextUtfEncoding::ToUtf8(result.text()) : std::string{};
}

} // namespace quor::gdi::test
