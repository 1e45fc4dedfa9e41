// Any prefix, symbology, resolution, caption and buffer size.
#include "tavo32.h"

#include <cstdint>
#include <vector>

// Byte 0 yields a symbology of -15 to 15 through signed modulo, and byte 1 a resolution of -5 to
// 5. Byte 2 gives a caption of 0-3, and its bit 2 passes a null prefix. Byte 3 minus 8 gives a
// size of -8 to 247, and the remaining bytes form the prefix.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const std::int32_t symbology = static_cast<std::int8_t>(data[0]) % 16;
    const std::int32_t resolution = static_cast<std::int8_t>(data[1]) % 6;
    const std::int32_t caption = data[2] & 3;
    const std::int32_t bufferSize = static_cast<std::int32_t>(data[3]) - 8;
    std::vector<char> prefix(data + 4, data + size);
    prefix.push_back('\0');
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0));
    std::int32_t length = -1;
    const std::int32_t rc =
        BC_FontGetFaceName((data[2] & 4) ? nullptr : prefix.data(), symbology, resolution, caption,
                           buffer.empty() ? nullptr : buffer.data(), bufferSize, &length);
    // On success the length must be below the buffer size, since the buffer must hold the name
    // plus one byte.
    if (rc == 0 && (length < 0 || length >= bufferSize)) __builtin_trap();
    return 0;
}
