// Any symbology, check flag, PDF417 and MaxiCode options, dimensions and value: encoding gives 0 or a
// toolkit code (32500 to 32555), and a layout keeps every bar, hexagon, disc and caption inside its
// extent.
#include "Encode.h"
#include "Layout.h"

#include "quor/Symbology.h"

#include <cstdint>
#include <string>

namespace {
using namespace quor::pelo;

// The bounds are closed, so a point lying exactly on the extent's edge counts as inside.
bool inside(double x, double y, const Layout& l) {
    return x >= 0 && y >= 0 && x <= l.width && y <= l.height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first ten bytes set the options, and the value is every byte from offset 10 on.
    if (size < 10) return 0;
    EncodeRequest rq;
    rq.symbology = 1 + data[0] % 15;
    rq.checkDigit = (data[1] & 1) != 0;
    // Casting to a signed byte before `%` gives -33 to 33, -94 to 94 and -9 to 9, so the
    // out-of-range checks in `encodePdf417` are reached.
    rq.pdf417.columns = static_cast<std::int8_t>(data[2]) % 34;
    rq.pdf417.rows = static_cast<std::int8_t>(data[3]) % 95;
    rq.pdf417.errorLevel = static_cast<std::int8_t>(data[4]) % 10;
    rq.pdf417.truncate = (data[1] & 2) != 0;
    // Modes 0 to 7 include the invalid ones that `encodeMaxiCode` refuses.
    rq.maxiCode.mode = data[5] % 8;
    // The postal code is 0 to 4 bytes from offset 6, the same bytes that later set the dimensions.
    rq.maxiCode.postalCode = std::string(reinterpret_cast<const char*>(data + 6), (data[1] >> 5) % 5u);
    rq.maxiCode.countryCode = "840";
    // A class of service of "1" has the wrong length, so modes 2 and 3 are refused with it.
    rq.maxiCode.classOfService = (data[1] & 4) ? "001" : "1";
    rq.value.assign(reinterpret_cast<const char*>(data + 10), size - 10);
    Symbol symbol;
    const std::int32_t rc = encodeSymbol(rq, symbol);
    if (rc != 0) {
        // A refused encoding must still give a toolkit code. There is nothing to lay out, so the
        // input ends here.
        if (rc < 32500 || rc > 32555) __builtin_trap();
        return 0;
    }
    Dimensions d;
    // Every dimension is at least 1, wide is strictly above narrow (narrow + 1 to narrow + 24),
    // and the PostNet pitch is above the PostNet bar width.
    d.narrow = 1 + data[6] % 12;
    d.wide = d.narrow + 1 + data[7] % 24;
    d.barHeight = 1 + data[8] * 3;
    d.postNetBar = 1 + data[7] % 5;
    d.postNetPitch = d.postNetBar + 1 + data[8] % 7;
    d.postNetTall = 3 + data[9] % 40;
    d.postNetShort = 1 + data[9] % 2;
    d.postNetQuiet = 1 + data[6] % 30;
    d.squareModules = rq.symbology == quor::codeOf(quor::Symbology::DataMatrix);
    std::optional<CaptionRequest> caption;
    // A caption is asked for only on the font road and when the top bit of byte 9 is set. Its text
    // is at most 20 bytes and its alignment is 1 to 6.
    if (quor::isFontRoad(rq.symbology) && (data[9] & 0x80)) {
        CaptionRequest c;
        c.font.face = "Any";
        c.text = rq.value.substr(0, 20);
        c.alignment = 1 + data[9] % 6;
        caption = c;
    }
    // A stand-in for the surface's text measurement: every glyph 7 dots wide, lines 12 dots high.
    const MeasureText measure = [](const quor::gdi::FontRequest&, const std::string& text) {
        // For example, "12345" measures 35 wide.
        return std::optional<quor::gdi::TextExtent>({static_cast<int>(text.size()) * 7, 12, 9, 3});
    };
    Layout l;
    // An encoded symbol must always lay out.
    if (layoutSymbol(symbol, d, caption, measure, l) != 0) __builtin_trap();
    // Each bar must lie within the extent and have positive width and height.
    for (const auto& r : l.bars)
        if (r.left < 0 || r.top < 0 || r.right > l.width || r.bottom > l.height || r.left >= r.right ||
            r.top >= r.bottom)
            __builtin_trap();
    for (const auto& h : l.hexagons)
        for (const auto& p : h)
            if (!inside(p.x, p.y, l)) __builtin_trap();
    // Both corners of each ring's bounds must lie inside the extent.
    for (const auto& g : l.rings)
        if (!inside(g.bounds.left, g.bounds.top, l) || !inside(g.bounds.right, g.bounds.bottom, l))
            __builtin_trap();
    for (const auto& caption : l.captions) {
        const auto& c = caption.cell;
        if (c.left < 0 || c.top < 0 || c.right > l.width || c.bottom > l.height) __builtin_trap();
    }
    return 0;
}
