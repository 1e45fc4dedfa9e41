// The PDF surface: Qt's PDF writer into memory, on one page exactly as large as the symbol, written
// out whole on close.
#include "quor/VectorSurfaces.h"

#include "QtDrawing.h"
#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace quor::gdi {

// The PDF is written into bytes through buffer; painter draws on writer from create until finish
// ends it.
struct PdfSurface::Impl {
    int dpi = 0;
    QByteArray bytes;
    QBuffer buffer{&bytes};
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::unique_ptr<AtomicFile> file;
    bool finished = false;
};

PdfSurface::PdfSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Ends a painter that is still active, so the writer can shut down with its page; no file is
// written here.
PdfSurface::~PdfSurface() {
    if (impl_->painter.isActive()) impl_->painter.end();
}

std::shared_ptr<PdfSurface> PdfSurface::create(const std::string& fileName, int dpi, double widthMils,
                                               double heightMils) {
    // Sizes are in thousandths of an inch, so 2e5 is 200 inches; the !(x > 0) form also rejects
    // NaN.
    if (dpi <= 0 || dpi > 100000 || !(widthMils > 0) || !(heightMils > 0) || widthMils > 2e5 ||
        heightMils > 2e5)
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue,
                           "a PDF surface needs a positive resolution and a size up to 200 inches");
    if (!ensureGuiApplication())
        throw RuntimeError(RuntimeErrorNumber::PrinterError, "PDF output needs a Qt GUI application");
    auto impl = std::make_unique<Impl>();
    impl->dpi = dpi;
    // With an empty file name, the PDF can only be obtained through finish.
    if (!fileName.empty()) impl->file = std::make_unique<AtomicFile>(fileName);
    impl->buffer.open(QIODevice::WriteOnly);
    impl->writer = std::make_unique<QPdfWriter>(&impl->buffer);
    impl->writer->setCreator(QStringLiteral("Quorbar"));
    impl->writer->setResolution(dpi);
    // A custom page of exactly the requested size with no margins, so device coordinates start at
    // the page corner.
    const QPageSize page(QSizeF(widthMils / 1000.0, heightMils / 1000.0), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    impl->writer->setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    if (!impl->painter.begin(impl->writer.get()))
        throw RuntimeError(RuntimeErrorNumber::PrinterError, "the PDF writer cannot start");
    detail::prepareExact(impl->painter);
    return std::shared_ptr<PdfSurface>(new PdfSurface(std::move(impl)));
}

// Ending the painter completes the PDF once; later calls return the same bytes again as a new
// copy.
std::vector<std::uint8_t> PdfSurface::finish() {
    if (!impl_->finished) {
        impl_->finished = true;
        impl_->painter.end();
    }
    return {impl_->bytes.begin(), impl_->bytes.end()};
}

// The file is moved out, so a second close writes nothing; errors from write or commit reach the
// caller.
void PdfSurface::close() {
    const auto bytes = finish();
    if (const auto file = std::move(impl_->file)) {
        file->write(bytes);
        file->commit();
    }
}

// True after finish as well as after close.
bool PdfSurface::isClosed() const {
    return impl_->finished;
}
int PdfSurface::dpiX() const {
    return impl_->dpi;
}
int PdfSurface::dpiY() const {
    return impl_->dpi;
}

void PdfSurface::fillRect(const Rect& rect, Color color) {
    const auto r = detail::toQRect(rect);
    if (!impl_->finished && r) impl_->painter.fillRect(*r, detail::toQColor(color));
}

void PdfSurface::fillPolygon(std::span<const PointF> points, Color color) {
    if (!impl_->finished) detail::paintPolygon(impl_->painter, points, color);
}

void PdfSurface::fillEllipse(const RectF& bounds, Color color) {
    if (!impl_->finished) detail::paintEllipse(impl_->painter, bounds, color);
}

// A font failure is reported even after finishing; drawing after that is accepted and ignored.
bool PdfSurface::drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) {
    if (!detail::makeFont(font, impl_->dpi)) return false;
    if (impl_->finished) return true;
    return detail::paintText(impl_->painter, font, impl_->dpi, topLeft, text, color);
}

std::optional<TextExtent> PdfSurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, impl_->dpi, text);
}

} // namespace quor::gdi
