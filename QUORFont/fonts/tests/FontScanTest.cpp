// End-to-end proof of the bar code fonts: values are translated by the translation library (bound by
// name, as every caller does), the font strings are set with Qt in the face the library names, at
// print-like resolutions, and the images are read back by zxing-cpp. MSI and PostNet, which no
// reader decodes, are measured bar by bar against libzint's encoding of the same value.
#define ZX_USE_UTF8 1
#include "ScanDecode.h"
#include "quor/FontRender.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"
#include "quor/testing/Readers.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>
#include <zint.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;
namespace api = quor::tavo_api;

namespace {

// An 8-bit grayscale image as the shared readers take it.
quor::readers::Gray grayOf(const QImage& image) {
    // Stride is bytesPerLine, not width, because QImage may pad its rows.
    return {image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())};
}

using quor::codeOf;
using quor::Symbology;
// codeOf is constexpr, so these integer codes can be case labels in pointSizeOf and are what the
// translation API takes.
constexpr int kCode39 = codeOf(Symbology::Code39), kI2of5 = codeOf(Symbology::Inter2of5),
              kCodabar = codeOf(Symbology::Codabar), kMsi = codeOf(Symbology::MSI),
              kCode93 = codeOf(Symbology::Code93), kUpcA = codeOf(Symbology::UPCA),
              kUpcE = codeOf(Symbology::UPCE), kPostNet = codeOf(Symbology::PostNet),
              kEan8 = codeOf(Symbology::EanJan8), kEan13 = codeOf(Symbology::EanJan13),
              kCode128 = codeOf(Symbology::Code128), kCode39Standard = codeOf(Symbology::Code39Standard);

const char* const kResolutionNames[] = {"low", "medium", "high"};

struct ScanCase {
    int symbology;
    std::string value;
    bool check;
    // For UPC/EAN cases a space separates the add-on digits, and decode reads that space as the
    // sign that an add-on is present.
    std::string expected; // the text the reader returns
    std::string label;
};

// gtest prints parameters with this overload, so a failure shows the label instead of a byte dump.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.label;
}

// The point size the toolkit sets each symbology in.
double pointSizeOf(int symbology) {
    // UPC-A, UPC-E, EAN-8 and EAN-13 share 72 pt; FontScan later tells them apart by this value.
    switch (symbology) {
    case kUpcA:
    case kUpcE:
    case kEan8:
    case kEan13:
        return 72;
    case kPostNet:
        return 9;
    default:
        return 36;
    }
}

// The view points into the image's pixels, so it lives no longer than the image; a space in the
// expected text asks the decoder for an add-on.
std::string decode(const QImage& image, const ScanCase& c) {
    const quor::fonts::testing::GrayImage view{image.constBits(), image.width(), image.height(),
                                               static_cast<int>(image.bytesPerLine())};
    return quor::fonts::testing::decodeSymbol(view, c.symbology, c.check,
                                              c.expected.find(' ') != std::string::npos);
}

// EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning void; a
// nonzero code is recorded but the name is still returned.
std::string faceFor(int symbology, int resolution, bool caption) {
    const api::FaceName face = api::faceName("QUOR ", symbology, resolution, caption);
    EXPECT_EQ(face.code, 0);
    return face.name;
}

class FontScan : public ::testing::TestWithParam<ScanCase> {};

// Each case is translated once and the same bytes are set in every resolution and caption face on
// every device.
TEST_P(FontScan, DecodesInEveryResolutionFace) {
    const ScanCase& c = GetParam();
    const api::Translation t = api::translate(c.symbology, c.value, c.check);
    ASSERT_EQ(t.code, 0) << api::errorText(t.code);
    // UPC/EAN is recognized by its 72 pt size, not by a list of codes.
    const bool upc = pointSizeOf(c.symbology) == 72;
    for (int resolution = 0; resolution < 3; ++resolution) {
        for (bool caption : {false, true}) {
            if (upc && !caption) continue; // the UPC/EAN faces always carry their digits
            const QString family = QString::fromStdString(faceFor(c.symbology, resolution, caption));
            // ASSERT stops the case here, so a substituted family is never rendered and decoded as
            // if it were the face.
            ASSERT_TRUE(quor::fonts::familyAvailable(family)) << family.toStdString();
            // Low resolution faces are made for 200 dpi printers; every face is tried at 300 and
            // 600 dpi, and at 300 dpi also without antialiasing (bar edges on whole pixels).
            struct Device {
                int dpi;
                bool antialias;
            };
            // Three devices for every face; only resolution 0 adds a fourth.
            std::vector<Device> devices = {{300, true}, {300, false}, {600, true}};
            if (resolution == 0) devices.push_back({200, true});
            for (const Device& device : devices) {
                quor::fonts::RenderOptions options;
                options.pointSize = pointSizeOf(c.symbology);
                options.dpi = device.dpi;
                options.antialias = device.antialias;
                const QImage image = quor::fonts::renderFontString(family, t.bytes, options);
                // When QUOR_FONT_DUMP_DIR is set, each image is saved as
                // label-family-dpi[-aliased].png for inspection; the save's result does not change
                // the test.
                if (!qEnvironmentVariableIsEmpty("QUOR_FONT_DUMP_DIR")) {
                    image.save(qEnvironmentVariable("QUOR_FONT_DUMP_DIR") + "/" +
                               QString::fromStdString(c.label) + "-" + family + "-" +
                               QString::number(device.dpi) + (device.antialias ? "" : "-aliased") + ".png");
                }
                // Exact text match, so a wrong check character, missing padding or wrong start and
                // stop characters all fail.
                EXPECT_EQ(decode(image, c), c.expected)
                    << family.toStdString() << " at " << device.dpi << " dpi"
                    << (device.antialias ? "" : " without antialiasing");
            }
        }
    }
}

// The expected text of the cases using this byte shows the reader seeing it as FNC1: "<FNC1>" at
// the start, a group separator (0x1d) inside.
const std::string kFnc1 = "\xb9";

// The lambda names each test after its label, so labels must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, FontScan,
    ::testing::Values(
        ScanCase{kCode39Standard, "ABC", true, "ABCX", "Code39_check"},
        ScanCase{kCode39Standard, "$", true, "$$", "Code39_check_is_dollar"},
        ScanCase{kCode39Standard, "CODE 39-./+%$", false, "CODE 39-./+%$", "Code39_all_specials"},
        ScanCase{kCode39Standard, "QUOR0123456789", true, "QUOR0123456789N", "Code39_long"},
        ScanCase{kCode39, "Hello, World!", false, "Hello, World!", "Code39Full_mixed"},
        ScanCase{kCode39, "\x01\x1f quor~_`*\x7f", false, "\x01\x1f quor~_`*\x7f", "Code39Full_controls"},
        ScanCase{kCode39, "a", true, "+A8", "Code39Full_check"},
        ScanCase{kCode39, "quor~39", true, "+Q+U+O+R%S399", "Code39Full_check_long"},
        ScanCase{kCode93, "A", false, "A", "Code93_single"},
        ScanCase{kCode93, "a", false, "a", "Code93_lower"},
        ScanCase{kCode93, "Code 93: $%+/!", false, "Code 93: $%+/!", "Code93_mixed"},
        ScanCase{kCode93, "\x01\x7f{|}~", false, "\x01\x7f{|}~", "Code93_controls"},
        // '-' in Code 93 and 'M' in Code 128 set B are glyph byte 173, the soft hyphen's code point.
        ScanCase{kCode93, "A-B", false, "A-B", "Code93_byte173"},
        ScanCase{kCode128, "M-M", false, "M-M", "Code128_byte173"},
        ScanCase{kCode128, "AB", false, "AB", "Code128_B"},
        ScanCase{kCode128, "1234", false, "1234", "Code128_C"},
        ScanCase{kCode128, "12345", false, "12345", "Code128_C_then_B"},
        ScanCase{kCode128, "abc\tdef", false, "abc\tdef", "Code128_shift"},
        ScanCase{kCode128,
                 "\x01\x02"
                 "ab\x03\x04",
                 false,
                 "\x01\x02"
                 "ab\x03\x04",
                 "Code128_A_and_B"},
        ScanCase{kCode128, "X123456789012Y", false, "X123456789012Y", "Code128_B_C_B"},
        ScanCase{kCode128, kFnc1 + "0101234567890128", false, "<FNC1>0101234567890128", "Code128_GS1"},
        ScanCase{kCode128, "AB" + kFnc1 + "CD", false,
                 "AB\x1d"
                 "CD",
                 "Code128_inner_FNC1"},
        ScanCase{kCode128,
                 "\xc7"
                 "AB",
                 false, "\0AB"s, "Code128_NUL"},
        ScanCase{kI2of5, "123456", false, "123456", "I2of5_even"},
        ScanCase{kI2of5, "1234567", false, "01234567", "I2of5_odd_padded"},
        ScanCase{kI2of5, "1234", true, "012348", "I2of5_check_padded"},
        ScanCase{kI2of5, "1234567890123", true, "12345678901231", "I2of5_check"},
        ScanCase{kCodabar, "123", false, "A123A", "Codabar_default_ends"},
        ScanCase{kCodabar, "b123C", false, "B123C", "Codabar_own_ends"},
        ScanCase{kCodabar, "123", true, "A123-A", "Codabar_check"},
        ScanCase{kCodabar, "31117013206375", true, "A311170132063758A", "Codabar_long_check"},
        ScanCase{kCodabar, "d$-:/.+a", true, "D$-:/.+2A", "Codabar_punctuation"},
        ScanCase{kUpcA, "03600029145", false, "036000291452", "UPCA"},
        ScanCase{kUpcA, "0123456789012", false, "012345678905 12", "UPCA_addon2"},
        ScanCase{kUpcA, "0123456789012345", false, "012345678905 12345", "UPCA_addon5"},
        ScanCase{kUpcE, "123450", false, "01234505", "UPCE"},
        ScanCase{kUpcE, "120453", true, "01204504", "UPCE_canonical"},
        ScanCase{kUpcE, "12345012", false, "01234505 12", "UPCE_addon2"},
        ScanCase{kEan8, "1234567", false, "12345670", "EAN8"},
        ScanCase{kEan8, "123456712", false, "12345670 12", "EAN8_addon2"},
        ScanCase{kEan13, "400638133393", false, "4006381333931", "EAN13"},
        ScanCase{kEan13, "75010313113012345", false, "7501031311309 12345", "EAN13_addon5"},
        ScanCase{kEan13, "40063813339399", false, "4006381333931 99", "EAN13_addon2_gg"}),
    [](const ::testing::TestParamInfo<ScanCase>& param) { return param.param.label; });

// --- MSI and PostNet: bars measured against libzint's encoding -----------------------------------

struct ZintSymbol {
    // Owns the zint symbol for the scope of one test; ZBarcode_Delete frees it on every exit,
    // including a failed ASSERT.
    zint_symbol* symbol = ZBarcode_Create();
    ~ZintSymbol() { ZBarcode_Delete(symbol); }
};

// zint packs each row eight modules to a byte, lowest bit first: column 10 is bit 2 of byte 1.
bool zintModule(const zint_symbol* s, int row, int column) {
    return (s->encoded_data[row][column / 8] >> (column % 8)) & 1;
}

// Run lengths of dark and light along row y, from the first dark pixel to the last.
std::vector<int> runsAlong(const QImage& image, int y) {
    // The shared readers do the scan; this only adapts the QImage.
    return quor::readers::runsAlong(grayOf(image), y);
}

struct MsiCase {
    std::string value;
    bool check;
};

void PrintTo(const MsiCase& c, std::ostream* os) {
    *os << c.value << (c.check ? " with check" : "");
}

class MsiBars : public ::testing::TestWithParam<MsiCase> {};

TEST_P(MsiBars, MatchPublishedPatternsInEveryFace) {
    const MsiCase& c = GetParam();
    ZintSymbol reference;
    reference.symbol->symbology = BARCODE_MSI_PLESSEY;
    reference.symbol->option_2 = c.check ? 2 : 1; // mod 10, or mod 10 twice
    // zint codes below ZINT_ERROR are warnings, so an encoding with a warning still serves as the
    // reference.
    ASSERT_LT(ZBarcode_Encode(reference.symbol, reinterpret_cast<const unsigned char*>(c.value.data()),
                              static_cast<int>(c.value.size())),
              ZINT_ERROR);
    std::vector<int> expected; // in modules, dark first
    // Collapses zint's module row into runs: a run ends at the last column or where the next
    // module differs, so 1,1,0 gives 2 then 1.
    for (int x = 0, run = 0; x < reference.symbol->width; ++x) {
        ++run;
        if (x + 1 == reference.symbol->width ||
            zintModule(reference.symbol, 0, x) != zintModule(reference.symbol, 0, x + 1)) {
            expected.push_back(run);
            run = 0;
        }
    }

    const api::Translation t = api::translate(kMsi, c.value, c.check);
    ASSERT_EQ(t.code, 0) << api::errorText(t.code);
    // The narrow bar as units of a 2400-unit em (72, 48, 40) turned into inches per point of size.
    const double narrowPerPoint[] = {72.0 / 2400 / 72, 48.0 / 2400 / 72, 40.0 / 2400 / 72}; // inch/pt
    for (int resolution = 0; resolution < 3; ++resolution) {
        for (bool caption : {false, true}) {
            const QString family = QString::fromStdString(faceFor(kMsi, resolution, caption));
            for (int dpi : {300, 600}) {
                quor::fonts::RenderOptions options;
                options.dpi = dpi;
                const QImage image = quor::fonts::renderFontString(family, t.bytes, options);
                // At 36 pt and 300 dpi the narrow module is 4.5 px at low resolution, 3 px at
                // medium and 2.5 px at high.
                const double modulePx = narrowPerPoint[resolution] * options.pointSize * dpi;
                // A third of the way down crosses every bar while staying clear of any caption
                // below.
                const std::vector<int> runs = runsAlong(image, image.height() / 3);
                std::vector<int> modules;
                for (int r : runs)
                    modules.push_back(static_cast<int>(std::lround(r / modulePx)));
                EXPECT_EQ(modules, expected) << family.toStdString() << " at " << dpi << " dpi";
                // A second, tighter check: each run within 1.5 px of its exact width, so small
                // errors cannot round away; the bound stops at the shorter list if the counts
                // differ.
                for (std::size_t i = 0; i < runs.size() && i < expected.size(); ++i) {
                    EXPECT_NEAR(runs[i], expected[i] * modulePx, 1.5)
                        << family.toStdString() << " element " << i;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Values, MsiBars,
                         ::testing::Values(MsiCase{"1234", false}, MsiCase{"0", false}, MsiCase{"1234", true},
                                           MsiCase{"98765432101234", true}),
                         [](const ::testing::TestParamInfo<MsiCase>& param) {
                             // E.g. "1234" with check becomes "v1234_check".
                             return "v" + param.param.value + (param.param.check ? "_check" : "");
                         });

class PostNetBars : public ::testing::TestWithParam<std::string> {};

TEST_P(PostNetBars, MatchPublishedPatternsAndUspsDimensions) {
    const std::string value = GetParam();
    // Only the digits go to zint; the translation below gets the value with its separators.
    std::string digits;
    for (char ch : value) {
        if (ch >= '0' && ch <= '9') digits += ch;
    }
    ZintSymbol reference;
    reference.symbol->symbology = BARCODE_POSTNET;
    ASSERT_LT(ZBarcode_Encode(reference.symbol, reinterpret_cast<const unsigned char*>(digits.data()),
                              static_cast<int>(digits.size())),
              ZINT_ERROR);
    std::string expected; // F full bar, H half bar: zint's top row marks the full bars
    // Every bar reaches zint's bottom row, so that row finds the bars; the top row then tells full
    // from half.
    for (int x = 0; x < reference.symbol->width; ++x)
        if (zintModule(reference.symbol, reference.symbol->rows - 1, x))
            expected += zintModule(reference.symbol, 0, x) ? 'F' : 'H';

    const api::Translation t = api::translate(kPostNet, value, false);
    ASSERT_EQ(t.code, 0) << api::errorText(t.code);
    // Only the medium resolution face without caption is measured.
    const QString family = QString::fromStdString(faceFor(kPostNet, 1, false));
    for (int dpi : {300, 600}) {
        quor::fonts::RenderOptions options;
        options.pointSize = 9;
        options.dpi = dpi;
        // An eighth of an inch, 37 px at 300 dpi, smaller than the quarter inch default.
        options.quietZonePx = dpi / 8;
        const QImage image = quor::fonts::renderFontString(family, t.bytes, options);
        // Bars along a low line (every bar) and a high line (full bars only).
        int top = image.height(), bottom = 0;
        // The ink's top and bottom rows: the top of the full bars and the common foot of all bars.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).value() < 128) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // 3 px inside the ink at 300 dpi, 6 at 600.
        const int lowY = bottom - dpi / 100, highY = top + dpi / 100;
        const std::vector<int> low = runsAlong(image, lowY);
        // runsAlong starts and ends on a bar, so n bars give n runs of ink and n-1 gaps.
        ASSERT_EQ(low.size(), 2 * expected.size() - 1) << dpi << " dpi";
        std::string measured;
        const uchar* high = image.constScanLine(highY);
        int x = 0;
        // Moves x to the first bar so x tracks the left edge of each run as runs are added.
        while (x < image.width() && image.constScanLine(lowY)[x] >= 128)
            ++x;
        for (std::size_t i = 0; i < low.size(); ++i) {
            if (i % 2 == 0) {
                // Sampling the high line at the middle of a bar tells a full bar from a half bar.
                measured += high[x + low[i] / 2] < 128 ? 'F' : 'H';
                // USPS: bars 0.015 to 0.025 inch wide; 20 to 24 bars per inch.
                EXPECT_NEAR(low[i] / double(dpi), 0.020, 0.004) << "bar " << i / 2;
                // A bar plus its gap is the pitch: 1/22 inch with 0.004 either side is about 20 to
                // 24 bars per inch.
                if (i + 1 < low.size()) {
                    EXPECT_NEAR((low[i] + low[i + 1]) / double(dpi), 1.0 / 22, 0.004);
                }
            }
            // Gaps advance x too, keeping it on each run's left edge.
            x += low[i];
        }
        EXPECT_EQ(measured, expected) << dpi << " dpi";
        // Ink height in inches, the full bar height, which the bound holds to 0.115 to 0.135 inch.
        const double fullHeight = (bottom - top + 1) / double(dpi);
        EXPECT_NEAR(fullHeight, 0.125, 0.010) << "full bar height";
    }
}

INSTANTIATE_TEST_SUITE_P(Values, PostNetBars, ::testing::Values("12345", "12345-6789", "12345 6789 01"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string name = "v";
                             // Separators become underscores: "12345-6789" gives "v12345_6789".
                             for (char ch : param.param)
                                 name += (ch >= '0' && ch <= '9') ? ch : '_';
                             return name;
                         });

// --- Text stack behaviour the proof relies on ----------------------------------------------------

TEST(FontText, NoCharacterIsDroppedOrMoved) {
    // Qt must neither drop nor merge characters (U+00AD, the soft hyphen, is byte 173 and a bar
    // pattern in several layouts) nor move them: in every face the advance of a string of all its
    // bytes is the sum of the advances of its characters.
    QImage probe(1, 1, QImage::Format_Grayscale8);
    // 600 dpi, so a 36 pt face is 300 px per em and rounding errors stay well under the tolerance.
    probe.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
    probe.setDotsPerMeterY(probe.dotsPerMeterX());
    std::string all;
    // Bytes 33 to 255 except the five listed ones.
    for (int b = 33; b <= 255; ++b) {
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) all += static_cast<char>(b);
    }
    const QString text = quor::fonts::fontStringToText(all);
    // Every face of these symbologies, captioned or not, is checked.
    for (int symbology : {kCode39, kI2of5, kCodabar, kMsi, kCode93, kUpcA, kPostNet, kCode128}) {
        for (int resolution = 0; resolution < 3; ++resolution) {
            for (bool caption : {false, true}) {
                const QString family = QString::fromStdString(faceFor(symbology, resolution, caption));
                const QFontMetricsF metrics(quor::fonts::barcodeFont(family, 36), &probe);
                double sum = 0;
                // If Qt kerned, merged or dropped characters, the whole string's advance would
                // differ from this per-character sum by more than 0.01 px.
                for (QChar ch : text)
                    sum += metrics.horizontalAdvance(ch);
                EXPECT_NEAR(metrics.horizontalAdvance(text), sum, 0.01) << family.toStdString();
            }
        }
    }
}

TEST(FontText, AdvancesAreTheDesignWidths) {
    // Code 128 values 33 to 106 (bytes 161 to 234, 173 among them): 11 modules of 48 units each (the
    // stop 234 has 13) in "QUOR 128 M", at 300 px per em (36 pt at 600 dpi).
    std::string values;
    // 74 bytes: 73 characters of 11 modules and the stop's 13.
    for (int b = 161; b <= 234; ++b)
        values += static_cast<char>(b);
    QImage probe(1, 1, QImage::Format_Grayscale8);
    probe.setDotsPerMeterX(static_cast<int>(std::lround(600 / 0.0254)));
    probe.setDotsPerMeterY(probe.dotsPerMeterX());
    const QFontMetricsF metrics(quor::fonts::barcodeFont("QUOR 128 M", 36), &probe);
    // (73*11+13) = 816 modules, times 48 units = 39168 units, at 300/2400 px per unit = 4896 px.
    const double expected = static_cast<double>((values.size() - 1) * 11 + 13) * 48 * 300.0 / 2400;
    EXPECT_NEAR(metrics.horizontalAdvance(quor::fonts::fontStringToText(values)), expected, 0.01);
}

TEST(FontText, PlainFontAsALabelSetsItScans) {
    // A label or a printer sets the text in a plain QFont of the family and point size, with Qt's
    // defaults for hinting, kerning and shaping; the fonts must scan that way too.
    const std::vector<ScanCase> cases = {
        {kCode128, "M-M", false, "M-M", "Code128"},
        {kCode39Standard, "ABC", true, "ABCX", "Code39"},
        {kUpcA, "0123456789012", false, "012345678905 12", "UPCA"},
    };
    for (const ScanCase& c : cases) {
        const api::Translation t = api::translate(c.symbology, c.value, c.check);
        ASSERT_EQ(t.code, 0);
        for (int resolution = 0; resolution < 3; ++resolution) {
            const QString family = QString::fromStdString(faceFor(c.symbology, resolution, true));
            // No quiet zone is computed: the image is large enough to hold a 72 pt UPC-A with
            // add-on at 300 dpi, the baseline 400 px down leaving room above.
            QImage image(3000, 600, QImage::Format_Grayscale8);
            image.setDotsPerMeterX(static_cast<int>(std::lround(300 / 0.0254)));
            image.setDotsPerMeterY(image.dotsPerMeterX());
            image.fill(Qt::white);
            QPainter painter(&image);
            // A default QFont, not barcodeFont, so Qt's own hinting, kerning and shaping apply.
            QFont font(family);
            font.setPointSizeF(pointSizeOf(c.symbology));
            painter.setFont(font);
            painter.drawText(QPointF(100, 400), quor::fonts::fontStringToText(t.bytes));
            painter.end();
            EXPECT_EQ(decode(image, c), c.expected) << family.toStdString();
        }
    }
}

// These text faces have no bar code to scan; resolving to their own name is all that is checked.
TEST(FontText, CaptionFacesResolveByName) {
    for (const char* family : {"QUOR OCR A", "QUOR OCR B", "QUOR MICR"})
        EXPECT_TRUE(quor::fonts::familyAvailable(family)) << family;
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen, so the tests run without a display, unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both variables must be set before QGuiApplication is made; a FONTCONFIG_FILE already set is
    // kept.
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) qputenv("FONTCONFIG_FILE", QUOR_FONT_CONF);
    QGuiApplication app(argc, argv);
    // The application object lives for all tests, since QFont and QPainter need one.
    return RUN_ALL_TESTS();
}
