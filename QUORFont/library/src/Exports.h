// Helpers shared by the exported functions: every one of them is a C boundary that no exception
// crosses and that never writes past the size it was given.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavo {

// Room in a caller's buffer: a null buffer or a negative size has none.
inline std::size_t roomOf(const char* buffer, std::int32_t size) noexcept {
    return buffer == nullptr || size <= 0 ? 0 : static_cast<std::size_t>(size);
}

inline void copyOut(std::string_view text, char* buffer) noexcept {
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
}

} // namespace tavo
