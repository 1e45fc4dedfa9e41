// Drawing helpers shared by the surfaces that paint through Qt (memory, window, printer): colour and
// font conversion, and the aliased fills and text that every such surface draws in the same way.
#pragma once

#include "quor/Surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QPainter;

namespace quor::gdi::detail {

inline QColor toQColor(Color color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

// 0xAARRGGBB word of QImage's 32-bit formats, opaque.
inline std::uint32_t toArgb(Color color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

inline Color fromArgb(std::uint32_t argb) {
    return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

// `rect` as a Qt rectangle, limited to a range far beyond any device so that its width and height
// cannot overflow; nothing for an empty rectangle.
std::optional<QRect> toQRect(const Rect& rect);

// Largest character height accepted, in device dots: larger requests are mistakes, not captions.
constexpr int maxFontPixels = 16384;

// The character height in dots of `font` on a device of `dpiY` dots per inch; nothing for a face
// name that is empty or a size that gives no visible or an absurd character height.
std::optional<int> fontPixelHeight(const FontRequest& font, int dpiY);

// The Qt font for `font` at `dpiY`, without antialiasing; nothing as fontPixelHeight says.
std::optional<QFont> makeFont(const FontRequest& font, int dpiY);

// A font made once and kept for the surfaces' text: the Qt font, its metrics, and the pixels of each
// Windows-1252 character as drawn without antialiasing (made on first use). Fonts, metrics and glyphs
// are costly to make and captions repeat them, so a process keeps the fonts it used last.
struct GlyphMask {
    double advance = 0;
    int dx = 0, dy = 0; // top left of the mask from the pen position at the top of the text cell
    int width = 0, height = 0;
    std::vector<std::uint8_t> bits; // width x height, 1 = ink
    // The ink as runs of dots relative to the pen, turned by 0 to 3 quarter turns counter-clockwise
    // (made on first use of each turn).
    struct Span {
        int y, left, right; // [left, right) on row y
    };
    std::array<std::optional<std::vector<Span>>, 4> spans;
    const std::vector<Span>& turned(int quarter);
};

struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
    std::array<std::unique_ptr<GlyphMask>, 256> glyphs;
    std::array<double, 256> advances; // of each byte's character; negative until measured
    explicit CachedFont(const QFont& f) : font(f), metrics(f) { advances.fill(-1); }
    // The advance of a text: the sum of its characters' advances (no kerning is applied), which is
    // where the glyphs are placed.
    double advance(std::string_view text);
};

// Holds the cache while text is measured or drawn (the cache is shared by every surface and thread).
std::unique_lock<std::mutex> lockFontCache();
// The cached font for `font` at `dpiY` (caller holds the lock); null as makeFont says.
CachedFont* cachedFont(const FontRequest& font, int dpiY);
// The glyph of one byte (caller holds the lock).
GlyphMask& glyphOf(CachedFont& font, unsigned char byte);

// Windows-1252 bytes as a Qt string.
QString textFromBytes(std::string_view text);

// A painter set up for exact colours: no antialiasing of shapes or text, no pen.
void prepareExact(QPainter& painter);

void paintPolygon(QPainter& painter, std::span<const PointF> points, Color color);
void paintEllipse(QPainter& painter, const RectF& bounds, Color color);
// Text with its cell's top left at `topLeft`, turned about it by the font's escapement.
bool paintText(QPainter& painter, const FontRequest& font, int dpiY, PointF topLeft, std::string_view text,
               Color color);
std::optional<TextExtent> measure(const FontRequest& font, int dpiY, std::string_view text);

} // namespace quor::gdi::detail
