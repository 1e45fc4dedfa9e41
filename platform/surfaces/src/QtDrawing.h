// Drawing helpers shared by the surfaces that paint through Qt (memory, window, printer): colour and
// font conversion, and the aliased fills and text that every such surface draws in the same way.
#pragma once

#include "quor/Surface.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <optional>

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
std::optional<int> fontPixelHeight(const FontSpec& font, int dpiY);

// The Qt font for `font` at `dpiY`, without antialiasing; nothing as fontPixelHeight says.
std::optional<QFont> makeFont(const FontSpec& font, int dpiY);

// Windows-1252 bytes as a Qt string.
QString textFromBytes(std::string_view text);

// A painter set up for exact colours: no antialiasing of shapes or text, no pen.
void prepareExact(QPainter& painter);

void paintPolygon(QPainter& painter, std::span<const PointF> points, Color color);
void paintEllipse(QPainter& painter, const RectF& bounds, Color color);
// Text with its cell's top left at `topLeft`, turned about it by the font's escapement.
bool paintText(QPainter& painter, const FontSpec& font, int dpiY, PointF topLeft, std::string_view text,
               Color color);
std::optional<TextExtent> measure(const FontSpec& font, int dpiY, std::string_view text);

} // namespace quor::gdi::detail
