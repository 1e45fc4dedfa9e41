// From an encoded symbol to shapes on whole device dots, before any turning: every narrow bar of a
// symbol gets the same number of dots, every wide bar the same number, every module the same size,
// and the quiet zones lie inside the extent. Painting then only turns and offsets the shapes.
#pragma once

#include "Encode.h"

#include "quor/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quor::pelo {

// What the record asks for, resolved to dots along the symbol's own axes ("along" runs with the bars'
// widths, "across" with their heights).
struct Dimensions {
    int narrow = 1;    // narrow bar / module width, dots
    int wide = 2;      // wide bar width (two-width symbologies), dots
    int barHeight = 1; // bar height (linear), total height of the rows (PDF417), dots
    // PostNet, fixed by the postal standard: bar width, pitch, tall and short bar heights, clear zone.
    int postNetBar = 1;
    int postNetPitch = 2;
    int postNetTall = 2;
    int postNetShort = 1;
    int postNetQuiet = 1;
    bool squareModules = false; // Data Matrix: module height = width
    int fontDpi = 96;           // the surface's vertical resolution, which turns font points into dots
};

struct CaptionRequest {
    gdi::FontRequest font;
    std::string text;
    int alignment = 0; // 1..6 (0: no caption)
};

using Hexagon = std::array<gdi::PointF, 6>;

struct Ring {
    gdi::RectF bounds;
    bool dark = false;
};

struct Layout {
    int width = 0; // extent in dots, before turning
    int height = 0;
    std::vector<gdi::Rect> bars;   // dark rectangles
    std::vector<Hexagon> hexagons; // dark hexagons (MaxiCode)
    std::vector<Ring> rings;       // bullseye discs, largest first (MaxiCode)
    struct Caption {
        gdi::FontRequest font;
        std::string text;
        gdi::Rect cell; // the text cell, unturned
    };
    std::vector<Caption> captions; // the caption, or the human-readable digits of a UPC/EAN symbol
};

// The extent of a caption text in dots, or nothing when the surface cannot use the font.
using MeasureText =
    std::function<std::optional<gdi::TextExtent>(const gdi::FontRequest&, const std::string&)>;

// The largest extent of a symbol, in dots along either axis: far beyond any real symbol (1677 inches
// at the engine's highest resolution), well inside what painters handle exactly (Qt's rasteriser
// works in fixed point and wraps beyond 2^25 dots).
inline constexpr int kMaxExtentDots = 1 << 24;

// 0 and the layout; 32521 or 32522 when the bars alone are wider or taller than kMaxExtentDots, 32524
// when the caption font cannot be used, 32525 when the caption would make the extent larger.
std::int32_t layoutSymbol(const Symbol& symbol, const Dimensions& dims,
                          const std::optional<CaptionRequest>& caption, const MeasureText& measure,
                          Layout& layout);

// A UPC/EAN symbol in the standard layout (RetailLayout.cpp): guard bars reaching below the data bars,
// the digits set in `face` (its size is worked out here from the module) under their halves, the
// outer digits in smaller type, add-on digits above the add-on. 32524 when the face cannot be used.
std::int32_t layoutRetail(const Symbol& symbol, const Dimensions& dims, const std::string& face,
                          const MeasureText& measure, Layout& layout);

// A rectangle of the unturned layout on the device: turned counter-clockwise by `rotation` quarter turns
// within the extent, then moved to the origin.
gdi::Rect turnRect(const gdi::Rect& r, int width, int height, int rotation, int originX, int originY);
gdi::PointF turnPoint(gdi::PointF p, int width, int height, int rotation, int originX, int originY);

} // namespace quor::pelo
