// The standard layout of the UPC/EAN symbols with their human-readable digits, as retail symbols are
// printed: the guard bars (and UPC-A's first and last symbol characters) reach 5 modules below the
// data bars, each digit is set in OCR-B centred under its own 7-module symbol character, EAN-13's
// first digit stands left of the start guard, UPC-A's and UPC-E's number system and check digits
// stand outside the guards in smaller type, and the add-on's digits stand above the add-on, whose bars
// begin below them. Every size follows the module, so the digits scale with the percent of nominal.
#include "Layout.h"

#include "quor/BC_Errors.h"
#include "quor/Symbology.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quor::pelo {
namespace {

struct ModuleRange {
    int begin, end; // [begin, end) in modules from the first bar
};

// Where the bars reach below the data bars: the guards, and for UPC-A the first and last symbol
// characters, whose digits are printed outside the symbol.
std::vector<ModuleRange> longBars(Symbology symbology) {
    switch (symbology) {
    case Symbology::UPCA:
        return {{0, 10}, {45, 50}, {85, 95}};
    case Symbology::UPCE:
        return {{0, 3}, {45, 51}};
    case Symbology::EanJan8:
        return {{0, 3}, {31, 36}, {64, 67}};
    default:
        return {{0, 3}, {45, 50}, {92, 95}};
    }
}

enum class Place { Under, OutsideLeft, OutsideRight, Above };

struct Digit {
    char digit;
    int module; // the first module of the symbol character it names (Under, Above)
    Place place;
    bool small;
};

std::vector<Digit> digitPlaces(const RetailDigits& r) {
    std::vector<Digit> out;
    const auto& d = r.digits;
    auto under = [&](std::size_t from, std::size_t count, int firstModule) {
        for (std::size_t i = 0; i < count && from + i < d.size(); ++i)
            out.push_back({d[from + i], firstModule + 7 * static_cast<int>(i), Place::Under, false});
    };
    switch (static_cast<Symbology>(r.symbology)) {
    case Symbology::UPCA: // UPC-A: 12 digits; the first and the last outside, small
        if (d.size() != 12) break;
        out.push_back({d[0], 0, Place::OutsideLeft, true});
        under(1, 5, 10);
        under(6, 5, 50);
        out.push_back({d[11], 0, Place::OutsideRight, true});
        break;
    case Symbology::UPCE: // UPC-E: number system, six digits, check digit
        if (d.size() != 8) break;
        out.push_back({d[0], 0, Place::OutsideLeft, true});
        under(1, 6, 3);
        out.push_back({d[7], 0, Place::OutsideRight, true});
        break;
    case Symbology::EanJan8: // EAN-8: two groups of four
        under(0, 4, 3);
        under(4, 4, 36);
        break;
    default: // EAN-13: the first digit before the start guard, then two groups of six
        if (d.size() != 13) break;
        out.push_back({d[0], 0, Place::OutsideLeft, false});
        under(1, 6, 3);
        under(7, 6, 50);
        break;
    }
    // Add-on: start guard of 4 modules, then a 7-module character every 9 modules.
    for (std::size_t i = 0; i < r.addOn.size(); ++i)
        out.push_back({r.addOn[i], r.addOnStart + 4 + 9 * static_cast<int>(i), Place::Above, false});
    return out;
}

struct Face {
    gdi::FontRequest font;
    gdi::TextExtent extent; // of one digit (the widest of the ten, by their average advance)
};

std::optional<Face> makeFace(const std::string& family, int pixels, int fontDpi, const MeasureText& measure) {
    Face f;
    f.font.face = family;
    f.font.pointSize = pixels * 72.0 / fontDpi;
    const auto all = measure(f.font, "0123456789");
    if (!all || all->height <= 0 || all->width <= 0) return std::nullopt;
    f.extent = *all;
    f.extent.width = (all->width + 9) / 10;
    return f;
}

} // namespace

std::int32_t layoutRetail(const Symbol& s, const Dimensions& d, const std::string& family,
                          const MeasureText& measure, Layout& out) {
    const auto& r = *s.retail;
    const int x = d.narrow;
    const int x0 = s.quietLeft * x;
    const int barBottom = d.barHeight;
    const int guardBottom = barBottom + 5 * x;
    const int gap = std::max(1, static_cast<int>(std::lround(x * 0.5)));

    // OCR-B at 9 modules to the em sets a digit about 6.5 modules wide and 7 high, inside its 7-module
    // character; the outer UPC digits at 7 modules to the em.
    const auto big = makeFace(family, std::max(1, 9 * x), d.fontDpi, measure);
    const auto small = makeFace(family, std::max(1, 7 * x), d.fontDpi, measure);
    if (!big || !small) return bc_errors::BC_ERR_SELECT_FONT;

    const int mainTextTop = barBottom + gap;
    const int baseline = mainTextTop + big->extent.ascent;
    const bool hasAddOn = !r.addOn.empty();
    const int addOnBarTop = std::clamp(big->extent.ascent + gap, 0, std::max(0, guardBottom - x));

    // Bars: data bars down to the data bar bottom, the long ones down to the guard bottom, the add-on's
    // from below its digits down to the guard bottom.
    const auto ranges = longBars(static_cast<Symbology>(r.symbology));
    int module = 0, pos = x0;
    for (const auto& e : s.elements) {
        const int w = e.modules * x;
        if (e.bar) {
            const bool addOn = hasAddOn && module >= r.addOnStart;
            const bool isLong = std::any_of(ranges.begin(), ranges.end(), [&](const ModuleRange& m) {
                return module >= m.begin && module + e.modules <= m.end;
            });
            const int top = addOn ? addOnBarTop : 0;
            const int bottom = addOn || isLong ? guardBottom : barBottom;
            out.bars.push_back(gdi::Rect{pos, top, pos + w, bottom});
        }
        module += e.modules;
        pos += w;
    }
    const int barsRight = pos;
    const int mainRight = x0 + r.mainModules * x;

    int height = guardBottom;
    int minLeft = 0, maxRight = barsRight + s.quietRight * x;
    for (const auto& digit : digitPlaces(r)) {
        const Face& f = digit.small ? *small : *big;
        const int w = f.extent.width;
        int left = 0, top = 0;
        switch (digit.place) {
        case Place::Under:
            left = x0 + digit.module * x + (7 * x - w) / 2;
            top = mainTextTop;
            break;
        case Place::Above:
            left = x0 + digit.module * x + (7 * x - w) / 2;
            top = 0;
            break;
        case Place::OutsideLeft:
            left = x0 - x - w;
            top = baseline - f.extent.ascent;
            break;
        case Place::OutsideRight:
            left = mainRight + x;
            top = baseline - f.extent.ascent;
            break;
        }
        const gdi::Rect cell{left, top, left + w, top + f.extent.height};
        out.captions.push_back(Layout::Caption{f.font, std::string(1, digit.digit), cell});
        minLeft = std::min(minLeft, cell.left);
        maxRight = std::max(maxRight, cell.right);
        height = std::max(height, cell.bottom);
    }
    // A face wider than OCR-B may reach past the quiet zone: the extent grows to hold it.
    const int dx = -minLeft;
    if (dx > 0) {
        for (auto& b : out.bars)
            b.left += dx, b.right += dx;
        for (auto& c : out.captions)
            c.cell.left += dx, c.cell.right += dx;
    }
    out.width = maxRight + dx;
    out.height = height;
    return 0;
}

} // namespace quor::pelo
