// Single-byte text of the toolkit is Windows-1252. Font strings cross between bytes and text through
// this table, and every bar code font maps each byte to the code point given here, so the bytes of a
// font string reach their glyphs unchanged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The Unicode code point of a Windows-1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
char32_t win1252ToUnicode(unsigned char byte) noexcept;

// The byte for a code point, if the code page has one.
std::optional<unsigned char> unicodeToWin1252(char32_t codePoint) noexcept;

std::string win1252ToUtf8(std::string_view bytes);
std::u32string win1252ToUtf32(std::string_view bytes);

} // namespace quor
