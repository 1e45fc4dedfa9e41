// Any symbology, character, key-code flag and buffer size.
#include "tavo32.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Bytes 0-3 give the symbology and byte 4 plus the low two bits of byte 5 give a character from 0
// to 1023, so values above 255 are reached.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    std::int32_t symbology;
    std::uint32_t character;
    std::memcpy(&symbology, data, 4);
    // Bit 7 narrows the symbology to 0-31, so known codes come up often.
    if (data[6] & 0x80) symbology &= 31;
    character = data[4] | (static_cast<std::uint32_t>(data[5] & 0x03) << 8);
    // Low five bits minus 4 give -4 to 27, covering null and negative sizes.
    const std::int32_t bufferSize = static_cast<std::int32_t>(data[6] & 0x1F) - 4;
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0));
    std::int32_t length = -1;
    const std::int32_t valid = BC_CharCheck(symbology, character, data[6] & 0x40,
                                            buffer.empty() ? nullptr : buffer.data(), bufferSize, &length);
    // A yes answer must report a length from 1 to the buffer size.
    if (valid == 1 && (length < 1 || length > bufferSize)) __builtin_trap();
    return 0;
}
