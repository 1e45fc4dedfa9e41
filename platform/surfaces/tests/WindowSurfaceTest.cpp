#include "quor/Surface.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace quor::gdi;

namespace {

constexpr Color grey = 0x808080;

// A widget that paints itself grey and then, like the drawn control, draws through its surface
// from within its own paint handler.
class DrawingWidget : public QWidget {
  public:
    std::shared_ptr<WindowSurface> surface;
    int paints = 0;
    Rect drawnRect{20, 10, 40, 30};

  protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        p.end();
        if (surface) surface->fillRect(drawnRect, rgb(0, 0, 0xFF));
    }
};

Color at(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
               static_cast<std::uint8_t>(qBlue(p)));
}

} // namespace

TEST(WindowSurface, ReportsTheWidgetsCapabilities) {
    QWidget widget;
    widget.resize(50, 40);
    const auto s = WindowSurface::create(&widget);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->kind(), SurfaceKind::Window);
    EXPECT_EQ(s->dpiX(), widget.logicalDpiX());
    EXPECT_EQ(s->dpiY(), widget.logicalDpiY());
    EXPECT_EQ(s->planes(), 1);
    EXPECT_EQ(s->bitsPerPixel(), 32);
    EXPECT_EQ(s->widget(), &widget);
    EXPECT_EQ(s->backing().size(), widget.size());
    EXPECT_EQ(WindowSurface::create(nullptr), nullptr);
}

TEST(WindowSurface, DrawingShowsOnTheWidgetsNextPaint) {
    DrawingWidget widget;
    widget.resize(80, 60);
    const auto s = WindowSurface::create(&widget);
    s->fillRect({0, 0, 10, 10}, rgb(0xFF, 0, 0)); // drawn from outside any paint
    const PointF tri[] = {{60, 40}, {79, 40}, {79, 59}};
    s->fillPolygon(tri, rgb(0, 0xC0, 0));
    EXPECT_EQ(s->pixel(5, 5), rgb(0xFF, 0, 0));
    EXPECT_EQ(s->pixel(50, 50), std::nullopt); // nothing drawn there

    widget.surface = s; // from now on the widget also draws during its paint
    const QImage shot = widget.grab().toImage();
    EXPECT_EQ(at(shot, 5, 5), rgb(0xFF, 0, 0));   // the earlier drawing, over the widget's grey
    EXPECT_EQ(at(shot, 30, 20), rgb(0, 0, 0xFF)); // what the paint handler drew, on top at once
    EXPECT_EQ(at(shot, 50, 50), grey);            // untouched: the widget's own painting
    EXPECT_EQ(at(shot, 75, 45), rgb(0, 0xC0, 0));
    EXPECT_EQ(at(shot, 10, 10), grey); // the rectangle ends before its right/bottom edge

    // Drawing within a paint does not ask for another paint: no repaint loop.
    widget.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const int settled = widget.paints;
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(widget.paints, settled);

    s->clear();
    widget.surface.reset();
    const QImage cleared = widget.grab().toImage();
    EXPECT_EQ(at(cleared, 5, 5), grey);
}

TEST(WindowSurface, FollowsResizesAndOutlivesItsWidget) {
    auto widget = std::make_unique<QWidget>();
    widget->resize(30, 30);
    const auto s = WindowSurface::create(widget.get());
    s->fillRect({0, 0, 30, 30}, 0x0000FF);
    widget->resize(60, 20);
    QApplication::sendPostedEvents();
    const QImage b = s->backing();
    EXPECT_EQ(b.size(), QSize(60, 20));
    EXPECT_EQ(s->pixel(29, 19), Color{0x0000FF}); // kept where it still fits
    EXPECT_EQ(s->pixel(45, 5), std::nullopt);
    s->fillRect({40, 0, 60, 20}, 0x00FF00); // the new area can be drawn on
    EXPECT_EQ(s->pixel(45, 5), Color{0x00FF00});

    widget.reset();
    s->fillRect({0, 0, 10, 10}, 0); // the widget is gone: nothing happens
    EXPECT_TRUE(s->drawText({"DejaVu Sans", 10}, {0, 0}, "x", 0));
    EXPECT_EQ(s->widget(), nullptr);
    EXPECT_EQ(s->dpiX(), defaultScreenDpi);
}

TEST(WindowSurface, DrawsTextInItsColour) {
    QWidget widget;
    widget.resize(200, 60);
    const auto s = WindowSurface::create(&widget);
    ASSERT_TRUE(s->drawText({"DejaVu Sans", 16, false, true}, {5, 5}, "Window", rgb(0x20, 0x40, 0x60)));
    const QImage b = s->backing();
    int ink = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (s->pixel(x, y)) {
                EXPECT_EQ(s->pixel(x, y), rgb(0x20, 0x40, 0x60)); // no antialiased shades
                ++ink;
            }
    EXPECT_GT(ink, 50);
}
