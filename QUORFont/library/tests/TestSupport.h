// Small helpers for calling the library's C functions from tests.
#pragma once

#include "tavo32.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavo::test {

// A byte string from character and number literals: bytes({96, 'A', 126}).
inline std::string bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list)
        out.push_back(static_cast<char>(b));
    return out;
}

struct Translated {
    std::int32_t code;
    std::string bytes;
};

inline Translated translate(std::int32_t symbology, std::string_view value, bool check = false) {
    const std::string text(value);
    char buffer[4096];
    std::int32_t length = -1;
    const std::int32_t code =
        BC_FontTranslate(symbology, text.c_str(), check ? 1 : 0, buffer, sizeof buffer, &length);
    return {code, code == 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string()};
}

inline std::string strErr(std::int32_t code, std::int32_t size = 256) {
    std::string buffer(static_cast<std::size_t>(size), '\xEE');
    BC_StrErr(code, buffer.data(), size);
    const auto end = buffer.find('\xEE');
    return buffer.substr(0, end);
}

} // namespace tavo::test
