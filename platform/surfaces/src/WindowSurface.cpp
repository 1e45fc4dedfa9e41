// The window surface: a backing image laid over a widget's own painting. An event filter on the
// widget lets the widget paint first and then draws the backing on top, within the same paint, so
// the widget needs no cooperation; resizes carry the backing along.
#include "QtDrawing.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace quor::gdi {

struct WindowSurface::Impl final : QObject {
    QPointer<QWidget> widget;
    QImage backing;
    bool inPaint = false;

    void fitToWidget() {
        if (!widget) return;
        const QSize size = widget->size().expandedTo(QSize(1, 1));
        if (backing.size() == size) return;
        QImage resized(size, QImage::Format_ARGB32_Premultiplied);
        resized.fill(Qt::transparent);
        if (!backing.isNull()) {
            QPainter p(&resized);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, backing);
        }
        backing = std::move(resized);
    }

    // Runs `draw` with an exact painter on the backing and has the result shown.
    template <class F> void paint(F&& draw) {
        if (!widget) return;
        fitToWidget();
        {
            QPainter painter(&backing);
            detail::prepareExact(painter);
            draw(painter);
        }
        if (!inPaint) widget->update(); // within the widget's paint it shows when that paint ends
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget.data()) return false;
        if (event->type() == QEvent::Resize) {
            fitToWidget();
        } else if (event->type() == QEvent::Paint && !inPaint) {
            inPaint = true;
            // The widget paints first (it may draw on this surface meanwhile); the backing goes on top.
            static_cast<QObject*>(widget.data())->event(event);
            if (widget) {
                fitToWidget();
                QPainter painter(widget.data());
                painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
                painter.drawImage(0, 0, backing);
            }
            inPaint = false;
            return true;
        }
        return false;
    }
};

WindowSurface::WindowSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
WindowSurface::~WindowSurface() = default; // deleting the filter object unhooks it from the widget

std::shared_ptr<WindowSurface> WindowSurface::create(QWidget* widget) {
    if (!widget) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->widget = widget;
    impl->fitToWidget();
    widget->installEventFilter(impl.get());
    return std::shared_ptr<WindowSurface>(new WindowSurface(std::move(impl)));
}

QWidget* WindowSurface::widget() const {
    return impl_->widget.data();
}

void WindowSurface::clear() {
    impl_->backing.fill(Qt::transparent);
    if (impl_->widget && !impl_->inPaint) impl_->widget->update();
}

QImage WindowSurface::backing() const {
    impl_->fitToWidget();
    return impl_->backing.copy();
}

std::optional<Color> WindowSurface::pixel(int x, int y) const {
    const QImage& b = impl_->backing;
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) return std::nullopt;
    const QRgb p = b.pixel(x, y);
    if (qAlpha(p) != 255) return std::nullopt;
    return detail::fromArgb(p);
}

int WindowSurface::dpiX() const {
    return impl_->widget ? impl_->widget->logicalDpiX() : defaultScreenDpi;
}
int WindowSurface::dpiY() const {
    return impl_->widget ? impl_->widget->logicalDpiY() : defaultScreenDpi;
}

void WindowSurface::fillRect(const Rect& rect, Color color) {
    const auto r = detail::toQRect(rect);
    if (r) impl_->paint([&](QPainter& p) { p.fillRect(*r, detail::toQColor(color)); });
}

void WindowSurface::fillPolygon(std::span<const PointF> points, Color color) {
    impl_->paint([&](QPainter& p) { detail::paintPolygon(p, points, color); });
}

void WindowSurface::fillEllipse(const RectF& bounds, Color color) {
    impl_->paint([&](QPainter& p) { detail::paintEllipse(p, bounds, color); });
}

bool WindowSurface::drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) {
    const int dpi = dpiY();
    if (!detail::makeFont(font, dpi)) return false;
    bool ok = true;
    impl_->paint([&](QPainter& p) { ok = detail::paintText(p, font, dpi, topLeft, text, color); });
    return ok;
}

std::optional<TextExtent> WindowSurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, dpiY(), text);
}

} // namespace quor::gdi
