// Test helpers for metafiles: a structural reader of EMF files (independent of the writer's code)
// and Code 128 bars from libzint drawn onto any surface.
#pragma once

#include "quor/Surface.h"

#include <cstdint>

class QImage;
#include <map>
#include <string>
#include <vector>

namespace quor::gdi::test {

struct EmfRecord {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes; // the whole record
    std::uint32_t u32(std::size_t offset) const;
    std::int32_t i32(std::size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }
};

struct EmfFile {
    std::vector<EmfRecord> records;
    std::string error; // empty when the file is sound
    // From the header.
    std::int32_t bounds[4] = {}, frame[4] = {}, device[2] = {}, millimetres[2] = {};
    std::uint32_t handles = 0;
    std::u16string description;
    std::map<std::uint32_t, int> typeCounts;
};

// Reads `bytes` as an EMF file and checks what every reader relies on: header fields that agree
// with the file (size, record count, signature), records of a sound size that fill the file exactly,
// EOF last, object indices within the header's count, no object created over a live one, every
// selected or deleted object created before, and no object left undeleted at the end.
EmfFile readEmf(const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> readFile(const std::string& path);

// Draws the Code 128 symbol of `value` with libzint's bar pattern: a white background with quiet
// zones of 10 modules on either side, then the bars. Returns the extent drawn.
Rect drawCode128(Surface& surface, const std::string& value, int left, int top, int moduleDots,
                 int heightDots);

// The text of the Code 128 symbol zxing-cpp finds in `image`; empty when none.
std::string decodeCode128(const QImage& image);

} // namespace quor::gdi::test
