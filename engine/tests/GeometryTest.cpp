// What the engine draws, measured in pixels: the reported extent holds every shape, narrow and wide
// bars keep their widths and ratio, quiet zones, UPC sizing, captions, colours, rotations, and the
// bars of the symbologies no reader knows (MSI, PostNet) against their published patterns.
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pelotest {
namespace {
namespace api = quor::pelodraw_api;
using quor::gdi::rgb;

// Exact colours kept apart from black and from the canvas, so each pixel can be attributed to
// bars, caption or background by exact equality.
constexpr Color kBlue = rgb(0, 0, 200), kRed = rgb(220, 0, 0), kWhite = 0xFFFFFF;

// An out-of-range pixel reads as 0xFFFFFFFF, which equals none of the 24-bit colours defined here,
// so it never counts as a bar.
Color at(const Drawn& d, int x, int y) {
    return d.bitmap->pixel(x, y).value_or(0xFFFFFFFF);
}

// A stretch of pixels, all of bar colour (dark) or none of it.
struct Run {
    bool dark;
    int length;
};

// Runs of bar colour and of anything else along a row (or, `vertical`, a column) of the extent.
std::vector<Run> runsAlong(const Drawn& d, int line, bool vertical, Color bar) {
    // Runs alternate dark and light by construction, because a new run starts only when the colour
    // class changes.
    std::vector<Run> runs;
    // Starts at the extent's edge, not at the bitmap's, so canvas outside the extent is left out.
    const int from = vertical ? d.top : d.left;
    // The length is the reported drawn size in dots, from the same conversion as the tests use.
    const int to = from + (vertical ? dotsOf(d.params.drawnHeight, d.surface->dpiY())
                                    : dotsOf(d.params.drawnWidth, d.surface->dpiX()));
    for (int i = from; i < to; ++i) {
        // Exact match only: a pixel of any other shade counts as a space. For example, bar, bar,
        // white, bar gives {dark 2}, {light 1}, {dark 1}.
        const bool dark = (vertical ? at(d, line, i) : at(d, i, line)) == bar;
        if (!runs.empty() && runs.back().dark == dark)
            ++runs.back().length;
        else
            runs.push_back({dark, 1});
    }
    return runs;
}

// The bars and the spaces between them (quiet zones dropped).
std::vector<Run> barsAndSpaces(std::vector<Run> runs) {
    // Because runs alternate, at most one light run can lead, so dropping one removes the leading
    // quiet zone.
    if (!runs.empty() && !runs.front().dark) runs.erase(runs.begin());
    // Likewise one trailing light run at most; after both drops, the sequence starts and ends with
    // a bar.
    if (!runs.empty() && !runs.back().dark) runs.pop_back();
    return runs;
}

// A default record with the caption equal to the value, a font that exists, and alignment none, so
// a test sees a caption only when it sets one.
BC_DrawParams params(int symbology, const char* value) {
    auto p = api::defaultParams();
    p.symbology = symbology;
    p.value = value;
    p.caption = value;
    p.fontFace = "DejaVu Sans";
    p.alignment = PELO32_ALIGN_NONE;
    return p;
}

// ---- Extent ------------------------------------------------------------------------------------------

struct ExtentCase {
    // Symbology, value, alignment and caption are copied into the record for each resolution and
    // rotation.
    int symbology;
    const char* value;
    int alignment;
    const char* caption;
    // Per-symbology parameter blocks; empty for symbologies that need none.
    Extras extras = {};
};

// Checks each case at two resolutions and four rotations, 72 draws in all.
TEST(Geometry, EveryShapeLiesInsideTheReportedExtentAndTheBackgroundFillsIt) {
    const std::vector<ExtentCase> cases = {
        {PELO32_SYM_CODE39STANDARD, "ABC", PELO32_ALIGN_BELOW_CENTER, "ABC"},
        {PELO32_SYM_CODE39STANDARD, "A", PELO32_ALIGN_ABOVE_LEFT, "A caption far wider than the symbol"},
        {PELO32_SYM_CODE128, "12", PELO32_ALIGN_BELOW_RIGHT, "A caption far wider than the symbol"},
        {PELO32_SYM_CODE128, "12", PELO32_ALIGN_ABOVE_CENTER, "A caption far wider than the symbol"},
        {PELO32_SYM_EANJAN13, "40063813339312345", PELO32_ALIGN_BELOW_LEFT, "4 006381 333931"},
        {PELO32_SYM_POSTNET, "12345-6789", PELO32_ALIGN_ABOVE_RIGHT, "12345-6789"},
        {PELO32_SYM_PDF417,
         "PDF417",
         PELO32_ALIGN_BELOW_CENTER,
         "ignored",
         {BC_PDF417Params{2, 0, 1, 0, 0, 0}, {}}},
        {PELO32_SYM_MAXICODE, "MaxiCode", PELO32_ALIGN_NONE, "", {{}, BC_MaxiCodeParams{4, "", "", "", 0}}},
        {PELO32_SYM_DATAMATRIX, "Data Matrix", PELO32_ALIGN_NONE, ""},
    };
    for (const auto& c : cases) {
        for (int dpi : {96, 300}) {
            for (int rotation = 0; rotation < 4; ++rotation) {
                auto p = params(c.symbology, c.value);
                // 1.0 keeps UPC/EAN on automatic height, as in the sizing test.
                p.upcAutoHeight = 1.0f;
                // For EAN-13 barWidth is a percent of nominal. The 17-digit value carries a
                // five-digit add-on.
                if (c.symbology == PELO32_SYM_EANJAN13) p.barWidth = 100;
                p.alignment = c.alignment;
                p.caption = c.caption;
                p.rotation = rotation;
                p.barColor = static_cast<std::int32_t>(kBlue);
                p.captionColor = static_cast<std::int32_t>(kRed);
                // Colours the symbol blue and the caption red so each can be told from canvas and
                // background; 7 is the offset in dots of the symbol's top-left corner.
                const auto d = drawOnCanvas(p, dpi, c.extras, 7);
                ASSERT_EQ(d.code, 0);
                const int w = dotsOf(d.params.drawnWidth, dpi), h = dotsOf(d.params.drawnHeight, dpi);
                // The reported size is whole dots: mils back to dots give an integer.
                EXPECT_NEAR(static_cast<double>(d.params.drawnWidth) * dpi / 1000.0, w, 1e-3);
                const std::string what = std::string(c.value) + " at " + std::to_string(dpi) +
                                         " dpi, rotation " + std::to_string(rotation);
                // outside counts marks beyond the extent; holes counts canvas inside it, which
                // would mean the background left a gap; bars shows that something was drawn.
                int outside = 0, holes = 0, bars = 0;
                for (int y = 0; y < d.bitmap->height(); ++y)
                    for (int x = 0; x < d.bitmap->width(); ++x) {
                        const bool inside = x >= d.left && x < d.left + w && y >= d.top && y < d.top + h;
                        const Color px = at(d, x, y);
                        if (!inside && px != kCanvas) ++outside;
                        if (inside && px == kCanvas) ++holes;
                        if (px == kBlue) ++bars;
                    }
                EXPECT_EQ(outside, 0) << what;
                EXPECT_EQ(holes, 0) << what;
                EXPECT_GT(bars, 0) << what;
            }
        }
    }
}

// ---- Narrow and wide bars ----------------------------------------------------------------------------

TEST(Geometry, NarrowAndWideBarsAreEvenAndKeepTheRatioAtEveryResolution) {
    struct TwoWidth {
        int symbology;
        const char* value;
    };
    const TwoWidth symbols[] = {{PELO32_SYM_CODE39STANDARD, "CODE 39"},
                                {PELO32_SYM_INTER2OF5, "0123456789"},
                                {PELO32_SYM_CODABAR, "A123-$:/.+B"},
                                {PELO32_SYM_MSI, "8052361"},
                                {PELO32_SYM_CODE39, "Full ascii"}};
    for (const auto& s : symbols) {
        // 203 dpi makes 13 mils a fractional 2.64 dots, which must still round to one even width.
        for (int dpi : {96, 203, 300, 600}) {
            // Ratio is given in tenths: 20 asks for a wide element of 2.0 narrow, 30 for 3.0.
            for (int ratio = 20; ratio <= 30; ++ratio) {
                for (int rotation : {0, 1}) {
                    auto p = params(s.symbology, s.value);
                    p.barWidth = 13.0f;
                    p.ratio = ratio;
                    p.rotation = rotation;
                    const auto d = drawOnCanvas(p, dpi);
                    ASSERT_EQ(d.code, 0);
                    // Rotation 1 turns the bars to run across the page, so the scan runs down a
                    // column instead of along a row.
                    const bool vertical = rotation == 1;
                    const int middle = vertical ? d.left + dotsOf(d.params.drawnWidth, dpi) / 2
                                                : d.top + dotsOf(d.params.drawnHeight, dpi) / 2;
                    std::set<int> widths;
                    // Bars are black (0) by default. Spaces count too, so all the narrow and wide
                    // elements, dark and light, share one pair of widths.
                    for (const auto& r : barsAndSpaces(runsAlong(d, middle, vertical, 0)))
                        widths.insert(r.length);
                    const std::string what = std::string(s.value) + " at " + std::to_string(dpi) +
                                             " dpi, ratio " + std::to_string(ratio) + ", rotation " +
                                             std::to_string(rotation);
                    ASSERT_EQ(widths.size(), 2u) << what; // one narrow width, one wide width
                    const int narrow = *widths.begin(), wide = *widths.rbegin();
                    // The narrow width is 13 mils rounded to dots and never below one: 1 at 96
                    // dpi, 3 at 203, 4 at 300, 8 at 600.
                    EXPECT_EQ(narrow, std::max(1, static_cast<int>(std::lround(13.0 * dpi / 1000.0))))
                        << what;
                    // Never below the ratio asked, nor below 2.2 for Code 39 and Interleaved 2 of
                    // 5 narrower than 20 mils; less than a dot above what those ask.
                    const bool code39Or25 = s.symbology == PELO32_SYM_CODE39STANDARD ||
                                            s.symbology == PELO32_SYM_CODE39 ||
                                            s.symbology == PELO32_SYM_INTER2OF5;
                    // At 300 dpi, ratio 25 and narrow 4, least is 2.5, so wide is 10. Code 39 at
                    // ratio 20 has narrow 4, which is 13.3 mils, below 20, so least is 2.2 and
                    // wide is 9.
                    const double least =
                        std::max(ratio / 10.0, code39Or25 && narrow * 1000.0 / dpi < 20 ? 2.2 : 2.0);
                    EXPECT_GE(wide, narrow * least - 1e-9) << what;
                    EXPECT_LT(wide, narrow * least + 1.0) << what;
                    // Wide never exceeds three narrow, whatever rounding did.
                    EXPECT_LE(wide, 3 * narrow) << what;
                }
            }
        }
    }
}

TEST(Geometry, WideBarsKeepTheRatioAskedAndTheStandardsLeast) {
    // 13.4 mils at 150 dpi is 2 dots: a wide bar of 4 would give 2.0, below the 2.2 asked; at 203 dpi
    // ratio 2.0 asked of a 13-mil Code 39 still gets the 2.2 its standard requires below 20 mils.
    struct Case {
        int symbology;
        float barWidth;
        int dpi, ratio;
        int narrow, wide;
    };
    // Codabar has no 2.2 floor: 2 dots at ratio 2.0 gives 4. At 25 mils, 200 dpi, Code 39 gets 5
    // dots, is at least 20 mils, and so keeps 2.0, giving 10. Ratio 30 at 3 dots gives 9.
    for (const auto& c : {Case{PELO32_SYM_CODE39STANDARD, 13.4f, 150, 22, 2, 5},
                          Case{PELO32_SYM_INTER2OF5, 13.4f, 150, 20, 2, 5},
                          Case{PELO32_SYM_CODE39STANDARD, 25.0f, 200, 20, 5, 10},
                          Case{PELO32_SYM_CODABAR, 13.4f, 150, 20, 2, 4},
                          Case{PELO32_SYM_CODE39STANDARD, 10.0f, 300, 30, 3, 9}}) {
        // Codabar needs its start and stop letters; "12" is legal for the other symbologies.
        auto p = params(c.symbology, c.symbology == PELO32_SYM_CODABAR ? "A12B" : "12");
        p.barWidth = c.barWidth;
        p.ratio = c.ratio;
        const auto d = drawOnCanvas(p, c.dpi);
        ASSERT_EQ(d.code, 0);
        std::set<int> widths;
        // Two dots below the top of the extent lies inside the bars, because alignment is none and
        // no caption sits above.
        for (const auto& r : barsAndSpaces(runsAlong(d, d.top + 2, false, 0)))
            widths.insert(r.length);
        ASSERT_EQ(widths.size(), 2u);
        EXPECT_EQ(*widths.begin(), c.narrow) << c.symbology << " " << c.barWidth;
        EXPECT_EQ(*widths.rbegin(), c.wide) << c.symbology << " " << c.barWidth;
    }
}

// For each of three resolutions and three symbologies, every bar and space must be a whole number
// of module widths.
TEST(Geometry, ModularSymbologiesUseWholeMultiplesOfTheModule) {
    for (int dpi : {96, 300, 600}) {
        for (auto [symbology, value] :
             {std::pair{PELO32_SYM_CODE128, "Code 128 / 0123456789"}, std::pair{PELO32_SYM_CODE93, "CODE 93"},
              std::pair{PELO32_SYM_UPCA, "03600029145"}}) {
            auto p = params(symbology, value);
            // UPC-A at 100 percent has a module of 13 mils (see the sizing test). The others get
            // 10 mils outright.
            p.barWidth = symbology == PELO32_SYM_UPCA ? 100.0f : 10.0f;
            p.upcAutoHeight = 1.0f;
            const auto d = drawOnCanvas(p, dpi);
            ASSERT_EQ(d.code, 0);
            const double moduleMils = symbology == PELO32_SYM_UPCA ? 13.0 : 10.0;
            // At 96 dpi, 10 mils rounds to 1 dot, so that case can only fail on the four-module
            // bound.
            const int module = std::max(1, static_cast<int>(std::lround(moduleMils * dpi / 1000.0)));
            const auto runs = barsAndSpaces(runsAlong(d, d.top + 5, false, 0));
            ASSERT_FALSE(runs.empty());
            int maxModules = 0;
            for (const auto& r : runs) {
                // A module of 4 dots at 300 dpi allows runs of 4, 8, 12 and 16.
                EXPECT_EQ(r.length % module, 0) << value << " at " << dpi << " dpi";
                maxModules = std::max(maxModules, r.length / module);
            }
            EXPECT_LE(maxModules, 4) << value; // no element of these symbologies is wider than 4 modules
        }
    }
}

// ---- Quiet zones -------------------------------------------------------------------------------------

TEST(Geometry, QuietZonesOfEachStandardAreInsideTheExtent) {
    // Expected quiet zones in modules, on each side, between the extent's edges and the first and
    // last dark pixels.
    struct Quiet {
        int symbology;
        const char* value;
        int left, right; // in modules
    };
    const Quiet cases[] = {
        {PELO32_SYM_CODE39STANDARD, "QUIET", 10, 10},
        {PELO32_SYM_INTER2OF5, "1234", 10, 10},
        {PELO32_SYM_CODABAR, "A1234B", 10, 10},
        {PELO32_SYM_CODE93, "QUIET", 10, 10},
        {PELO32_SYM_CODE128, "Quiet", 10, 10},
        {PELO32_SYM_UPCA, "03600029145", 9, 9},
        {PELO32_SYM_EANJAN13, "400638133393", 11, 7},
        {PELO32_SYM_EANJAN8, "5512345", 7, 7},
        {PELO32_SYM_EANJAN13, "40063813339312", 11, 5}, // 5X after an add-on
        {PELO32_SYM_PDF417, "Quiet", 2, 2},
        {PELO32_SYM_DATAMATRIX, "Quiet", 1, 1},
        {PELO32_SYM_MAXICODE, "Quiet", 1, 1},
    };
    // At 300 dpi a 20-mil module is 6 dots and a 13-mil UPC module is 4, so Code 39's 10 modules
    // are 60 dots.
    const int dpi = 300;
    for (const auto& c : cases) {
        auto p = params(c.symbology, c.value);
        const bool upc = c.symbology == PELO32_SYM_UPCA || c.symbology == PELO32_SYM_EANJAN13 ||
                         c.symbology == PELO32_SYM_EANJAN8;
        // 20 mils, or 100 percent for the UPC/EAN family.
        p.barWidth = upc ? 100.0f : 20.0f;
        p.upcAutoHeight = 1.0f;
        Extras extras;
        if (c.symbology == PELO32_SYM_MAXICODE) extras.maxiCode = BC_MaxiCodeParams{4, "", "", "", 0};
        const auto d = drawOnCanvas(p, dpi, extras);
        ASSERT_EQ(d.code, 0);
        // No lower bound of one dot is needed here: at 300 dpi both modules are several dots wide.
        const int module = static_cast<int>(std::lround((upc ? 13.0 : 20.0) * dpi / 1000.0));
        const int w = dotsOf(d.params.drawnWidth, dpi), h = dotsOf(d.params.drawnHeight, dpi);
        // Starts inverted so the first dark pixel sets both; the whole extent is searched, not one
        // row, so every symbol's outermost mark is found.
        int first = w, last = -1;
        for (int y = d.top; y < d.top + h; ++y)
            for (int x = d.left; x < d.left + w; ++x)
                if (at(d, x, y) == 0) first = std::min(first, x - d.left), last = std::max(last, x - d.left);
        // MaxiCode's outermost hexagons stop half a module short of the grid on odd rows only.
        EXPECT_EQ(first, c.left * module) << c.value;
        // The right quiet zone runs from the last dark column to the extent's last column, w − 1.
        EXPECT_EQ(w - 1 - last, c.right * module) << c.value << " " << c.symbology;
    }
}

// ---- UPC/EAN sizing ----------------------------------------------------------------------------------

TEST(Geometry, UpcSizeFollowsThePercentOfNominalOrTheExplicitHeight) {
    // 600 dpi makes the fractional modules measurable: 10.4 mils is 6.24 dots and 13 mils is 7.8.
    const int dpi = 600;
    struct Sizing {
        int symbology;
        const char* value;
        float percent;
        float autoHeight;
        float heightMils;
        // The expected module and height in mils that the percent implies.
        double expectModuleMils, expectHeightMils;
    };
    // Module and height scale with the percent: UPC-A at 200 percent doubles both, and EAN-13 at
    // 80 percent gives 10.4 mils and 718.4 mils. UPC-E with zero autoHeight takes the explicit 333
    // mils while its module still follows 150 percent.
    const Sizing cases[] = {
        {PELO32_SYM_UPCA, "03600029145", 100, 1.0f, 0, 13.0, 1020.0},
        {PELO32_SYM_UPCA, "03600029145", 200, 1.0f, 0, 26.0, 2040.0},
        {PELO32_SYM_EANJAN13, "400638133393", 80, 1.0f, 0, 10.4, 898.0 * 0.8},
        {PELO32_SYM_EANJAN8, "5512345", 100, 1.0f, 0, 13.0, 717.0},
        {PELO32_SYM_UPCE, "123450", 150, 0.0f, 333.0f, 19.5, 333.0}, // explicit height
    };
    for (const auto& c : cases) {
        auto p = params(c.symbology, c.value);
        p.barWidth = c.percent;
        p.upcAutoHeight = c.autoHeight;
        p.barHeight = c.heightMils;
        const auto d = drawOnCanvas(p, dpi);
        ASSERT_EQ(d.code, 0);
        // Within one dot, since the reported height is whole dots.
        EXPECT_NEAR(d.params.drawnHeight, c.expectHeightMils, 1000.0 / dpi) << c.value << " " << c.percent;
        const auto runs = barsAndSpaces(runsAlong(d, d.top + 3, false, 0));
        int narrowest = 1 << 20;
        for (const auto& r : runs)
            narrowest = std::min(narrowest, r.length);
        // The narrowest bar or space is one module: 13 mils at 600 dpi is 7.8, so 8 dots.
        EXPECT_EQ(narrowest, static_cast<int>(std::lround(c.expectModuleMils * dpi / 1000.0))) << c.value;
    }
}

// ---- MSI and PostNet against the published patterns --------------------------------------------------

// MSI mod 10: the digits in odd positions from the right, read as one number and doubled, give their
// digit sum; add the other digits; the check digit brings the total to a multiple of ten.
char msiCheck(const std::string& digits) {
    // For "80523", the odd positions from the right give "853" and the others add 0 + 2 = 2.
    // Doubling 853 gives 1706, whose digit sum is 14, so the total is 16 and the check digit is 4.
    std::string odd;
    int total = 0;
    const auto n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if ((n - i) % 2 == 1)
            odd.push_back(digits[i]);
        else
            total += digits[i] - '0';
    }
    // std::stoll drops a leading zero: "024" (from "805234") doubles to 48, which adds 12 to 16,
    // and the second check digit is 2.
    const std::string doubled = std::to_string(std::stoll(odd) * 2);
    for (char c : doubled)
        total += c - '0';
    // The outer % 10 turns a total that is already a multiple of ten into check digit 0 rather
    // than 10.
    return static_cast<char>('0' + (10 - total % 10) % 10);
}

// Draws MSI with one and with two check digits at three resolutions, and matches the widths of the
// bars and spaces against the pattern built from the digits.
TEST(Geometry, MsiBarsMatchThePublishedPattern) {
    for (bool check : {false, true}) {
        for (int dpi : {96, 300, 600}) {
            const std::string value = "80523";
            // The expected digits always carry one check digit ("805234"). When check is set they
            // carry a second ("8052342").
            std::string digits = value + msiCheck(value);
            if (check) digits += msiCheck(digits);
            // Published MSI pattern: start = wide bar, narrow space; each digit as four bits, most
            // significant first, 1 = wide bar + narrow space, 0 = narrow bar + wide space; stop = narrow
            // bar, wide space, narrow bar.
            std::string expected = "WN";
            for (char c : digits)
                for (int bit = 3; bit >= 0; --bit)
                    expected += (((c - '0') >> bit) & 1) ? "WN" : "NW";
            expected += "NWN";

            auto p = params(PELO32_SYM_MSI, value.c_str());
            // 0 gives the pattern with one check digit, −1 the pattern with two.
            p.checkDigit = check ? -1 : 0;
            // Ratio 2.5 makes a wide element at least two and a half narrow, well clear of any
            // rounding.
            p.ratio = 25;
            const auto d = drawOnCanvas(p, dpi);
            ASSERT_EQ(d.code, 0);
            // Four dots below the top lies within the bars; with no caption, nothing else is
            // there.
            const auto runs = barsAndSpaces(runsAlong(d, d.top + 4, false, 0));
            int narrow = 1 << 20;
            for (const auto& r : runs)
                narrow = std::min(narrow, r.length);
            std::string got;
            for (const auto& r : runs)
                got += r.length > narrow ? 'W' : 'N';
            EXPECT_EQ(got, expected) << "check " << check << " at " << dpi << " dpi";
        }
    }
}

// Checks each bar's height against the digit table, and checks one bar width, one pitch and two
// heights against the published sizes.
TEST(Geometry, PostNetBarsMatchThePublishedPatternAndDimensions) {
    // Published PostNet digit patterns (1 = tall bar), framed by a tall bar at each end.
    const char* table[] = {"11000", "00011", "00101", "00110", "01001",
                           "01010", "01100", "10001", "10010", "10100"};
    for (const char* value : {"12345", "12345-6789", "12345678901"}) {
        // The hyphen of a ZIP+4 value is dropped; only digits are encoded.
        std::string digits;
        for (const char* c = value; *c; ++c)
            if (*c >= '0' && *c <= '9') digits += *c;
        int sum = 0;
        for (char c : digits)
            sum += c - '0';
        // The check digit brings the digit sum to a multiple of ten: "12345" sums to 15, so 5.
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
        std::string expected = "1";
        for (char c : digits)
            expected += table[c - '0'];
        expected += "1";
        for (int dpi : {300, 600}) {
            auto p = params(PELO32_SYM_POSTNET, value);
            const auto d = drawOnCanvas(p, dpi);
            ASSERT_EQ(d.code, 0);
            const int h = dotsOf(d.params.drawnHeight, dpi);
            // Heights: measure each bar's dark column from the bottom of the extent.
            const auto runs = runsAlong(d, d.top + h - 1, false, 0);
            std::string got;
            std::set<int> barWidths, pitches;
            // x follows the left column of the current run, so each bar's height is measured in
            // its first column.
            int x = d.left, lastStart = -1;
            std::set<int> tallHeights, shortHeights;
            for (const auto& r : runs) {
                if (r.dark) {
                    // Counted upward from the bottom of the extent until the first pixel that is
                    // not black.
                    int height = 0;
                    while (height < h && at(d, x, d.top + h - 1 - height) == 0)
                        ++height;
                    // 90 mils lies between the 50 of a short bar and the 125 of a tall one.
                    const bool tall = height * 1000.0 / dpi > 90;
                    got += tall ? '1' : '0';
                    (tall ? tallHeights : shortHeights).insert(height);
                    barWidths.insert(r.length);
                    // Pitch is measured from one bar's left edge to the next bar's left edge.
                    if (lastStart >= 0) pitches.insert(x - lastStart);
                    lastStart = x;
                }
                x += r.length;
            }
            EXPECT_EQ(got, expected) << value << " at " << dpi << " dpi";
            // Exactly one width, one pitch, one tall height and one short height: every bar is
            // alike but for its height.
            ASSERT_EQ(barWidths.size(), 1u);
            ASSERT_EQ(pitches.size(), 1u);
            ASSERT_EQ(tallHeights.size(), 1u);
            ASSERT_EQ(shortHeights.size(), 1u);
            EXPECT_NEAR(*barWidths.begin() * 1000.0 / dpi, 20.0, 1000.0 / dpi);      // 0.020 inch bars
            // At 300 dpi, 1000/22 mils is 13.6 dots, and the one-dot tolerance allows for its
            // rounding.
            EXPECT_NEAR(*pitches.begin() * 1000.0 / dpi, 1000.0 / 22, 1000.0 / dpi); // 22 bars to the inch
            EXPECT_NEAR(*tallHeights.begin() * 1000.0 / dpi, 125.0, 1000.0 / dpi);
            EXPECT_NEAR(*shortHeights.begin() * 1000.0 / dpi, 50.0, 1000.0 / dpi);
        }
    }
}

// ---- Captions, colours, position, magnification ------------------------------------------------------

struct Box {
    // Starts inverted so that the first add sets every side; right and bottom are exclusive.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    void add(int x, int y) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    }
    // True until the first add, because right starts at −1.
    bool empty() const { return right < 0; }
};

// Draws each alignment from 0 to 6 and checks where the red caption lies against the blue bars.
TEST(Geometry, CaptionTakesItsAlignmentFontAndColour) {
    const int dpi = 300;
    for (int alignment = 0; alignment <= 6; ++alignment) {
        auto p = params(PELO32_SYM_CODE128, "Caption test 0123456789");
        p.caption = "Quorbar";
        p.alignment = alignment;
        p.fontSize = 10;
        p.barColor = static_cast<std::int32_t>(kBlue);
        p.captionColor = static_cast<std::int32_t>(kRed);
        // A white background, distinct from canvas, bars and caption, so the four colour sets
        // below can be compared exactly.
        p.backgroundColor = static_cast<std::int32_t>(kWhite);
        const auto d = drawOnCanvas(p, dpi);
        ASSERT_EQ(d.code, 0);
        Box bars, caption;
        std::set<Color> colours;
        for (int y = 0; y < d.bitmap->height(); ++y)
            for (int x = 0; x < d.bitmap->width(); ++x) {
                const Color c = at(d, x, y);
                colours.insert(c);
                if (c == kBlue) bars.add(x, y);
                if (c == kRed) caption.add(x, y);
            }
        // Exact colours only: canvas, background, bars and (with a caption) caption text.
        EXPECT_EQ(colours, (alignment == 0 ? std::set<Color>{kCanvas, kWhite, kBlue}
                                           : std::set<Color>{kCanvas, kWhite, kBlue, kRed}))
            << alignment;
        if (alignment == 0) {
            EXPECT_TRUE(caption.empty());
            continue;
        }
        ASSERT_FALSE(caption.empty());
        // Alignments 1–3 go below the bars and 4–6 above, so 5 puts the caption above and centred.
        const bool above = alignment >= 4;
        if (above)
            EXPECT_LE(caption.bottom, bars.top) << alignment;
        else
            EXPECT_GE(caption.top, bars.bottom) << alignment;
        // Within each group, 0 is left, 1 is centre and 2 is right: alignment 6 gives (6 − 1) % 3
        // = 2, right.
        const int column = (alignment - 1) % 3;
        const int slack = 4; // side bearings of the glyphs
        if (column == 0) {
            EXPECT_NEAR(caption.left, bars.left, slack) << alignment;
        } else if (column == 1) {
            EXPECT_NEAR((caption.left + caption.right) / 2.0, (bars.left + bars.right) / 2.0, slack)
                << alignment;
        } else {
            EXPECT_NEAR(caption.right, bars.right, slack) << alignment;
        }
    }
}

// Each style must change the pixels, and no two of the five drawings may come out alike.
TEST(Geometry, CaptionStylesChangeTheText) {
    auto draw = [](int style) {
        auto p = params(PELO32_SYM_CODE39STANDARD, "STYLE");
        p.alignment = PELO32_ALIGN_BELOW_CENTER;
        p.fontStyle = style;
        p.fontSize = 14;
        const auto d = drawOnCanvas(p, 300);
        EXPECT_EQ(d.code, 0);
        // The whole bitmap's pixels, so any change in the text counts.
        return pixels(*d.bitmap);
    };
    const auto plain = draw(0);
    // Seeded with the plain drawing, so a style that has no effect fails the insertion below.
    std::set<std::string> seen{plain};
    for (int style :
         {PELO32_STYLE_BOLD, PELO32_STYLE_ITALIC, PELO32_STYLE_UNDERLINE, PELO32_STYLE_STRIKEOUT}) {
        const auto styled = draw(style);
        EXPECT_TRUE(seen.insert(styled).second) << "style " << style << " drew the same as another style";
    }
}

TEST(Geometry, PositionAndMagnificationMoveAndScaleTheSymbol) {
    const int dpi = 300;
    auto p = params(PELO32_SYM_CODE128, "Scale");
    p.barWidth = 10.0f;
    // 30 is the offset in dots of the symbol's top-left corner.
    const auto plain = drawOnCanvas(p, dpi, {}, 30);
    // Magnification is a percent: 200 doubles, and 1000 makes ten times in ErrorTest.
    p.magnification = 200;
    const auto doubled = drawOnCanvas(p, dpi, {}, 30);
    ASSERT_EQ(plain.code, 0);
    ASSERT_EQ(doubled.code, 0);
    EXPECT_FLOAT_EQ(doubled.params.drawnWidth, 2 * plain.params.drawnWidth);
    EXPECT_FLOAT_EQ(doubled.params.drawnHeight, 2 * plain.params.drawnHeight);
    // The symbol's top-left corner is where the record put it (30 dots in).
    EXPECT_EQ(at(plain, 30, 30), kWhite);
    EXPECT_EQ(at(plain, 29, 30), kCanvas);
    EXPECT_EQ(at(plain, 30, 29), kCanvas);
}

// The surface's resolution differs by axis, so widths and heights must each round to their own
// axis's dots.
TEST(Geometry, UnequalResolutionsSnapEachAxisToItsOwnDots) {
    // 300 dots per inch across, 600 down: turned a quarter, the bars' widths run down the page.
    for (int rotation : {0, 1}) {
        auto surface = quor::gdi::MemorySurface::create(300, 600);
        // Five inches on each side at the surface's resolutions.
        const auto bitmap = surface->createAndSelectBitmap(1500, 3000);
        surface->fillRect({0, 0, 1500, 3000}, kCanvas);
        const auto handle = quor::gdi::registerSurface(surface);
        auto p = params(PELO32_SYM_CODE39STANDARD, "XY");
        p.barWidth = 13.0f;
        p.barHeight = 500.0f;
        p.rotation = rotation;
        // The symbol is drawn at the record's default position; the scans below start from dot 0.
        ASSERT_EQ(drawOn(handle, p), 0);
        quor::gdi::releaseSurface(handle);
        // Extent in dots of each axis, from its own resolution.
        const int w = static_cast<int>(std::lround(p.drawnWidth * 300 / 1000.0));
        const int h = static_cast<int>(std::lround(p.drawnHeight * 600 / 1000.0));
        EXPECT_NEAR(static_cast<double>(p.drawnWidth) * 300 / 1000.0, w, 1e-3);
        EXPECT_NEAR(static_cast<double>(p.drawnHeight) * 600 / 1000.0, h, 1e-3);
        // Narrowest dark run across the bars and the bars' length, in dots of each axis.
        int narrowest = 1 << 20, length = 0;
        if (rotation == 0) {
            // Runs to x == w so that a run reaching the extent's edge is closed and counted.
            for (int x = 0, run = 0; x <= w; ++x) {
                const bool dark = x < w && bitmap->pixel(x, h / 2) == Color{0};
                if (dark)
                    ++run;
                else if (run > 0)
                    narrowest = std::min(narrowest, run), run = 0;
            }
            // Finds the first black column on the middle row, then counts its black pixels down
            // the page as the bars' length.
            int firstBar = 0;
            while (firstBar < w && bitmap->pixel(firstBar, h / 2) != Color{0})
                ++firstBar;
            for (int y = 0; y < h; ++y)
                length += bitmap->pixel(firstBar, y) == Color{0} ? 1 : 0;
            // 13 mils at 300 dpi is 3.9, so 4 dots.
            EXPECT_EQ(narrowest, 4); // 13 mils at 300 dpi
            // 500 mils at 600 dpi is 300 dots.
            EXPECT_EQ(length, 300);  // 0.5 inch at 600 dpi
        } else {
            for (int y = 0, run = 0; y <= h; ++y) {
                const bool dark = y < h && bitmap->pixel(w / 2, y) == Color{0};
                if (dark)
                    ++run;
                else if (run > 0)
                    narrowest = std::min(narrowest, run), run = 0;
            }
            // 13 mils at 600 dpi is 7.8, so 8 dots.
            EXPECT_EQ(narrowest, 8); // 13 mils at 600 dpi
            // Turned, the 500-mil bar length runs across the page, so it takes the 300-dpi axis:
            // 150 dots.
            EXPECT_EQ(w, 150);       // 0.5 inch at 300 dpi
        }
    }
}

// ---- Rotation ----------------------------------------------------------------------------------------

TEST(Geometry, EachRotationIsTheUprightSymbolTurnedCounterClockwise) {
    // Each case is drawn upright and at rotations 1–3; every turned image must equal the upright
    // image rotated.
    struct Turned {
        int symbology;
        const char* value;
        Extras extras;
    };
    const Turned cases[] = {
        {PELO32_SYM_CODE39STANDARD, "TURN", {}},
        {PELO32_SYM_POSTNET, "12345", {}},
        {PELO32_SYM_PDF417, "Turned PDF417", {BC_PDF417Params{3, 0, 2, 0, 0, 0}, {}}},
        {PELO32_SYM_DATAMATRIX, "Turned", {}},
    };
    for (const auto& c : cases) {
        auto p = params(c.symbology, c.value);
        // Offset 0, so the symbol fills the canvas from the corner and the images can be compared
        // after turning.
        const auto upright = drawOnCanvas(p, 300, c.extras, 0);
        ASSERT_EQ(upright.code, 0);
        for (int rotation = 1; rotation < 4; ++rotation) {
            p.rotation = rotation;
            const auto turned = drawOnCanvas(p, 300, c.extras, 0);
            ASSERT_EQ(turned.code, 0);
            // Counter-clockwise on the page is a negative angle for QTransform (y grows downwards).
            const QImage expect =
                upright.bitmap->toImage().transformed(QTransform().rotate(-90.0 * rotation));
            const QImage got = turned.bitmap->toImage();
            // The two bitmaps must match in size before their pixels can be compared.
            ASSERT_EQ(got.size(), expect.size()) << c.value << " rotation " << rotation;
            // Both images are brought to one format so that equality compares pixels only.
            EXPECT_TRUE(got.convertToFormat(QImage::Format_RGB32) ==
                        expect.convertToFormat(QImage::Format_RGB32))
                << c.value << " rotation " << rotation;
            // Quarter and three-quarter turns swap the reported width and height; a half turn
            // leaves them as they are.
            if (rotation % 2 == 1) {
                EXPECT_FLOAT_EQ(turned.params.drawnWidth, upright.params.drawnHeight);
                EXPECT_FLOAT_EQ(turned.params.drawnHeight, upright.params.drawnWidth);
            }
        }
    }
}

} // namespace
} // namespace pelotest
