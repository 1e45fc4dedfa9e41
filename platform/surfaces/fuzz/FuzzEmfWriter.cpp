// The EMF writer driven by any sequence of shapes, text, fonts and frames (coordinates anywhere in
// 32 bits): the file it finishes is always well formed. Every record is at least 8 bytes, a multiple
// of four and inside the file; the header's byte and record counts match what is there; the last
// record is EMR_EOF; no object index is used that was not created.
#include "quor/EmfWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace quor::gdi;

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos = 0;
    bool more() const { return pos < size; }
    std::uint8_t byte() { return pos < size ? data[pos++] : 0; }
    std::int32_t i32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return static_cast<std::int32_t>(v);
    }
    // Small coordinates mostly, any 32-bit value sometimes.
    std::int32_t coordinate() { return byte() < 200 ? static_cast<std::int8_t>(byte()) * 37 : i32(); }
};

std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const int dpiX = in.byte() < 250 ? 72 + in.byte() * 4 : in.i32();
    const int dpiY = in.byte() < 250 ? 72 + in.byte() * 4 : in.i32();
    std::u16string description;
    for (int n = in.byte() % 8; n > 0; --n)
        description.push_back(static_cast<char16_t>(in.byte() | in.byte() << 8));
    EmfWriter writer(dpiX, dpiY, description);
    for (int op = 0; op < 64 && in.more(); ++op) {
        const Color color = static_cast<Color>(in.i32());
        switch (in.byte() % 5) {
        case 0:
            writer.fillRect({in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()}, color);
            break;
        case 1: {
            std::vector<EmfPoint> points(3 + in.byte() % 8);
            for (auto& p : points)
                p = {in.coordinate(), in.coordinate()};
            writer.fillPolygon(points, color);
            break;
        }
        case 2:
            writer.fillEllipse({in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()}, color);
            break;
        case 3: {
            EmfFont font;
            for (int n = in.byte() % 40; n > 0; --n)
                font.face.push_back(static_cast<char16_t>(in.byte()));
            font.height = in.coordinate();
            font.weight = in.byte() & 1 ? 700 : 400;
            font.italic = in.byte() & 1;
            font.escapement = in.coordinate();
            std::u16string text;
            std::vector<std::int32_t> advances;
            for (int n = in.byte() % 12; n > 0; --n) {
                text.push_back(static_cast<char16_t>(in.byte() | in.byte() << 8));
                advances.push_back(in.coordinate());
            }
            writer.drawText(font, {in.coordinate(), in.coordinate()}, text, advances, color,
                            {in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()});
            break;
        }
        default:
            writer.setFrame({in.coordinate(), in.coordinate(), in.coordinate(), in.coordinate()});
            break;
        }
    }
    const std::vector<std::uint8_t> file = writer.finish();
    if (file.size() < 108 || word(file, 0) != 1 || word(file, 40) != EmfWriter::signature) __builtin_trap();
    if (word(file, 48) != file.size()) __builtin_trap();
    std::size_t at = 0;
    std::uint32_t records = 0, lastType = 0, objects = word(file, 56);
    while (at < file.size()) {
        if (file.size() - at < 8) __builtin_trap();
        const std::uint32_t type = word(file, at), length = word(file, at + 4);
        if (length < 8 || length % 4 != 0 || length > file.size() - at) __builtin_trap();
        // Selecting or deleting an object of ours (not a stock one) names one the header counts.
        if ((type == 37 || type == 40) && (word(file, at + 8) & 0x80000000u) == 0 &&
            word(file, at + 8) >= objects)
            __builtin_trap();
        lastType = type;
        at += length;
        ++records;
    }
    if (records != word(file, 52) || lastType != 14) __builtin_trap();
    return 0;
}
