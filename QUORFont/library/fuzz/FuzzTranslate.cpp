// Any symbology, check flag, buffer size and value: a code, never a crash or a write outside the
// buffer (the buffer is exactly the size given, so ASan sees any overrun).
#include "tavo32.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::int32_t symbology = static_cast<std::int8_t>(data[0]) % 16;
    const std::int32_t check = data[1] & 1;
    const std::int32_t outSize = static_cast<std::int32_t>(data[2]) - 8; // -8 to 247
    std::vector<char> value(data + 3, data + size);
    value.push_back('\0');
    std::vector<char> out(static_cast<std::size_t>(outSize > 0 ? outSize : 0));
    std::int32_t length = -1;
    const std::int32_t rc = BC_FontTranslate(symbology, value.data(), check,
                                             out.empty() ? nullptr : out.data(), outSize, &length);
    if (rc == 0 && (length < 0 || length > outSize)) __builtin_trap();
    if (rc != 0 && length != -1) __builtin_trap();
    return 0;
}
