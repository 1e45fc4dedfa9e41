// The engine on the other kinds of surface: a printer job written as PDF (rasterised by pdftoppm,
// as a user's viewer would show it) and a widget's window surface. What lands there decodes.
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace pelotest {
namespace {
namespace gdi = quor::gdi;
namespace api = quor::pelodraw_api;

TEST(EngineOnPrinter, PdfPagesDecode) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) missing";
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("QUOR_KEEP_TEST_FILES")) dir.setAutoRemove(false);
    const QString pdf = dir.filePath("engine.pdf");
    auto printer = gdi::PrinterSurface::openPdf(pdf.toStdString(), 600, "engine test");
    const auto handle = gdi::registerSurface(printer);
    auto p = api::defaultParams();
    p.symbology = PELO32_SYM_CODE128;
    p.value = "Printed 0123456789";
    p.caption = "Printed 0123456789";
    p.fontFace = "DejaVu Sans";
    p.barWidth = 15;
    p.left = 500;
    p.top = 500;
    ASSERT_EQ(drawOn(handle, p), 0);
    auto q = api::defaultParams();
    q.symbology = PELO32_SYM_DATAMATRIX;
    q.value = "Printed Data Matrix";
    q.barWidth = 20;
    q.rotation = PELO32_ROTATE_90;
    q.left = 500;
    q.top = 2000;
    ASSERT_EQ(drawOn(handle, q), 0);
    gdi::releaseSurface(handle);
    printer->endDocument();

    QProcess::execute("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(decodeImage(page, ZXing::BarcodeFormat::Code128).value_or(""), "Printed 0123456789");
    // zxing-cpp 1.4 misses a small Data Matrix on a whole page; read the label's neighbourhood, as a
    // scanner held over it would (the page's printable area starts a little inside the paper).
    auto px = [](double mils) { return static_cast<int>(mils * 300 / 1000); };
    const QImage label =
        page.copy(px(q.left - 100), px(q.top - 100), px(q.drawnWidth + 800), px(q.drawnHeight + 800));
    EXPECT_EQ(decodeImage(label, ZXing::BarcodeFormat::DataMatrix).value_or(""), "Printed Data Matrix");
}

TEST(EngineOnWindow, TheWidgetsBackingDecodes) {
    QWidget widget;
    widget.resize(600, 200);
    const auto surface = gdi::WindowSurface::create(&widget);
    ASSERT_TRUE(surface);
    const auto handle = gdi::registerSurface(surface);
    auto p = api::defaultParams();
    p.symbology = PELO32_SYM_CODE39STANDARD;
    p.value = "WINDOW";
    p.caption = "WINDOW";
    p.fontFace = "DejaVu Sans";
    p.left = 100;
    p.top = 100;
    ASSERT_EQ(drawOn(handle, p), 0);
    gdi::releaseSurface(handle);
    // The widget's own dpi: the drawn size in dots fits the widget at the position asked for.
    const int dpi = surface->dpiX();
    const QImage backing = surface->backing();
    EXPECT_EQ(surface->pixel(dotsOf(p.left, dpi), dotsOf(p.top, dpi)), 0xFFFFFFu); // the background's corner
    QImage onWhite(backing.size(), QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    {
        QPainter painter(&onWhite);
        painter.drawImage(0, 0, backing);
    }
    EXPECT_EQ(decodeImage(onWhite, ZXing::BarcodeFormat::Code39).value_or(""), "WINDOW");
}

} // namespace
} // namespace pelotest
