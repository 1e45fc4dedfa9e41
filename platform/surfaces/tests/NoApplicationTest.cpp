// A process without any Qt application, as a command-line program calling the engine is: the first
// text call makes one on the offscreen platform.
#include "quor/Surface.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace quor::gdi;

TEST(NoApplication, TextWorksWithoutAQtApplication) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    auto s = MemorySurface::create(300, 300);
    s->createAndSelectBitmap(400, 100);
    s->fillRect({0, 0, 400, 100}, 0xFFFFFF);
    ASSERT_TRUE(s->drawText({"DejaVu Sans", 12}, {5, 5}, "No application", 0));
    EXPECT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    int ink = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            ink += s->pixel(x, y) == Color{0};
    EXPECT_GT(ink, 100);
    EXPECT_FALSE(resolvedFontFamily("DejaVu Sans").empty());
}
