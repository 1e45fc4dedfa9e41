/*
 * Qt helpers shared by the Qt-painted surfaces: a GUI application made on demand, conversion of
 * rectangles, font requests and Windows-1252 text, aliased fills and text, and text measurement.
 * Fonts are built from a request and a vertical resolution. measure and the glyph functions go
 * through a small shared cache of CachedFont entries, each holding per-byte advances and glyph
 * masks filled on first use. One mutex guards the cache, and callers hold it for as long as they
 * use a returned pointer.
 */
#include "QtDrawing.h"

#include "quor/Win1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace quor::gdi {

namespace {
std::mutex appMutex;
// Static storage because the application object keeps referring to the argument count and vector
// after construction.
int appArgc = 1;
char appName[] = "quorgdi";
char* appArgv[] = {appName, nullptr};
} // namespace

// Returns true when a GUI application exists or was just made, and false only when a non-GUI
// QCoreApplication already exists. An explicit QT_QPA_PLATFORM setting is left alone.
bool ensureGuiApplication() {
    std::lock_guard lock(appMutex);
    if (auto* app = QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(app) != nullptr;
    // A process without a Qt application (a command-line program, a plain C caller): make one that
    // never shows a window. It stays for the life of the process, as the font database must.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(appArgc, appArgv);
    return true;
}

std::string resolvedFontFamily(const std::string& face) {
    if (!ensureGuiApplication()) return {};
    QFont font(QString::fromStdString(face));
    return QFontInfo(font).family().toStdString();
}

} // namespace quor::gdi

namespace quor::gdi::detail {

std::optional<QRect> toQRect(const Rect& r) {
    // Clamping each edge to ±2^24 keeps right - left at most 2^25, so it fits in int; left INT_MIN
    // and right 10 give a width of 16777226.
    constexpr int limit = 1 << 24;
    const int left = std::clamp(r.left, -limit, limit), right = std::clamp(r.right, -limit, limit);
    const int top = std::clamp(r.top, -limit, limit), bottom = std::clamp(r.bottom, -limit, limit);
    if (right <= left || bottom <= top) return std::nullopt;
    return QRect(left, top, right - left, bottom - top);
}

std::optional<int> fontPixelHeight(const FontRequest& font, int dpiY) {
    if (font.face.empty() || !std::isfinite(font.pointSize) || font.pointSize <= 0 || dpiY <= 0)
        return std::nullopt;
    // Points are 1/72 inch: 12 pt is 16 dots at 96 dpi and 100 dots at 600 dpi; below one dot or
    // above maxFontPixels is refused.
    const double pixels = std::round(font.pointSize * dpiY / 72.0);
    if (pixels < 1 || pixels > maxFontPixels) return std::nullopt;
    return static_cast<int>(pixels);
}

std::optional<QFont> makeFont(const FontRequest& fontRequest, int dpiY) {
    const auto pixels = fontPixelHeight(fontRequest, dpiY);
    if (!pixels || !ensureGuiApplication()) return std::nullopt;
    QFont font(QString::fromStdString(fontRequest.face));
    font.setPixelSize(*pixels);
    font.setBold(fontRequest.bold);
    font.setItalic(fontRequest.italic);
    font.setUnderline(fontRequest.underline);
    font.setStrikeOut(fontRequest.strikeOut);
    // Without antialiasing or kerning, glyphs stay two-coloured and each character has a fixed
    // advance, matching CachedFont::advance.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

namespace {
std::mutex fontCacheMutex;
// Most recently used last; a few fonts are enough for the captions of a program.
// Never destroyed: fonts must not outlive the application that a program may tear down first.
auto& fontCache = *new std::vector<std::pair<std::string, std::unique_ptr<CachedFont>>>();
constexpr std::size_t kCachedFonts = 16;

// The NUL after the face keeps a face ending in digits apart from the pixel count: without it,
// "A1" at 2 and "A" at 12 would both read "A12".
std::string fontKey(const FontRequest& f, int pixels) {
    return f.face + '\0' + std::to_string(pixels) + (f.bold ? "b" : "") + (f.italic ? "i" : "") +
           (f.underline ? "u" : "") + (f.strikeOut ? "s" : "");
}
} // namespace

std::unique_lock<std::mutex> lockFontCache() {
    return std::unique_lock<std::mutex>(fontCacheMutex);
}

// A hit is rotated to the back, so the front is always the least recently used. A new font evicts
// that front entry once 16 are held, which ends the life of its pointer, hence the lock.
CachedFont* cachedFont(const FontRequest& request, int dpiY) {
    const auto pixels = fontPixelHeight(request, dpiY);
    if (!pixels) return nullptr;
    const std::string key = fontKey(request, *pixels);
    for (auto it = fontCache.begin(); it != fontCache.end(); ++it) {
        if (it->first != key) continue;
        if (it + 1 != fontCache.end()) std::rotate(it, it + 1, fontCache.end());
        return fontCache.back().second.get();
    }
    const auto font = makeFont(request, dpiY);
    if (!font) return nullptr;
    if (fontCache.size() >= kCachedFonts) fontCache.erase(fontCache.begin());
    fontCache.emplace_back(key, std::make_unique<CachedFont>(*font));
    return fontCache.back().second.get();
}

// The mask is made on the first request for a byte and kept in the font's slot. A character with
// no ink keeps only its advance.
GlyphMask& glyphOf(CachedFont& font, unsigned char byte) {
    auto& slot = font.glyphs[byte];
    if (slot) return *slot;
    slot = std::make_unique<GlyphMask>();
    const QString text = textFromBytes(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    slot->advance = font.advance(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    // Drawn as the whole caption would be (baseline at the ascent below the cell's top), with room
    // for overhangs, then cut to its ink.
    const int em = font.font.pixelSize();
    // The pad leaves room for overhanging ink: a 20-dot font gives 12, so the image is the advance
    // plus 24 wide and the line height plus 24 tall.
    const int pad = em / 2 + 2;
    const int w = static_cast<int>(std::ceil(slot->advance)) + 2 * pad;
    const int h = static_cast<int>(std::ceil(font.metrics.height())) + 2 * pad;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xFF000000u);
    {
        QPainter painter(&image);
        prepareExact(painter);
        painter.setFont(font.font);
        painter.setPen(QColor(255, 255, 255));
        painter.drawText(QPointF(pad, pad + font.metrics.ascent()), text);
    }
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if ((row[x] & 0xFFu) >= 0x80u)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    }
    if (right < left) return *slot; // a blank
    // Offsets count from the pen, which sat at (pad, pad): ink first found in column 14 with pad
    // 12 gives dx = 2.
    slot->dx = left - pad;
    slot->dy = top - pad;
    slot->width = right - left + 1;
    slot->height = bottom - top + 1;
    slot->bits.resize(static_cast<std::size_t>(slot->width) * static_cast<std::size_t>(slot->height));
    for (int y = 0; y < slot->height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(top + y));
        for (int x = 0; x < slot->width; ++x)
            slot->bits[static_cast<std::size_t>(y * slot->width + x)] =
                (row[left + x] & 0xFFu) >= 0x80u ? 1 : 0;
    }
    return *slot;
}

// Each byte's advance is measured once, with -1 meaning not yet. The text's advance is the plain
// sum, so "AA" is twice "A".
double CachedFont::advance(std::string_view text) {
    double total = 0;
    for (char ch : text) {
        auto& a = advances[static_cast<unsigned char>(ch)];
        if (a < 0) a = metrics.horizontalAdvance(textFromBytes(std::string_view(&ch, 1)));
        total += a;
    }
    return total;
}

// quarter is taken modulo 4, so -1 acts as 3, and each turn's runs are built once.
const std::vector<GlyphMask::Span>& GlyphMask::turned(int quarter) {
    auto& slot = spans[static_cast<std::size_t>(quarter & 3)];
    if (slot) return *slot;
    // Every ink dot (u, v) of the upright glyph, relative to the pen at the top of the cell, turned
    // about that point; then the dots of each row joined into runs.
    std::vector<std::pair<int, int>> dots; // (y, x)
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u) {
            if (!bits[static_cast<std::size_t>(v * width + u)]) continue;
            const int cu = dx + u, cv = dy + v;
            switch (quarter & 3) {
            // A dot in column cu turns into the row above -cu, hence -cu - 1. Upright dot (3, 0)
            // lands in row -4, column 0 after one turn; after two, row -1, column -4; after three,
            // row 3, column -1.
            case 1:
                dots.emplace_back(-cu - 1, cv);
                break;
            case 2:
                dots.emplace_back(-cv - 1, -cu - 1);
                break;
            case 3:
                dots.emplace_back(cu, -cv - 1);
                break;
            default:
                dots.emplace_back(cv, cu);
                break;
            }
        }
    // Sorting by row, then column makes neighbours adjacent: dots (5,2), (5,3), (5,4) and (5,7)
    // become runs [2,5) and [7,8) on row 5.
    std::sort(dots.begin(), dots.end());
    std::vector<Span> runs;
    for (const auto& [y, x] : dots) {
        if (!runs.empty() && runs.back().y == y && runs.back().right == x)
            ++runs.back().right;
        else
            runs.push_back({y, x, x + 1});
    }
    slot = std::move(runs);
    return *slot;
}

QString textFromBytes(std::string_view text) {
    const std::u32string wide = win1252ToUtf32(text);
    return QString::fromUcs4(wide.data(), static_cast<qsizetype>(wide.size()));
}

void prepareExact(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::NoPen);
}

void paintPolygon(QPainter& painter, std::span<const PointF> points, Color color) {
    // Fewer than three points, or any non-finite coordinate, draws nothing rather than part of the
    // polygon.
    if (points.size() < 3) return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        polygon << QPointF(p.x, p.y);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void paintEllipse(QPainter& painter, const RectF& b, Color color) {
    if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.right) ||
        !std::isfinite(b.bottom))
        return;
    if (b.right <= b.left || b.bottom <= b.top) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)));
}

bool paintText(QPainter& painter, const FontRequest& fontRequest, int dpiY, PointF topLeft,
               std::string_view text, Color color) {
    // A non-finite position or a refused font reports false. Empty text with a good font succeeds
    // without drawing.
    if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return false;
    const auto font = makeFont(fontRequest, dpiY);
    if (!font) return false;
    if (text.empty()) return true;
    painter.save();
    painter.setFont(*font);
    painter.setPen(toQColor(color));
    painter.setBrush(Qt::NoBrush);
    painter.translate(topLeft.x, topLeft.y);
    // Escapement turns counter-clockwise on the page; Qt's angles turn clockwise with y downwards.
    if (fontRequest.escapement % 3600 != 0) painter.rotate(-fontRequest.escapement / 10.0);
    const QFontMetricsF metrics(*font);
    painter.drawText(QPointF(0, metrics.ascent()), textFromBytes(text));
    painter.restore();
    return true;
}

std::optional<TextExtent> measure(const FontRequest& fontRequest, int dpiY, std::string_view text) {
    const auto lock = lockFontCache();
    CachedFont* font = cachedFont(fontRequest, dpiY);
    if (!font) return std::nullopt;
    const QFontMetricsF& metrics = font->metrics;
    TextExtent extent;
    // Values round up, but 1e-6 is taken off first so that floating noise does not add a dot:
    // 12.0000001 gives 12, while 12.3 gives 13.
    extent.width = static_cast<int>(std::ceil(font->advance(text) - 1e-6));
    extent.ascent = static_cast<int>(std::ceil(metrics.ascent() - 1e-6));
    extent.descent = static_cast<int>(std::ceil(metrics.descent() - 1e-6));
    extent.height = extent.ascent + extent.descent;
    return extent;
}

} // namespace quor::gdi::detail
