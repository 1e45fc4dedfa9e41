/*
 * Turns a symbology given as text into its code.
 */
#include "quor/Symbology.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quor {

namespace {
bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

// A decimal number is tried first and must use all of the text. It is returned even when no
// symbology has that code, so "99" and "-3" come back as they are. Otherwise names compare without
// regard to case, and empty text gives nullopt.
std::optional<std::int32_t> parseSymbology(std::string_view text) {
    std::int32_t code = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec == std::errc{} && end == text.data() + text.size()) return code;
    for (const auto& s : kSymbologies)
        if (equalsNoCase(text, s.cliName) || equalsNoCase(text, s.constantName)) return s.code;
    return std::nullopt;
}

} // namespace quor
