// Any code and buffer size: the text or the replacement, never past the buffer.
#include "tavo32.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::int32_t code;
    std::memcpy(&code, data, 4);
    if (data[4] & 0x80) code = 32500 + (code & 63); // mostly the catalogue's own range
    const std::int32_t bufferSize = static_cast<std::int32_t>(data[4] & 0x7F) + (size > 5 ? data[5] : 0) - 16;
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize > 0 ? bufferSize : 0));
    const std::int32_t rc = BC_StrErr(code, buffer.empty() ? nullptr : buffer.data(), bufferSize);
    if (rc != 0 && rc != 32512) __builtin_trap();
    return 0;
}
