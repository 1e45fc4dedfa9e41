// Drawing surfaces: what stands in for device contexts. A surface is reached through a 32-bit
// handle from a process-wide table, so the drawn control and the drawing engine (two shared
// libraries) agree on it; an unknown or released handle is reported, never dereferenced.
//
// Coordinates are device dots (pixels, printer dots), origin at the top left, y growing downwards.
// Rectangles are [left, right) x [top, bottom). Colours are 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#if defined(QUOR_GDI_BUILDING)
#define QUOR_GDI_API __attribute__((visibility("default")))
#else
#define QUOR_GDI_API
#endif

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

struct PointF {
    double x = 0, y = 0;
};

struct RectF {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct FontSpec {
    std::string face;        // font family name, looked up through fontconfig
    double pointSize = 10;   // points (1/72 inch) at the surface's resolution
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;      // text angle in tenths of a degree, counter-clockwise
};

struct TextExtent {
    int width = 0;   // advance of the whole text, device dots, unrotated
    int height = 0;  // line height (ascent + descent)
    int ascent = 0;
    int descent = 0;
};

enum class SurfaceKind { Memory, Window, Printer, Metafile };

class QUOR_GDI_API Surface {
public:
    virtual ~Surface();
    virtual SurfaceKind kind() const = 0;

    // Device capabilities.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int planes() const = 0;
    virtual int bitsPerPixel() const = 0;

    // Solid fills without antialiasing, so that every edge lands on whole dots.
    virtual void fillRect(const Rect& rect, Color color) = 0;
    virtual void fillPolygon(std::span<const PointF> points, Color color) = 0;
    virtual void fillEllipse(const RectF& bounds, Color color) = 0;

    // Text in single-byte (Windows-1252) encoding; `topLeft` is the top left of the text cell
    // before the font's escapement turns it about that point. False when the font or the text
    // cannot be drawn; nothing is drawn then.
    virtual bool drawText(const FontSpec& font, PointF topLeft, std::string_view text, Color color) = 0;
    virtual std::optional<TextExtent> measureText(const FontSpec& font, std::string_view text) const = 0;
};

// The handle table. Handles are positive, never reused within a process.
QUOR_GDI_API std::int32_t registerSurface(std::shared_ptr<Surface> surface);
QUOR_GDI_API std::shared_ptr<Surface> findSurface(std::int32_t handle); // null when unknown
QUOR_GDI_API bool releaseSurface(std::int32_t handle);

} // namespace quor::gdi
