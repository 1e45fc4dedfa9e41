#define ZX_USE_UTF8 1
#include "ScanDecode.h"

#include "ZbarReader.h"

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <vector>

namespace quor::fonts::testing {
namespace {

constexpr int kCode39 = 1, kI2of5 = 2, kCodabar = 3, kCode93 = 5, kUpcA = 6, kUpcE = 7, kEan8 = 9,
              kEan13 = 10, kCode128 = 11, kCode39Standard = 12;

ZXing::BarcodeFormat formatOf(int symbology) {
    switch (symbology) {
    case kCode39:
    case kCode39Standard:
        return ZXing::BarcodeFormat::Code39;
    case kI2of5:
        return ZXing::BarcodeFormat::ITF;
    case kCodabar:
        return ZXing::BarcodeFormat::Codabar;
    case kCode93:
        return ZXing::BarcodeFormat::Code93;
    case kUpcA:
        return ZXing::BarcodeFormat::UPCA;
    case kUpcE:
        return ZXing::BarcodeFormat::UPCE;
    case kEan8:
        return ZXing::BarcodeFormat::EAN8;
    case kEan13:
        return ZXing::BarcodeFormat::EAN13;
    case kCode128:
        return ZXing::BarcodeFormat::Code128;
    default:
        return ZXing::BarcodeFormat::None;
    }
}

// zbar wants tightly packed rows.
std::string decodeWithZbar(const GrayImage& image) {
    std::vector<unsigned char> packed(static_cast<std::size_t>(image.width) *
                                      static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride, image.width,
                    packed.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    return zbarDecode(packed.data(), image.width, image.height, ZbarSymbology::Codabar);
}

} // namespace

std::string decodeSymbol(const GrayImage& image, int symbology, bool check, bool addOn) {
    ZXing::DecodeHints hints;
    hints.setFormats(formatOf(symbology));
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    hints.setReturnCodabarStartEnd(true);
    hints.setValidateITFCheckSum(symbology == kI2of5 && check);
    hints.setTryCode39ExtendedMode(symbology == kCode39 && !check);
    hints.setEanAddOnSymbol(addOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
    const ZXing::ImageView view(image.pixels, image.width, image.height, ZXing::ImageFormat::Lum,
                                image.stride);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        if (symbology == kCodabar) return decodeWithZbar(image);
        return "<no symbol: " + result.error().msg() + ">";
    }
    std::string text = result.text();
    if (symbology == kCode128 && result.symbologyIdentifier() == "]C1") text = "<FNC1>" + text;
    return text;
}

} // namespace quor::fonts::testing
