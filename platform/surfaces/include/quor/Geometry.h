// The plain value types of drawing: colours, rectangles and points in device dots, font
// requests and text extents. Free of Qt, so code that only lays shapes out (and its fuzz target)
// needs none of the drawing surfaces.
//
// Coordinates are device dots, origin at the top left, y growing downwards. Rectangles are
// [left, right) x [top, bottom). Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <string>

namespace quor::gdi {

using Color = std::uint32_t; // 0x00BBGGRR, as the toolkit's callers give colours

constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{r} | (Color{g} << 8) | (Color{b} << 16);
}

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// One rectangle of a batch, in its colour.
struct Fill {
    Rect rect;
    Color color = 0;
};

struct PointF {
    double x = 0, y = 0;
};

struct RectF {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct FontRequest {
    std::string face;      // font family name, looked up through fontconfig
    double pointSize = 10; // points (1/72 inch) at the surface's resolution
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0; // text angle in tenths of a degree, counter-clockwise
};

struct TextExtent {
    int width = 0;  // advance of the whole text, device dots, unrotated
    int height = 0; // line height (ascent + descent)
    int ascent = 0;
    int descent = 0;
};

} // namespace quor::gdi
