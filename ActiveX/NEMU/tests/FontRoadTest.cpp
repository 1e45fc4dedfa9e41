// The font road end to end: a ZuvEzev on a form shows a value in the project's bar code fonts, an
// image grabbed from the widget is read back by an independent reader.
#include "TestHost.h"

#include "quor/Symbology.h"
#include "quor/testing/Readers.h"
#include "quor/testing/ZxingHints.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#define ZX_USE_UTF8 1 // text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

using namespace quor::readers;
using namespace test;
using quor::codeOf;
using quor::Symbology;

namespace {

// One parameter row: the symbology code put into the control, the value, the text the reader
// should return, the ZXing format to read with (None where a local reader is used), and the label
// naming the test instance and its saved image.
struct RoadCase {
    std::int32_t symbology;
    const char* value;
    const char* expected; // what the reader returns
    ZXing::BarcodeFormat format;
    const char* label;
};

// Lets GoogleTest print a failing case by its label.
void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.label;
}

std::int16_t pointSize(std::int32_t s) {
    return quor::isUpcEanFamily(s) ? 72 : s == codeOf(Symbology::PostNet) ? 9 : 36;
}

// The control's image, grabbed at four device pixels per logical pixel (384 dots per inch) so that the
// narrow bars at the usual point sizes are several pixels wide, on white with a quiet zone.
QImage grabWithQuietZone(QWidget* control) {
    // A 100 by 40 widget gives a 400 by 160 shot. The ratio is reset to 1 after rendering so that
    // drawImage places the shot pixel for pixel instead of drawing it at a quarter of its size.
    constexpr int kScale = 4;
    QImage shot(control->size() * kScale, QImage::Format_RGB32);
    shot.setDevicePixelRatio(kScale);
    shot.fill(Qt::white);
    control->render(&shot);
    shot.setDevicePixelRatio(1);
    // An 80-pixel white border on each side gives the readers a quiet zone. Grayscale8 matches the
    // one-byte-per-pixel views built in read().
    const int margin = 80;
    QImage image(shot.width() + 2 * margin, shot.height() + 2 * margin, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(margin, margin, shot);
    painter.end();
    return image;
}

std::string read(const QImage& image, const RoadCase& c) {
    // Both views pass bytesPerLine because QImage pads each row to four bytes, so a 561-pixel-wide
    // image has 564 bytes per line.
    const Gray gray{image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())};
    // MSI and PostNet go to the project's own readers. Every other case uses ZXing, limited to the
    // case's one format, with no rotation, with add-on symbols ignored, and with full ASCII only
    // for Symbology::Code39.
    if (c.symbology == codeOf(Symbology::MSI)) return readMsi(gray).value_or("<no MSI symbol>");
    if (c.symbology == codeOf(Symbology::PostNet)) return readPostNet(gray).value_or("<no PostNet symbol>");
    ReadOptions options;
    options.formats = c.format;
    options.tryRotate = false;
    options.fullAscii = c.symbology == codeOf(Symbology::Code39);
    options.eanAddOn = ZXing::EanAddOnSymbol::Ignore;
    const ZXing::DecodeHints hints = zxingHints(options);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (result.isValid()) return result.text();
    // A failed Codabar read falls back to zbar; if zbar also fails, the result is an empty string
    // rather than "<no symbol>".
    if (c.symbology == codeOf(Symbology::Codabar)) return zbarRead(gray, ZbarSymbology::Codabar).value_or("");
    return "<no symbol>";
}

class FontRoad : public ::testing::TestWithParam<RoadCase> {};

} // namespace

TEST_P(FontRoad, TheControlShowsAValueThatReadsBackAndKeepsItWhenAValueIsRejected) {
    const RoadCase& c = GetParam();
    TestHost host;
    Control& control = host.control();
    // AllowRefresh is put false before any setting, and RefreshNow is called only after all four
    // settings are in place.
    control.put(kAllowRefresh, Variant(false));
    control.put(kSymbology, Variant(c.symbology));
    control.put(kResolution, Variant(std::int32_t{quor::isUpcEanFamily(c.symbology) ? 2 : 1}));
    control.put(kSize, Variant(pointSize(c.symbology)));
    control.put(kValue, Variant(c.value));
    control.call(kRefreshNow);
    ASSERT_EQ(host.errNum(), 0) << host.errDesc();
    const std::string face = control.call(kGetFontFaceName).toString();
    // The face the library names must be installed and used by the label; otherwise the grab would
    // show plain text and not bars.
    ASSERT_TRUE(QFontDatabase::families().contains(QString::fromStdString(face))) << face;
    EXPECT_EQ(host.label()->font().family().toStdString(), face);

    const QImage shown = grabWithQuietZone(host.widget());
    // Setting QUOR_TEST_IMAGES to a directory saves each grab there under the case's label.
    if (const char* dir = std::getenv("QUOR_TEST_IMAGES")) shown.save(QString(dir) + "/" + c.label + ".png");
    EXPECT_EQ(read(shown, c), c.expected);

    // A value the library refuses leaves the previous bar code on screen.
    control.put(kValue, Variant(std::string(200, 'A'))); // too long, or not digits

    // The rejected value must set ErrNum and raise exactly one ErrorEvent, while the grab stays
    // identical to the earlier one and still reads back.
    EXPECT_NE(host.errNum(), 0);
    EXPECT_EQ(host.count(kErrorEvent), 1);
    const QImage after = grabWithQuietZone(host.widget());
    EXPECT_EQ(after, shown);
    EXPECT_EQ(read(after, c), c.expected);
}

// Codes 1 to 12 each run once under their labels. The expected texts include what the symbology
// adds. For example, UPC-A 03600029145 has odd-position sum 14, times 3 gives 42, plus the even
// sum 16 gives 58, so check digit 2 is appended. UPC-E 123450 expands to 01200000345, which gives
// check digit 5 and the reading 01234505.
INSTANTIATE_TEST_SUITE_P(
    EverySymbology, FontRoad,
    ::testing::Values(RoadCase{1, "Quor-1 ok", "Quor-1 ok", ZXing::BarcodeFormat::Code39, "Code39Full"},
                      RoadCase{2, "123456", "123456", ZXing::BarcodeFormat::ITF, "Interleaved2of5"},
                      RoadCase{3, "123", "A123A", ZXing::BarcodeFormat::Codabar, "Codabar"},
                      RoadCase{4, "12345", "123455", ZXing::BarcodeFormat::None, "MSI"},
                      RoadCase{5, "CODE 93", "CODE 93", ZXing::BarcodeFormat::Code93, "Code93"},
                      RoadCase{6, "03600029145", "036000291452", ZXing::BarcodeFormat::UPCA, "UPCA"},
                      RoadCase{7, "123450", "01234505", ZXing::BarcodeFormat::UPCE, "UPCE"},
                      RoadCase{8, "12345", "123455", ZXing::BarcodeFormat::None, "PostNet"},
                      RoadCase{9, "1234567", "12345670", ZXing::BarcodeFormat::EAN8, "EAN8"},
                      RoadCase{10, "400638133393", "4006381333931", ZXing::BarcodeFormat::EAN13, "EAN13"},
                      RoadCase{11, "Quor 128", "Quor 128", ZXing::BarcodeFormat::Code128, "Code128"},
                      RoadCase{12, "CODE 39", "CODE 39", ZXing::BarcodeFormat::Code39, "Code39Standard"}),
    [](const ::testing::TestParamInfo<RoadCase>& param) { return std::string(param.param.label); });
