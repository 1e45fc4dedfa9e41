// The device-independent steps on their own: encoding rules the engine applies before libzint, and the
// layout's turning of shapes within the extent.
#include "Layout.h"
#include "Encode.h"
#include "Encoders.h"
#include "UpcEanPatterns.h"

#include "quor/BC_Errors.h"
#include "quor/Symbology.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace quor::pelo {
namespace {

TEST(Encoding, UpcECanonicalCompressionFollowsTheZeroSuppressionRules) {
    struct Case {
        const char* in;
        const char* out;
    };
    // 120453 expands to 01200000045, whose canonical six digits end in 0; the others are canonical.
    for (const auto& c : {Case{"120453", "120450"}, Case{"123450", "123450"}, Case{"123453", "123453"},
                          Case{"123454", "123454"}, Case{"123457", "123457"}}) {
        std::string canonical;
        EXPECT_EQ(tavo::canonicalUpcE(c.in, canonical), 0) << c.in;
        EXPECT_EQ(canonical, c.out) << c.in;
    }
}

TEST(Encoding, UpcEBarsAreTheOnesTheFontRoadPrints) {
    // The translation library's glyphs name each of the six digits and its parity (odd '0'-'9', even
    // 'a'-'j'); the engine's symbol characters must be those digits' published patterns, whether the
    // value is the canonical zero suppression or not, with and without the check flag.
    for (const char* value : {"120453", "123450", "000100", "123457", "999994", "12045312"}) {
        for (bool check : {false, true}) {
            tavo::GlyphString glyphs;
            ASSERT_EQ(tavo::encodeValue(7, value, check, glyphs), 0) << value;
            const std::string_view t = glyphs.view();
            std::string expected = "101";
            for (std::size_t i = 2; i < 8; ++i) {
                const char g = t[i];
                expected += g >= 'a' && g <= 'j' ? upcean::kEven[static_cast<std::size_t>(g - 'a')]
                                                 : upcean::kOdd[static_cast<std::size_t>(g - '0')];
            }
            expected += "010101";
            EncodeRequest rq;
            rq.symbology = 7;
            rq.value = value;
            rq.checkDigit = check;
            Symbol s;
            ASSERT_EQ(encodeSymbol(rq, s), 0) << value;
            std::string modules;
            for (const auto& e : s.elements)
                modules.append(static_cast<std::size_t>(e.modules), e.bar ? '1' : '0');
            EXPECT_EQ(modules.substr(0, 51), expected) << value << (check ? " with check" : "");
            ASSERT_TRUE(s.retail);
            std::string six = std::string(value).substr(0, 6); // the human-readable digits follow the bars
            if (check) {
                ASSERT_EQ(tavo::canonicalUpcE(std::string(six), six), 0);
            }
            EXPECT_EQ(s.retail->digits.substr(1, 6), six) << value;
        }
    }
}

TEST(Encoding, TwoWidthSymbologiesComeOutAsNarrowAndWideElements) {
    EncodeRequest rq;
    rq.symbology = codeOf(Symbology::Inter2of5); // every digit pair has two wide bars and two wide spaces
    rq.value = "1234";
    Symbol s;
    ASSERT_EQ(encodeSymbol(rq, s), 0);
    ASSERT_TRUE(s.twoWidth);
    int wide = 0;
    for (const auto& e : s.elements)
        wide += e.wide ? 1 : 0;
    // Start (4 narrow), two pairs (4 wide each), stop (wide bar, two narrow).
    EXPECT_EQ(s.elements.size(), 4u + 2 * 10 + 3);
    EXPECT_EQ(wide, 2 * 4 + 1);
    EXPECT_TRUE(s.elements.front().bar);
    EXPECT_TRUE(s.elements.back().bar);
}

TEST(Encoding, CodabarTakesItsStartAndStopFromTheValueOrAddsThem) {
    EncodeRequest a, b;
    a.symbology = b.symbology = codeOf(Symbology::Codabar);
    a.value = "b123C";
    b.value = "B123C";
    Symbol sa, sb;
    ASSERT_EQ(encodeSymbol(a, sa), 0);
    ASSERT_EQ(encodeSymbol(b, sb), 0);
    ASSERT_EQ(sa.elements.size(), sb.elements.size());
    for (std::size_t i = 0; i < sa.elements.size(); ++i)
        EXPECT_EQ(sa.elements[i].wide, sb.elements[i].wide);
    a.value = "12:3";
    EXPECT_EQ(encodeSymbol(a, sa), 0);
    a.value = "12A3";
    EXPECT_EQ(encodeSymbol(a, sa), bc_errors::BC_ERR_ILLEGAL_CHARACTER);
}

TEST(Layout, TurningMapsTheExtentOntoItselfCounterClockwise) {
    // A 10 x 4 extent with a 1 x 1 mark in its top-left corner.
    const gdi::Rect mark{0, 0, 1, 1};
    const gdi::Rect whole{0, 0, 10, 4};
    struct Expect {
        int rotation;
        gdi::Rect mark, whole;
    };
    // Turned a quarter counter-clockwise the top-left corner goes to the bottom left, and so on.
    for (const auto& e :
         {Expect{0, {5, 7, 6, 8}, {5, 7, 15, 11}}, Expect{1, {5, 16, 6, 17}, {5, 7, 9, 17}},
          Expect{2, {14, 10, 15, 11}, {5, 7, 15, 11}}, Expect{3, {8, 7, 9, 8}, {5, 7, 9, 17}}}) {
        const auto m = turnRect(mark, 10, 4, e.rotation, 5, 7);
        const auto w = turnRect(whole, 10, 4, e.rotation, 5, 7);
        EXPECT_EQ((std::array{m.left, m.top, m.right, m.bottom}),
                  (std::array{e.mark.left, e.mark.top, e.mark.right, e.mark.bottom}))
            << e.rotation;
        EXPECT_EQ((std::array{w.left, w.top, w.right, w.bottom}),
                  (std::array{e.whole.left, e.whole.top, e.whole.right, e.whole.bottom}))
            << e.rotation;
        const auto p = turnPoint({0, 0}, 10, 4, e.rotation, 5, 7);
        EXPECT_TRUE((p.x == m.left || p.x == m.right) && (p.y == m.top || p.y == m.bottom)) << e.rotation;
    }
}

TEST(Layout, PdfRowsShareTheBarHeightButAreNeverLowerThanThreeModules) {
    Symbol s;
    s.shape = Shape::Matrix;
    s.rows = 4;
    s.columns = 2;
    s.modules = {1, 1, 1, 1, 0, 1, 1, 0};
    s.quietLeft = s.quietRight = 2;
    Dimensions d;
    d.narrow = 3;
    Layout l;
    for (auto [height, rowHeight] : {std::pair{100, 25}, std::pair{8, 9}}) {
        d.barHeight = height;
        ASSERT_EQ(layoutSymbol(s, d, std::nullopt, {}, l), 0);
        EXPECT_EQ(l.height, 4 * rowHeight + 2 * 6) << height;
        EXPECT_EQ(l.width, 2 * 3 + 2 * 6);
        // A dark run is one rectangle, and the same run in the next row lengthens it: rows 0 and 1
        // share one, rows 2 and 3 have one each.
        ASSERT_EQ(l.bars.size(), 3u);
        EXPECT_EQ(l.bars[0].width(), 6);
        EXPECT_EQ(l.bars[0].height(), 2 * rowHeight);
        EXPECT_EQ(l.bars[1].height(), rowHeight);
    }
}

} // namespace
} // namespace quor::pelo

#include "Code128Patterns.h"

#include <zint.h>

namespace quor::pelo {
namespace {

// The widths of the bars and spaces of libzint's Code 128 encoding between two module positions
// (positions below 1 count from the end).
std::string zintWidths(const std::string& data, int from, int to) {
    zint_symbol* z = ZBarcode_Create();
    z->symbology = BARCODE_CODE128;
    z->input_mode = DATA_MODE;
    EXPECT_LT(ZBarcode_Encode(z, reinterpret_cast<const unsigned char*>(data.data()),
                              static_cast<int>(data.size())),
              ZINT_ERROR);
    if (from < 0) from += z->width;
    if (to <= 0) to += z->width;
    std::string widths;
    int run = 0;
    bool dark = true;
    for (int m = from; m < to; ++m) {
        const bool set = (z->encoded_data[0][m / 8] >> (m % 8)) & 1;
        if (set != dark) {
            widths += static_cast<char>('0' + run);
            run = 0;
            dark = set;
        }
        ++run;
    }
    widths += static_cast<char>('0' + run);
    ZBarcode_Delete(z);
    return widths;
}

TEST(Layout, ACaptionBeyondWhatPaintersHandleExactlyIsRefused) {
    Symbol s;
    s.shape = Shape::Matrix;
    s.rows = 1;
    s.columns = 2;
    s.modules = {1, 0};
    Dimensions d;
    CaptionRequest caption;
    caption.font.face = "Any";
    caption.text = "wide";
    caption.alignment = 2;
    for (const auto& [width, height, expected] :
         {std::tuple{kMaxExtentDots - 2, 12, 0}, // the symbol is 2 dots wide
          std::tuple{kMaxExtentDots - 1, 12, bc_errors::BC_ERR_DRAW_CAPTION},
          std::tuple{1 << 25, 12, bc_errors::BC_ERR_DRAW_CAPTION},
          std::tuple{40, kMaxExtentDots, bc_errors::BC_ERR_DRAW_CAPTION}}) {
        const MeasureText measure = [&](const gdi::FontRequest&, const std::string&) {
            return std::optional<gdi::TextExtent>({width, height, height, 0});
        };
        Layout l;
        EXPECT_EQ(layoutSymbol(s, d, caption, measure, l), expected) << width << " x " << height;
        if (expected == 0) {
            EXPECT_LE(l.width, kMaxExtentDots);
        }
    }
    // Bars alone beyond the bound (a PDF417 50000 mils high at 10000 dpi would be 5e8 dots).
    Layout l;
    d.barHeight = kMaxExtentDots + 1;
    EXPECT_EQ(layoutSymbol(s, d, std::nullopt, {}, l), bc_errors::BC_ERR_INVALID_BAR_HEIGHT);
    d.barHeight = 1;
    d.narrow = kMaxExtentDots / 2 + 1;
    EXPECT_EQ(layoutSymbol(s, d, std::nullopt, {}, l), bc_errors::BC_ERR_INVALID_BAR_WIDTH);
}

TEST(Code128Patterns, AgreeWithLibzintForEveryValue) {
    // Values 0 to 95: a single character in set B (start B, the character, check, stop).
    for (int c = 32; c <= 127; ++c)
        EXPECT_EQ(zintWidths(std::string(1, static_cast<char>(c)), 11, 22),
                  code128::kPatterns[static_cast<std::size_t>(c - 32)])
            << c - 32;
    // 96 is the check character of DEL alone ((104 + 95) mod 103); 97 to 102 checks of two characters.
    EXPECT_EQ(zintWidths("\x7F", 22, 33), code128::kPatterns[96]);
    for (int t = 97; t <= 102; ++t)
        EXPECT_EQ(zintWidths(std::string{static_cast<char>(32 + t - 97), 'P'}, 33, 44),
                  code128::kPatterns[static_cast<std::size_t>(t)])
            << t;
    EXPECT_EQ(zintWidths("\x01", 0, 11), code128::kPatterns[103]); // Start A
    EXPECT_EQ(zintWidths("A", 0, 11), code128::kPatterns[104]);    // Start B
    EXPECT_EQ(zintWidths("0000", 0, 11), code128::kPatterns[105]); // Start C
    EXPECT_EQ(zintWidths("A", -13, 0), code128::kStop);
}

} // namespace
} // namespace quor::pelo
