#include "quor/Surface.h"

#include <QImage>
#include <QTransform>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace quor::gdi;

namespace {

constexpr Color white = 0xFFFFFF, black = 0;

std::shared_ptr<MemorySurface> surfaceWithBitmap(int w, int h, int bpp = 32) {
    auto s = MemorySurface::create(96, 96, bpp);
    EXPECT_TRUE(s->createAndSelectBitmap(w, h));
    s->fillRect({0, 0, w, h}, white);
    return s;
}

// The set of pixels of `color`, as their bounding box; an empty box when none.
Rect boxOf(const MemorySurface& s, Color color) {
    const auto& b = *s.bitmap();
    Rect box{b.width(), b.height(), 0, 0};
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) == color) {
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
            }
    return box.right == 0 ? Rect{} : box;
}

std::map<Color, int> histogram(const MemorySurface& s) {
    std::map<Color, int> counts;
    const auto& b = *s.bitmap();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            ++counts[*b.pixel(x, y)];
    return counts;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(Bitmap, CreatesOnlyWhatCanBeMade) {
    struct Case {
        int w, h, planes, bpp;
        bool ok;
    };
    const Case cases[] = {
        {10, 5, 1, 32, true}, {10, 5, 1, 24, true},  {10, 5, 1, 1, true},      {1, 1, 1, 32, true},
        {0, 5, 1, 32, false}, {5, 0, 1, 32, false},  {-1, 5, 1, 32, false},    {10, 5, 2, 32, false},
        {10, 5, 1, 8, false}, {10, 5, 1, 16, false}, {40000, 1, 1, 32, false}, {30000, 30000, 1, 32, false},
    };
    for (const auto& c : cases) {
        const auto bitmap = Bitmap::create(c.w, c.h, c.planes, c.bpp);
        EXPECT_EQ(bitmap != nullptr, c.ok) << c.w << "x" << c.h << " planes " << c.planes << " bpp " << c.bpp;
        if (!bitmap) continue;
        EXPECT_EQ(bitmap->width(), c.w);
        EXPECT_EQ(bitmap->height(), c.h);
        EXPECT_EQ(bitmap->bitsPerPixel(), c.bpp);
        EXPECT_EQ(bitmap->pixel(0, 0), black); // new bitmaps are black
        EXPECT_EQ(bitmap->pixel(c.w, 0), std::nullopt);
        EXPECT_EQ(bitmap->pixel(0, -1), std::nullopt);
    }
}

TEST(MemorySurface, ReportsItsCapabilities) {
    const auto s = MemorySurface::create(300, 600, 24);
    EXPECT_EQ(s->kind(), SurfaceKind::Memory);
    EXPECT_EQ(s->dpiX(), 300);
    EXPECT_EQ(s->dpiY(), 600);
    EXPECT_EQ(s->planes(), 1);
    EXPECT_EQ(s->bitsPerPixel(), 24);
    const auto compatible = MemorySurface::createCompatible(*s);
    EXPECT_EQ(compatible->dpiX(), 300);
    EXPECT_EQ(compatible->dpiY(), 600);
    EXPECT_EQ(compatible->bitsPerPixel(), 24);
    EXPECT_EQ(compatible->createAndSelectBitmap(4, 4)->bitsPerPixel(), 24);
    EXPECT_EQ(MemorySurface::create(0, 96), nullptr);
    EXPECT_EQ(MemorySurface::create(96, 96, 8), nullptr);
}

TEST(MemorySurface, RectanglesLandOnExactPixelsInExactColours) {
    auto s = surfaceWithBitmap(40, 30);
    const Color colours[] = {0x123456, 0xABCDEF, 0x010203};
    const Rect rects[] = {{2, 3, 7, 11}, {10, 0, 11, 30}, {38, 28, 45, 35}};
    for (int i = 0; i < 3; ++i)
        s->fillRect(rects[i], colours[i]);
    EXPECT_TRUE(sameRect(boxOf(*s, colours[0]), rects[0]));
    EXPECT_TRUE(sameRect(boxOf(*s, colours[1]), rects[1]));
    EXPECT_TRUE(sameRect(boxOf(*s, colours[2]), Rect{38, 28, 40, 30})); // clipped to the bitmap
    const auto counts = histogram(*s);
    EXPECT_EQ(counts.at(colours[0]), 5 * 8);
    EXPECT_EQ(counts.at(colours[1]), 30);
    EXPECT_EQ(counts.at(colours[2]), 4);
    EXPECT_EQ(counts.size(), 4u); // nothing blended: only the colours drawn and the background

    // Empty, inverted and wholly outside rectangles draw nothing.
    const auto before = histogram(*s);
    for (const Rect r : {Rect{5, 5, 5, 9}, Rect{9, 9, 5, 5}, Rect{-10, -10, 0, 0}, Rect{40, 0, 50, 30}})
        s->fillRect(r, 0x00FF00);
    EXPECT_EQ(histogram(*s), before);
}

TEST(MemorySurface, PolygonsAndEllipsesAreNotAntialiased) {
    auto s = surfaceWithBitmap(60, 60);
    const PointF square[] = {{5, 5}, {25, 5}, {25, 15}, {5, 15}};
    s->fillPolygon(square, 0x0000FF);
    EXPECT_TRUE(sameRect(boxOf(*s, 0x0000FF), Rect{5, 5, 25, 15}));
    EXPECT_EQ(histogram(*s).at(0x0000FF), 20 * 10); // an axis-aligned polygon fills exactly its dots

    const PointF triangle[] = {{30, 30}, {58, 30}, {30, 58}};
    s->fillPolygon(triangle, 0x00FF00);
    const RectF oval{2, 30, 26, 58};
    s->fillEllipse(oval, 0xFF0000);
    const auto counts = histogram(*s);
    EXPECT_EQ(counts.size(), 4u); // white, blue, green, red: no edge shades
    const Rect tri = boxOf(*s, 0x00FF00), ell = boxOf(*s, 0xFF0000);
    EXPECT_GE(tri.left, 30);
    EXPECT_LE(tri.right, 58);
    EXPECT_GE(ell.left, 2);
    EXPECT_LE(ell.right, 26);
    EXPECT_GE(ell.top, 30);
    EXPECT_LE(ell.bottom, 58);
    EXPECT_GT(counts.at(0xFF0000), 0.7 * 3.14159 * 12 * 12); // about the disc's area, not an outline
    EXPECT_LT(counts.at(0xFF0000), 1.3 * 3.14159 * 12 * 12);

    // Degenerate shapes draw nothing.
    const PointF line[] = {{1, 1}, {50, 1}};
    s->fillPolygon(line, 0x777777);
    s->fillEllipse({10, 10, 10, 20}, 0x777777);
    EXPECT_EQ(histogram(*s), counts);
}

TEST(MemorySurface, OneBitBitmapsKeepOnlyBlackAndWhite) {
    auto s = surfaceWithBitmap(20, 4, 1);
    EXPECT_EQ(s->bitmap()->bitsPerPixel(), 1);
    s->fillRect({0, 0, 5, 4}, 0x202020);   // dark: black
    s->fillRect({5, 0, 10, 4}, 0xC0C0C0);  // light: white
    s->fillRect({10, 0, 15, 4}, 0x0000FF); // pure red is dark by luminance
    s->fillRect({15, 0, 20, 4}, 0x00FFFF); // yellow is light
    EXPECT_EQ(s->pixel(2, 2), black);
    EXPECT_EQ(s->pixel(7, 2), white);
    EXPECT_EQ(s->pixel(12, 2), black);
    EXPECT_EQ(s->pixel(17, 2), white);
}

TEST(MemorySurface, SelectingBitmapsSwapsWhatIsDrawnOn) {
    auto s = MemorySurface::create();
    EXPECT_EQ(s->bitmap(), nullptr);
    s->fillRect({0, 0, 10, 10}, white); // no bitmap: nothing to draw on, no crash
    EXPECT_EQ(s->pixel(0, 0), std::nullopt);

    auto first = Bitmap::create(8, 8);
    auto second = Bitmap::create(8, 8);
    EXPECT_EQ(s->selectBitmap(first), nullptr);
    s->fillRect({0, 0, 8, 8}, 0x112233);
    EXPECT_EQ(s->selectBitmap(second), first);
    s->fillRect({0, 0, 4, 4}, 0x445566);
    EXPECT_EQ(first->pixel(1, 1), Color{0x112233});
    EXPECT_EQ(second->pixel(1, 1), Color{0x445566});
    EXPECT_EQ(second->pixel(5, 5), black);
    EXPECT_EQ(s->selectBitmap(nullptr), second);

    EXPECT_EQ(s->createAndSelectBitmap(0, 5), nullptr); // failure leaves the selection alone
    EXPECT_EQ(s->bitmap(), nullptr);
}

TEST(MemorySurface, RawPixelsAreBlueGreenRedWords) {
    auto s = surfaceWithBitmap(3, 2);
    s->fillRect({1, 1, 2, 2}, rgb(0x11, 0x22, 0x33));
    const auto& b = *s->bitmap();
    const std::uint8_t* p = b.data() + b.stride() * 1 + 4 * 1;
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    const QImage image = b.toImage();
    EXPECT_EQ(image.pixel(1, 1) & 0xFFFFFFu, 0x112233u);
}

TEST(MemorySurface, TextIsDrawnInOneColourWithinItsMeasuredCell) {
    auto s = surfaceWithBitmap(400, 120);
    const FontRequest font{"DejaVu Sans", 24};
    const auto extent = s->measureText(font, "Hello 123");
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->height, extent->ascent + extent->descent);
    EXPECT_NEAR(extent->height, 24 * 96 / 72, 12); // a 24-point font is about 32 dots tall
    ASSERT_TRUE(s->drawText(font, {10, 20}, "Hello 123", 0x0000C0));
    const auto counts = histogram(*s);
    EXPECT_EQ(counts.size(), 2u); // no antialiased edge shades
    const Rect ink = boxOf(*s, 0x0000C0);
    EXPECT_GE(ink.left, 10);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.right, 10 + extent->width + 1);
    EXPECT_LE(ink.bottom, 20 + extent->height);
    EXPECT_GT(ink.width(), extent->width / 2);

    // Windows-1252 bytes reach the font as their characters: the euro sign has a glyph.
    auto euro = surfaceWithBitmap(100, 60);
    ASSERT_TRUE(euro->drawText(font, {5, 5}, "\x80", black));
    EXPECT_GT(histogram(*euro)[black], 20);
}

TEST(MemorySurface, TextTurnsWithItsEscapement) {
    auto s = surfaceWithBitmap(200, 400);
    FontRequest font{"DejaVu Sans", 20};
    font.escapement = 900; // reads bottom to top, top left of the cell at the given point
    ASSERT_TRUE(s->drawText(font, {40, 380}, "ROTATED", black));
    const Rect ink = boxOf(*s, black);
    const auto extent = s->measureText(font, "ROTATED");
    EXPECT_GT(ink.height(), ink.width() * 2); // upright run of text
    EXPECT_LE(ink.bottom, 380 + 1);           // extends upwards from the point
    EXPECT_NEAR(ink.height(), extent->width, extent->width / 5);
    EXPECT_GE(ink.left, 40 - 1); // the cell's top edge now faces left
}

TEST(MemorySurface, BadFontsDrawNothing) {
    auto s = surfaceWithBitmap(50, 50);
    for (const FontRequest& font : {FontRequest{"", 12}, FontRequest{"DejaVu Sans", 0},
                                    FontRequest{"DejaVu Sans", -3}, FontRequest{"DejaVu Sans", 1e9}}) {
        EXPECT_FALSE(s->drawText(font, {0, 0}, "X", black)) << font.face << " " << font.pointSize;
        EXPECT_FALSE(s->measureText(font, "X")) << font.face << " " << font.pointSize;
    }
    EXPECT_EQ(histogram(*s).size(), 1u);
}

TEST(MemorySurface, ABatchOfRectanglesPaintsWhatOneByOneWould) {
    // Overlapping rectangles of several colours, some reaching outside the bitmap, in bands of
    // different heights: a batch must leave exactly the pixels the single fills leave.
    std::vector<Fill> fills{{{-5, -5, 300, 200}, 0x00EEEEEE}};
    for (int i = 0; i < 60; ++i) {
        const int left = (i * 37) % 250 - 10, top = (i * 53) % 170 - 10;
        fills.push_back({{left, top, left + 1 + (i * 7) % 40, top + 1 + (i * 11) % 60},
                         Color{0x10203u} * static_cast<Color>(i % 5)});
    }
    auto batch = surfaceWithBitmap(240, 160);
    auto single = surfaceWithBitmap(240, 160);
    batch->fillRects(fills);
    for (const auto& f : fills)
        single->fillRect(f.rect, f.color);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 240; ++x)
            ASSERT_EQ(batch->pixel(x, y), single->pixel(x, y)) << x << "," << y;
}

TEST(MemorySurface, TextInQuarterTurnsIsTheUprightTextTurned) {
    // Drawn again and again (the glyphs come from the cache after the first time), each quarter turn
    // gives exactly the upright pixels turned about the cell's top left.
    const std::string text = "Quorbar 0123 \xC9t\xE9";
    FontRequest font{"DejaVu Sans", 14};
    auto upright = surfaceWithBitmap(400, 400);
    ASSERT_TRUE(upright->drawText(font, {200, 200}, text, black));
    ASSERT_TRUE(upright->drawText(font, {200, 200}, text, black));
    const QImage base = upright->bitmap()->toImage();
    for (int quarter = 1; quarter < 4; ++quarter) {
        auto turned = surfaceWithBitmap(400, 400);
        font.escapement = 900 * quarter;
        ASSERT_TRUE(turned->drawText(font, {200, 200}, text, black));
        // Turning the picture back clockwise about the same point gives the upright one.
        const QImage back = turned->bitmap()->toImage().transformed(QTransform().rotate(90.0 * quarter));
        int differ = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x)
                differ += (base.pixel(x, y) != back.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(differ, 0) << quarter;
    }
}
