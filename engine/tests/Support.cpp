/*
 * Draws symbols through the engine onto memory surfaces and reads the pixels back for tests.
 * drawOnCanvas draws twice. The first pass, on a probe surface, learns the drawn size. The second
 * draws onto a bitmap of that size plus margins, filled beforehand. decode, decodeImage and
 * decodeUpright all end in one zxing-cpp call whose hints carry the formats, the pure flag and the
 * full-ASCII flag.
 */
#include "Support.h"

#include "quor/testing/ZxingHints.h"

#include "quor/PeloDraw_API.h"

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QTransform>

#include <cmath>

namespace pelotest {
namespace gdi = quor::gdi;
namespace api = quor::pelodraw_api;

std::int32_t drawOn(std::int32_t handle, BC_DrawParams& params, const Extras& extras) {
    auto pdf417 = extras.pdf417;
    auto maxiCode = extras.maxiCode;
    // Each optional extra is passed as a pointer to the local copy, or as null when it is absent;
    // the copies outlive the call.
    return api::drawBySymbology(handle, params, pdf417 ? &*pdf417 : nullptr, maxiCode ? &*maxiCode : nullptr);
}

int dotsOf(float mils, int dpi) {
    // Mils are thousandths of an inch, so 2000 mils at 300 dpi give 600 dots; halves round away
    // from zero.
    return static_cast<int>(std::lround(static_cast<double>(mils) * dpi / 1000.0));
}

Drawn drawOnCanvas(BC_DrawParams params, int dpi, const Extras& extras, int margin, Color canvas) {
    Drawn d;
    {
        auto probe = gdi::MemorySurface::create(dpi, dpi);
        const auto handle = gdi::registerSurface(probe);
        // The probe draws with a copy, so the second pass starts from the caller's record; the
        // sizes the engine writes into the copy are kept in d.params.
        BC_DrawParams p = params;
        d.code = drawOn(handle, p, extras);
        gdi::releaseSurface(handle);
        d.params = p;
        // On failure the result carries the engine's code and record, with no surface or bitmap.
        if (d.code != 0) return d;
    }
    // For example, a drawn width of 1000 mils at 300 dpi gives 300 dots, plus 24 on each side,
    // which makes 348.
    const int width = dotsOf(d.params.drawnWidth, dpi) + 2 * margin;
    const int height = dotsOf(d.params.drawnHeight, dpi) + 2 * margin;
    d.surface = gdi::MemorySurface::create(dpi, dpi);
    d.bitmap = d.surface->createAndSelectBitmap(width, height);
    d.surface->fillRect(gdi::Rect{0, 0, width, height}, canvas);
    const auto handle = gdi::registerSurface(d.surface);
    d.left = margin;
    d.top = margin;
    // The dot margin is turned back into thousandths of an inch for the record: 24 dots at 300 dpi
    // is 80.
    params.left = static_cast<float>(margin * 1000.0 / dpi);
    params.top = static_cast<float>(margin * 1000.0 / dpi);
    d.code = drawOn(handle, params, extras);
    d.params = params;
    gdi::releaseSurface(handle);
    return d;
}

namespace {

std::optional<std::string> read(const ZXing::ImageView& view, ZXing::BarcodeFormats formats, bool pure,
                                bool fullAscii) {
    quor::readers::ReadOptions options;
    options.formats = formats;
    options.pure = pure;
    options.fullAscii = fullAscii;
    const auto result = ZXing::ReadBarcode(view, quor::readers::zxingHints(options));
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

} // namespace

std::optional<std::string> decode(const gdi::Bitmap& bitmap, ZXing::BarcodeFormat format, bool pure,
                                  bool fullAscii) {
    // Engine bitmaps are read as four bytes per pixel with their own stride, so row padding is
    // skipped.
    return read(ZXing::ImageView(bitmap.data(), bitmap.width(), bitmap.height(), ZXing::ImageFormat::BGRX,
                                 bitmap.stride()),
                format, pure, fullAscii);
}

std::optional<std::string> decodeImage(const QImage& image, ZXing::BarcodeFormats formats, bool pure,
                                       bool fullAscii) {
    // Converting to RGB32 first gives one known layout whatever the source format was.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return read(ZXing::ImageView(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::BGRX,
                                 static_cast<int>(rgb.bytesPerLine())),
                formats, pure, fullAscii);
}

std::optional<std::string> decodeUpright(const gdi::Bitmap& bitmap, int rotation, ZXing::BarcodeFormat format,
                                         bool pure) {
    // The engine turns counter-clockwise; a positive QTransform angle turns clockwise on screen.
    return decodeImage(bitmap.toImage().transformed(QTransform().rotate(90.0 * rotation)), format, pure);
}

std::string pixels(const gdi::Bitmap& bitmap) {
    const auto* data = reinterpret_cast<const char*>(bitmap.data());
    // This is stride times height bytes, row padding included, so two copies of the same bitmap
    // compare byte for byte.
    return std::string(data,
                       static_cast<std::size_t>(bitmap.stride()) * static_cast<std::size_t>(bitmap.height()));
}

} // namespace pelotest
