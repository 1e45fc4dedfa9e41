// Turns a grayscale image of a printed bar code back into the text it carries, so font output can
// be checked. formatOf maps a toolkit symbology code to the single zxing-cpp format to look for.
// decodeSymbol builds reader options from that format and its check and add-on flags, wraps the
// caller's pixels without copying them, and reads one symbol. A failed Codabar read is retried
// with zbar. A GS1 Code 128 result gets a "<FNC1>" prefix. Any other failure returns a "<no
// symbol: ...>" string instead of throwing.
#define ZX_USE_UTF8 1
#include "ScanDecode.h"

#include "quor/Symbology.h"
#include "quor/testing/Readers.h"
#include "quor/testing/ZxingHints.h"

#include <ZXing/ReadBarcode.h>

namespace quor::fonts::testing {
namespace {

using quor::codeOf;
using quor::Symbology;

// Code39 and Code39Standard both map to the one Code39 format, so the flags below are what tell
// them apart. Any code not listed maps to None.
ZXing::BarcodeFormat formatOf(int symbology) {
    switch (symbology) {
    case codeOf(Symbology::Code39):
    case codeOf(Symbology::Code39Standard):
        return ZXing::BarcodeFormat::Code39;
    case codeOf(Symbology::Inter2of5):
        return ZXing::BarcodeFormat::ITF;
    case codeOf(Symbology::Codabar):
        return ZXing::BarcodeFormat::Codabar;
    case codeOf(Symbology::Code93):
        return ZXing::BarcodeFormat::Code93;
    case codeOf(Symbology::UPCA):
        return ZXing::BarcodeFormat::UPCA;
    case codeOf(Symbology::UPCE):
        return ZXing::BarcodeFormat::UPCE;
    case codeOf(Symbology::EanJan8):
        return ZXing::BarcodeFormat::EAN8;
    case codeOf(Symbology::EanJan13):
        return ZXing::BarcodeFormat::EAN13;
    case codeOf(Symbology::Code128):
        return ZXing::BarcodeFormat::Code128;
    default:
        return ZXing::BarcodeFormat::None;
    }
}

} // namespace

std::string decodeSymbol(const GrayImage& image, int symbology, bool check, bool addOn) {
    quor::readers::ReadOptions options;
    options.formats = formatOf(symbology);
    options.tryRotate = false;
    // ITF check digits are validated only when the symbology is Inter2of5 and the caller asked for
    // a check.
    options.validateItfCheck = symbology == codeOf(Symbology::Inter2of5) && check;
    // Full ASCII is turned on only for plain Code39 without a check. Code39Standard, and Code39
    // with a check, keep the raw characters, including the check character.
    options.fullAscii = symbology == codeOf(Symbology::Code39) && !check;
    // Require makes a UPC/EAN symbol without an add-on count as a failed read. Ignore drops any
    // add-on that is present.
    options.eanAddOn = addOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore;
    // The stride is passed through, so rows padded beyond width, such as QImage scan lines, are
    // read correctly.
    const ZXing::ImageView view(image.pixels, image.width, image.height, ZXing::ImageFormat::Lum,
                                image.stride);
    const ZXing::Result result = ZXing::ReadBarcode(view, quor::readers::zxingHints(options));
    if (!result.isValid()) {
        // zbar, for what zxing-cpp 1.4 does not read: its Codabar reader misses some symbols whose
        // narrow elements fall on fractional pixels (2.5 and 4.5 dots at 300 dpi).
        if (symbology == codeOf(Symbology::Codabar))
            return quor::readers::zbarRead({image.pixels, image.width, image.height, image.stride},
                                           quor::readers::ZbarSymbology::Codabar)
                .value_or("<no symbol>");
        // The stack helper spots failures by the "<no symbol" prefix, so that text must stay at
        // the start of every failure string.
        return "<no symbol: " + result.error().msg() + ">";
    }
    std::string text = result.text();
    // "]C1" is the symbology identifier zxing-cpp reports for GS1-128, that is, a Code 128 symbol
    // that opens with FNC1.
    if (symbology == codeOf(Symbology::Code128) && result.symbologyIdentifier() == "]C1")
        text = "<FNC1>" + text;
    return text;
}

} // namespace quor::fonts::testing
