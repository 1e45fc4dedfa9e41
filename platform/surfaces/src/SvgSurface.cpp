// The SVG surface: a writer of our own for the four things the engine draws. Coordinates stay in
// device dots (the view box); the width and height attributes give the physical size in inches.
#include "quor/VectorSurfaces.h"

#include "QtDrawing.h"
#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"

#include <QFontMetricsF>

#include <cmath>
#include <cstdio>
#include <optional>

namespace quor::gdi {

// Resolution and physical size are fixed at creation; body holds the SVG elements drawn so far,
// and finished records that finish has run.
struct SvgSurface::Impl {
    int dpiX, dpiY;
    // Thousandths of an inch, as finish divides by 1000 to write inches.
    double widthMils, heightMils;
    std::string body;
    std::unique_ptr<AtomicFile> file;
    bool finished = false;
};

namespace {

// Numbers as SVG wants them: no exponent, no locale, no needless digits.
std::string num(double v) {
    // Non-finite values become 0. Four decimals are printed and trailing zeros and a bare point
    // dropped: 12.5 gives "12.5" and 3 gives "3"; -0.00001 prints "-0.0000", trims to "-0" and
    // returns "0".
    if (!std::isfinite(v)) v = 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s(buf);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string hex(Color c) {
    char buf[8];
    // Color keeps red in its low byte, so 0x0000FF gives "#ff0000".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c & 0xFFu, (c >> 8) & 0xFFu, (c >> 16) & 0xFFu);
    return buf;
}

std::string escaped(const QString& text) {
    std::string out;
    // Escaping works on UTF-8 bytes, so multibyte characters pass unchanged. Control characters
    // other than tab, newline included, are dropped.
    for (const char c : text.toUtf8().toStdString()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters are not allowed in XML 1.0.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

void checkSize(int dpiX, int dpiY, double widthMils, double heightMils) {
    // The negated comparisons also reject NaN sizes; 1e7 thousandths is 10000 inches.
    if (dpiX <= 0 || dpiY <= 0 || !(widthMils > 0) || !(heightMils > 0) || widthMils > 1e7 ||
        heightMils > 1e7)
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue,
                           "a vector surface needs a positive resolution and size");
}

} // namespace

SvgSurface::SvgSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SvgSurface::~SvgSurface() = default;

std::shared_ptr<SvgSurface> SvgSurface::create(const std::string& fileName, int dpiX, int dpiY,
                                               double widthMils, double heightMils) {
    checkSize(dpiX, dpiY, widthMils, heightMils);
    auto impl = std::make_unique<Impl>(Impl{dpiX, dpiY, widthMils, heightMils, {}, nullptr, false});
    if (!fileName.empty()) impl->file = std::make_unique<AtomicFile>(fileName);
    return std::shared_ptr<SvgSurface>(new SvgSurface(std::move(impl)));
}

// Drawing stops once finished is set, so later calls rebuild the same bytes from the kept body.
std::vector<std::uint8_t> SvgSurface::finish() {
    impl_->finished = true;
    // The view box is the page in dots: 8500 by 11000 thousandths at 300 dpi gives 2550 by 3300.
    // preserveAspectRatio none lets x and y scale separately when the two resolutions differ.
    const double w = impl_->widthMils * impl_->dpiX / 1000.0, h = impl_->heightMils * impl_->dpiY / 1000.0;
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
                      num(impl_->widthMils / 1000.0) + "in\" height=\"" + num(impl_->heightMils / 1000.0) +
                      "in\" viewBox=\"0 0 " + num(w) + ' ' + num(h) +
                      "\" preserveAspectRatio=\"none\" shape-rendering=\"crispEdges\">\n" + impl_->body +
                      "</svg>\n";
    return {doc.begin(), doc.end()};
}

void SvgSurface::close() {
    const auto bytes = finish();
    // The file is moved out first, so a later close, or one after a failed write or commit, writes
    // nothing.
    if (const auto file = std::move(impl_->file)) { // once: the file is spent after
        file->write(bytes);
        file->commit();
    }
}

bool SvgSurface::isClosed() const {
    return impl_->finished;
}
int SvgSurface::dpiX() const {
    return impl_->dpiX;
}
int SvgSurface::dpiY() const {
    return impl_->dpiY;
}

void SvgSurface::fillRect(const Rect& rect, Color color) {
    // Widths are computed in 64 bits, so left -1 with right INT_MAX cannot overflow.
    if (impl_->finished || rect.right <= rect.left || rect.bottom <= rect.top) return;
    impl_->body += "<rect x=\"" + std::to_string(rect.left) + "\" y=\"" + std::to_string(rect.top) +
                   "\" width=\"" + std::to_string(std::int64_t{rect.right} - rect.left) + "\" height=\"" +
                   std::to_string(std::int64_t{rect.bottom} - rect.top) + "\" fill=\"" + hex(color) +
                   "\"/>\n";
}

void SvgSurface::fillPolygon(std::span<const PointF> points, Color color) {
    if (impl_->finished || points.size() < 3) return;
    std::string d;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        d += (d.empty() ? "M" : " L") + num(p.x) + ' ' + num(p.y);
    }
    // Z closes the outline; evenodd matches the odd-even fill of the Qt surfaces.
    impl_->body += "<path d=\"" + d + " Z\" fill=\"" + hex(color) + "\" fill-rule=\"evenodd\"/>\n";
}

void SvgSurface::fillEllipse(const RectF& b, Color color) {
    if (impl_->finished) return;
    if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.right) ||
        !std::isfinite(b.bottom))
        return;
    impl_->body += "<ellipse cx=\"" + num((b.left + b.right) / 2) + "\" cy=\"" + num((b.top + b.bottom) / 2) +
                   "\" rx=\"" + num(std::abs(b.right - b.left) / 2) + "\" ry=\"" +
                   num(std::abs(b.bottom - b.top) / 2) + "\" fill=\"" + hex(color) + "\"/>\n";
}

bool SvgSurface::drawText(const FontRequest& fontRequest, PointF topLeft, std::string_view text,
                          Color color) {
    // The checks run in the same order as on the Qt surfaces: a bad position or font reports
    // false, while a finished surface or empty text succeeds without drawing.
    if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return false;
    const auto font = detail::makeFont(fontRequest, impl_->dpiY);
    if (!font) return false;
    if (impl_->finished || text.empty()) return true;
    const QFontMetricsF metrics(*font);
    const QString qtext = detail::textFromBytes(text);
    const double ascent = metrics.ascent();
    const double width = metrics.horizontalAdvance(qtext);
    // Escapement is tenths of a degree counter-clockwise. For 900 the angle is 90, so sin is 1 and
    // cos is 0, and the baseline origin lies one ascent to the right of topLeft.
    const double angle = fontRequest.escapement / 10.0;
    const double rad = angle * 3.14159265358979323846 / 180.0;
    // The baseline origin: the cell's top left moved down by the ascent, turned with the text.
    const double x = topLeft.x + ascent * std::sin(rad), y = topLeft.y + ascent * std::cos(rad);
    std::string decoration;
    if (fontRequest.underline) decoration += " underline";
    if (fontRequest.strikeOut) decoration += " line-through";
    std::string element = "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" font-family=\"" +
                          escaped(QString::fromStdString(fontRequest.face)) + "\" font-size=\"" +
                          std::to_string(font->pixelSize()) + "\"";
    if (fontRequest.bold) element += " font-weight=\"bold\"";
    if (fontRequest.italic) element += " font-style=\"italic\"";
    if (!decoration.empty()) element += " text-decoration=\"" + decoration.substr(1) + "\"";
    // SVG turns clockwise with y downwards, hence the negated angle, applied about the baseline
    // origin.
    if (angle != 0) element += " transform=\"rotate(" + num(-angle) + ' ' + num(x) + ' ' + num(y) + ")\"";
    // textLength stretches the viewer's glyphs to the width Qt measured, so the caption spans the
    // same distance whatever font the viewer picks.
    if (width > 0) element += " textLength=\"" + num(width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    element += " fill=\"" + hex(color) + "\" xml:space=\"preserve\">" + escaped(qtext) + "</text>\n";
    impl_->body += element;
    return true;
}

std::optional<TextExtent> SvgSurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, impl_->dpiY, text);
}

} // namespace quor::gdi
