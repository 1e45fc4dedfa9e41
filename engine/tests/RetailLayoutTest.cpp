// UPC/EAN symbols in the standard layout, measured from the pixels after turning the picture upright:
// guard bars reach below the data bars, the digits stand where the standard puts them relative to the
// guards (EAN-13's first digit and UPC's outer digits outside, the groups under their halves, the
// add-on's above the add-on), and alignment 0 leaves them out. The same symbols decode (add-ons
// included) in DecodeTest.
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelotest {
namespace {
namespace api = quor::pelodraw_api;
using quor::gdi::rgb;

constexpr Color kBar = rgb(0, 0, 160), kDigit = rgb(200, 0, 0);

// The drawn extent turned back upright, so that every measure is along the symbol's own axes.
QImage upright(const Drawn& d, int rotation) {
    const int w = dotsOf(d.params.drawnWidth, d.surface->dpiX());
    const int h = dotsOf(d.params.drawnHeight, d.surface->dpiY());
    return d.bitmap->toImage().copy(d.left, d.top, w, h).transformed(QTransform().rotate(90.0 * rotation));
}

Color colorAt(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return rgb(static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
               static_cast<std::uint8_t>(qBlue(c)));
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive; empty when right < left
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
};

// Everything of `color` within columns [from, to).
Box boxOf(const QImage& image, Color color, int from, int to) {
    Box b;
    for (int y = 0; y < image.height(); ++y)
        for (int x = std::max(0, from); x < std::min(to, image.width()); ++x)
            if (colorAt(image, x, y) == color) b.add(x, y);
    return b;
}

struct Bar {
    int left, right; // [left, right)
    int top, bottom; // [top, bottom)
};

// The bars, found along the row just below the top of the main symbol's bars, with their vertical
// extent in their first column.
std::vector<Bar> barsOf(const QImage& image, int row) {
    std::vector<Bar> bars;
    for (int x = 0; x < image.width(); ++x) {
        if (colorAt(image, x, row) != kBar) continue;
        Bar b{x, x, row, row};
        while (b.right < image.width() && colorAt(image, b.right, row) == kBar)
            ++b.right;
        while (b.top > 0 && colorAt(image, x, b.top - 1) == kBar)
            --b.top;
        while (b.bottom < image.height() && colorAt(image, x, b.bottom) == kBar)
            ++b.bottom;
        bars.push_back(b);
        x = b.right;
    }
    return bars;
}

struct RetailCase {
    const char* name;
    int symbology;
    const char* value;
    int mainBars;           // bars of the main symbol (the add-on's follow)
    std::vector<int> long_; // indexes of the main symbol's long bars
    bool firstDigitOutside, lastDigitOutside, outerSmall;
    int addOnDigits;
};

// Bars: EAN-13 and UPC-A 30 (three guards of two, twelve characters of two), UPC-E 17, EAN-8 22.
const RetailCase kCases[] = {
    {"Ean13AddOn5", 10, "40063813339312345", 30, {0, 1, 14, 15, 28, 29}, true, false, false, 5},
    {"UpcAAddOn2", 6, "0360002914512", 30, {0, 1, 2, 3, 14, 15, 26, 27, 28, 29}, true, true, true, 2},
    {"UpcE", 7, "123450", 17, {0, 1, 14, 15, 16}, true, true, true, 0},
    {"Ean8", 9, "5512345", 22, {0, 1, 10, 11, 20, 21}, false, false, false, 0},
};

TEST(RetailLayout, GuardsReachBelowTheDataBarsAndTheDigitsStandWhereTheStandardPutsThem) {
    for (const auto& c : kCases) {
        for (int dpi : {96, 300, 600}) {
            for (int rotation = 0; rotation < 4; ++rotation) {
                const std::string what = std::string(c.name) + " at " + std::to_string(dpi) +
                                         " dpi, rotation " + std::to_string(rotation);
                auto p = api::defaultParams();
                p.symbology = c.symbology;
                p.value = c.value;
                p.caption = "not drawn for this family";
                p.fontFace = "DejaVu Sans";
                p.barWidth = 100;
                p.upcAutoHeight = 1.0f;
                p.rotation = rotation;
                p.alignment = PELO32_ALIGN_ABOVE_RIGHT; // any alignment but 0: the standard places
                p.barColor = static_cast<std::int32_t>(kBar);
                p.captionColor = static_cast<std::int32_t>(kDigit);
                const auto d = drawOnCanvas(p, dpi, {}, 5);
                ASSERT_EQ(d.code, 0) << what;
                const QImage img = upright(d, rotation);
                const int x = static_cast<int>(std::lround(13.0 * dpi / 1000.0)); // the module

                const auto bars = barsOf(img, 1);
                ASSERT_EQ(static_cast<int>(bars.size()), c.mainBars) << what;
                // The add-on's bars begin lower: they are not on the top row.
                const int dataBottom = bars[4].bottom; // a data bar of the left half
                for (int i = 0; i < c.mainBars; ++i) {
                    const bool isLong = std::find(c.long_.begin(), c.long_.end(), i) != c.long_.end();
                    EXPECT_EQ(bars[static_cast<std::size_t>(i)].top, 0) << what << " bar " << i;
                    if (isLong) {
                        EXPECT_EQ(bars[static_cast<std::size_t>(i)].bottom, dataBottom + 5 * x)
                            << what << " bar " << i;
                    } else if (i > 3 && i < c.mainBars - 4) {
                        EXPECT_EQ(bars[static_cast<std::size_t>(i)].bottom, dataBottom)
                            << what << " bar " << i;
                    }
                }
                const auto& start = bars.front();
                const auto& end = bars[static_cast<std::size_t>(c.mainBars - 1)];
                // Centre guard: its two bars are the middle long ones (UPC-E has none).
                const int centreLeft =
                    c.symbology == 7 ? end.right
                                     : bars[static_cast<std::size_t>(c.long_[c.long_.size() / 2 - 1])].left;
                const int centreRight =
                    c.symbology == 7 ? end.right
                                     : bars[static_cast<std::size_t>(c.long_[c.long_.size() / 2])].right;

                // Digits below the data bars, reaching lower than the guards, whose bottoms they flank.
                const Box leftGroup =
                    boxOf(img, kDigit, start.right, c.symbology == 7 ? end.left : centreLeft);
                ASSERT_FALSE(leftGroup.empty()) << what;
                EXPECT_GT(leftGroup.top, dataBottom - 1) << what;
                EXPECT_LT(leftGroup.top, dataBottom + 5 * x) << what;
                EXPECT_GT(leftGroup.bottom, dataBottom + 5 * x - 1) << what;
                if (c.symbology != 7) {
                    const Box rightGroup = boxOf(img, kDigit, centreRight, end.left);
                    ASSERT_FALSE(rightGroup.empty()) << what;
                    EXPECT_NEAR(rightGroup.top, leftGroup.top, 1)
                        << what; // one baseline; glyph tops differ by a dot
                }
                // Nothing red between the guards' outer edges and the groups: each group stays under its
                // half.
                const Box before = boxOf(img, kDigit, 0, start.left);
                const Box after = boxOf(img, kDigit, end.right,
                                        c.addOnDigits ? end.right + 8 * x : img.width()); // the add-on's gap
                EXPECT_EQ(!before.empty(), c.firstDigitOutside) << what;
                EXPECT_EQ(!after.empty(), c.lastDigitOutside) << what;
                if (c.outerSmall) {
                    EXPECT_LT(before.bottom - before.top, leftGroup.bottom - leftGroup.top) << what;
                    EXPECT_LT(after.bottom - after.top, leftGroup.bottom - leftGroup.top) << what;
                    EXPECT_LT(before.right, start.left) << what;
                    EXPECT_GT(after.left, end.right - 1) << what;
                } else if (c.firstDigitOutside) {
                    EXPECT_GT(10 * (before.bottom - before.top), 8 * (leftGroup.bottom - leftGroup.top))
                        << what;
                    EXPECT_LT(before.right, start.left) << what;
                }

                // Add-on: its bars begin below its digits, which stand above it, and end with the guards.
                if (c.addOnDigits > 0) {
                    const auto addOnBars = barsOf(img, dataBottom + 5 * x - 1);
                    std::vector<Bar> tail;
                    for (const auto& b : addOnBars)
                        if (b.left > end.right) tail.push_back(b);
                    ASSERT_FALSE(tail.empty()) << what;
                    const Box digits = boxOf(img, kDigit, tail.front().left - x, img.width());
                    ASSERT_FALSE(digits.empty()) << what;
                    for (const auto& b : tail) {
                        EXPECT_GT(b.top, digits.bottom) << what;
                        EXPECT_EQ(b.bottom, dataBottom + 5 * x) << what;
                    }
                    EXPECT_GE(digits.left, tail.front().left - x) << what;
                    EXPECT_LE(digits.right, tail.back().right + x) << what;
                    EXPECT_LT(digits.bottom, dataBottom) << what;
                }
            }
        }
    }
}

TEST(RetailLayout, AlignmentNoneLeavesTheDigitsOutAndTheBarsEven) {
    auto p = api::defaultParams();
    p.symbology = PELO32_SYM_EANJAN13;
    p.value = "40063813339312";
    p.barWidth = 100;
    p.upcAutoHeight = 1.0f;
    p.alignment = PELO32_ALIGN_NONE;
    p.captionColor = static_cast<std::int32_t>(kDigit);
    const auto d = drawOnCanvas(p, 300, {}, 5);
    ASSERT_EQ(d.code, 0);
    const QImage img = upright(d, 0);
    EXPECT_TRUE(boxOf(img, kDigit, 0, img.width()).empty());
    EXPECT_NEAR(d.params.drawnHeight, 898.0, 1000.0 / 300);
}

} // namespace
} // namespace pelotest
