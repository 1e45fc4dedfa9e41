// The metafile surface: records drawing as EMF through EmfWriter. The target file is checked and its
// temporary created (AtomicFile) when the surface is made, so a path that cannot be written fails at
// once; close() writes the records and renames the temporary into place.
#include "QtDrawing.h"
#include "quor/AtomicFile.h"
#include "quor/EmfWriter.h"
#include "quor/RuntimeError.h"
#include "quor/Win1252.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor::gdi {

// Holds the recording state: the writer collects records in memory until close, file is the
// target's AtomicFile, and closed turns every drawing call into a no-op.
struct MetafileSurface::Impl {
    Impl(std::string name, int x, int y, std::u16string description)
        : fileName(std::move(name)), dpiX(x), dpiY(y), writer(x, y, std::move(description)) {}
    std::string fileName;
    int dpiX, dpiY;
    int bitsPerPixel = 32;
    EmfWriter writer;
    std::unique_ptr<AtomicFile> file;
    bool closed = false;
};

namespace {

// Rounds a device coordinate to an EMF integer; a non-finite value becomes 0, and values are
// clamped to ±1e9, which fits in int32.
std::int32_t dot(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int32_t>(std::llround(std::clamp(v, -1e9, 1e9)));
}

std::u16string toUtf16(std::string_view win1252) {
    std::u16string out;
    for (const char32_t c : win1252ToUtf32(win1252))
        out.push_back(static_cast<char16_t>(c)); // all in the BMP
    return out;
}

} // namespace

MetafileSurface::MetafileSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
MetafileSurface::~MetafileSurface() = default; // an uncommitted AtomicFile removes its temporary

std::shared_ptr<MetafileSurface> MetafileSurface::create(const std::string& fileName, int dpiX, int dpiY,
                                                         std::optional<Rect> frame,
                                                         const std::string& description) {
    // The resolution is checked first and throws; the AtomicFile may then throw for the path,
    // before anything is drawn.
    if (dpiX <= 0 || dpiY <= 0 || dpiX > EmfWriter::maxMetafileDpi || dpiY > EmfWriter::maxMetafileDpi)
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue,
                           "metafile resolution must lie between 1 and " +
                               std::to_string(EmfWriter::maxMetafileDpi));
    auto impl = std::make_unique<Impl>(fileName, dpiX, dpiY, toUtf16(description));
    impl->file = std::make_unique<AtomicFile>(fileName); // FileError (75) with the system's reason
    // Without a frame the writer's own default is kept.
    if (frame) impl->writer.setFrame(*frame);
    return std::shared_ptr<MetafileSurface>(new MetafileSurface(std::move(impl)));
}

std::shared_ptr<MetafileSurface> MetafileSurface::createFor(const std::string& fileName,
                                                            const Surface& reference,
                                                            std::optional<Rect> frame,
                                                            const std::string& description) {
    auto surface = create(fileName, reference.dpiX(), reference.dpiY(), frame, description);
    // Copies the reference's depth unchanged; here it is only reported by bitsPerPixel.
    surface->impl_->bitsPerPixel = reference.bitsPerPixel();
    return surface;
}

const std::string& MetafileSurface::fileName() const {
    return impl_->fileName;
}
bool MetafileSurface::isClosed() const {
    return impl_->closed;
}

// Finishes the writer and commits; errors from write or commit reach the caller, and any later
// call returns at once.
void MetafileSurface::close() {
    if (impl_->closed) return;
    impl_->closed = true;                     // also after a failure: the surface is spent either way
    const auto file = std::move(impl_->file); // gone after this call, committed or not
    file->write(impl_->writer.finish());
    file->commit();
}

int MetafileSurface::dpiX() const {
    return impl_->dpiX;
}
int MetafileSurface::dpiY() const {
    return impl_->dpiY;
}
int MetafileSurface::bitsPerPixel() const {
    return impl_->bitsPerPixel;
}

void MetafileSurface::fillRect(const Rect& rect, Color color) {
    if (!impl_->closed) impl_->writer.fillRect(rect, color);
}

void MetafileSurface::fillPolygon(std::span<const PointF> points, Color color) {
    if (impl_->closed) return;
    std::vector<EmfPoint> dots;
    dots.reserve(points.size());
    for (const auto& p : points) {
        // One non-finite point drops the whole polygon rather than drawing a distorted one.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        dots.push_back({dot(p.x), dot(p.y)});
    }
    impl_->writer.fillPolygon(dots, color);
}

void MetafileSurface::fillEllipse(const RectF& b, Color color) {
    if (impl_->closed) return;
    if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.right) ||
        !std::isfinite(b.bottom))
        return;
    impl_->writer.fillEllipse({dot(b.left), dot(b.top), dot(b.right), dot(b.bottom)}, color);
}

bool MetafileSurface::drawText(const FontRequest& fontRequest, PointF topLeft, std::string_view text,
                               Color color) {
    // A non-finite position fails before the font is made; once the font exists, a closed surface
    // or empty text still reports success.
    if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return false;
    const auto font = detail::makeFont(fontRequest, impl_->dpiY);
    if (!font) return false;
    if (impl_->closed || text.empty()) return true;

    // The advance of every character as this system measures it, so that readers lay the text out
    // as wide as the caption was planned, whatever font they substitute.
    const QFontMetricsF metrics(*font);
    const QString qtext = detail::textFromBytes(text);
    std::vector<std::int32_t> advances;
    advances.reserve(static_cast<std::size_t>(qtext.size()));
    double end = 0;
    std::int32_t placed = 0;
    // Each advance is the step between rounded running totals, so the advances add up to the
    // rounded width: 5.4, 5.4, 5.4 give ends 5, 11, 16 and advances 5, 6, 5.
    for (qsizetype i = 0; i < qtext.size(); ++i) {
        end += metrics.horizontalAdvance(qtext.at(i));
        const auto next = static_cast<std::int32_t>(std::llround(end));
        advances.push_back(next - placed);
        placed = next;
    }

    // The baseline origin and the turned cell's bounding box.
    const double angle = fontRequest.escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle);
    const double ascent = metrics.ascent(), height = metrics.ascent() + metrics.descent();
    // The width is the larger of the summed advances and the whole string's measure.
    const double width = std::max<double>(placed, metrics.horizontalAdvance(qtext));
    // The origin moves down the turned cell by the ascent, to the baseline.
    const PointF origin{topLeft.x + ascent * s, topLeft.y + ascent * c};
    // The turned cell's four corners: top-left, end of the top edge, bottom-left and bottom-right.
    const PointF corners[] = {topLeft,
                              {topLeft.x + width * c, topLeft.y - width * s},
                              {topLeft.x + height * s, topLeft.y + height * c},
                              {topLeft.x + width * c + height * s, topLeft.y - width * s + height * c}};
    double l = corners[0].x, t = corners[0].y, r = l, b = t;
    for (const auto& p : corners)
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    // Floor and ceiling widen the box to whole device units so it contains every corner.
    const Rect bounds{dot(std::floor(l)), dot(std::floor(t)), dot(std::ceil(r)), dot(std::ceil(b))};

    EmfFont emfFont;
    emfFont.face = toUtf16(fontRequest.face);
    emfFont.height = font->pixelSize();
    // Bold maps to weight 700, otherwise 400.
    emfFont.weight = fontRequest.bold ? 700 : 400;
    emfFont.italic = fontRequest.italic;
    emfFont.underline = fontRequest.underline;
    emfFont.strikeOut = fontRequest.strikeOut;
    emfFont.escapement = fontRequest.escapement;
    // The face and the text are stored as UTF-16 converted from Windows-1252.
    impl_->writer.drawText(emfFont, {dot(origin.x), dot(origin.y)}, toUtf16(text), advances, color, bounds);
    return true;
}

std::optional<TextExtent> MetafileSurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, impl_->dpiY, text);
}

} // namespace quor::gdi
