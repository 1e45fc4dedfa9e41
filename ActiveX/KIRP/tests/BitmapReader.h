// A strict reader of the bottom-up Windows bitmap files the control writes, written from the
// published format and independent of the writer: every header field is read by its offset, and a
// file whose sizes, offsets or padding do not agree is refused with the reason.
#pragma once

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace kirptest {

struct BitmapFile {
    std::string error; // empty when the file is sound
    std::uint32_t fileSize = 0, reserved = 0, pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t planes = 0, bitCount = 0;
    std::uint32_t compression = 0, imageSize = 0;
    std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
    std::uint32_t coloursUsed = 0, coloursImportant = 0;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB as the file stores it (blue, green, red, 0)
    std::uint32_t rowBytes = 0;
    std::vector<std::uint8_t> padBits; // per row: the bits after the last pixel, as stored
    QImage image;                      // the pixels through the palette, top row first
};

BitmapFile readBitmapFile(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> fileBytes(const std::string& path);

} // namespace kirptest
