// Drawing through the engine onto real memory surfaces, and reading the result back.
#pragma once

#include "pelo32.h"
#include "quor/Surface.h"

#include <ZXing/BarcodeFormat.h>

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pelotest {

using quor::gdi::Color;

// Near-white, so readers see it as white, yet told apart from the engine's white background.
inline constexpr Color kCanvas = 0x00FEFFFF;

struct Extras {
    std::optional<BC_PDF417Params> pdf417;
    std::optional<BC_MaxiCodeParams> maxiCode;
};

struct Drawn {
    std::int32_t code = -1;
    BC_DrawParams params{}; // as the engine left it
    std::shared_ptr<quor::gdi::MemorySurface> surface;
    std::shared_ptr<quor::gdi::Bitmap> bitmap;
    int left = 0; // where the symbol was asked to go, dots
    int top = 0;
};

// Asks the engine for the drawn size first (on a surface without a bitmap, where nothing lands), then
// draws onto a canvas of that size plus `margin` dots on every side, filled beforehand with `canvas`.
Drawn drawOnCanvas(BC_DrawParams params, int dpi, const Extras& extras = {}, int margin = 24,
                   Color canvas = kCanvas);

// One call of the entry that serves the symbology, on the given surface handle.
std::int32_t drawOn(std::int32_t handle, BC_DrawParams& params, const Extras& extras = {});

// The drawn extent in dots (from the record's size in mils), rounded.
int dotsOf(float mils, int dpi);

// zxing-cpp on the pixels; nothing when it finds no symbol of the format.
// `fullAscii`: Code 39 read in its full-ASCII form.
std::optional<std::string> decode(const quor::gdi::Bitmap& bitmap, ZXing::BarcodeFormat format,
                                  bool pure = false, bool fullAscii = false);

// Any image (a file a program wrote); `formats` empty reads every format.
std::optional<std::string> decodeImage(const QImage& image, ZXing::BarcodeFormats formats, bool pure = false,
                                       bool fullAscii = false);

// The same after turning the picture back upright by `rotation` quarter turns (for readers that only
// read upright symbols: zxing-cpp reads MaxiCode only as a pure, upright image).
std::optional<std::string> decodeUpright(const quor::gdi::Bitmap& bitmap, int rotation,
                                         ZXing::BarcodeFormat format, bool pure);

// A copy of every pixel, for comparing a surface before and after a call.
std::string pixels(const quor::gdi::Bitmap& bitmap);

} // namespace pelotest
