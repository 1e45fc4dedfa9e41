// The text form of a font string. A font string is raw glyph bytes of a bar code font (what
// BC_FontTranslate gives); to set it with a text stack (Qt, GTK/Pango, LibreOffice, a browser) each
// byte b becomes the private-use character U+F000 + b. The toolkit's bar code fonts map exactly those
// characters to their glyphs in every character map, so no text stack hides, substitutes or falls
// back on any of them (Windows-1252 characters are not enough: several stacks hide U+00AD, the soft
// hyphen, and look the bytes 128 to 159 up in the fonts' symbol map).
//
//   const std::string bytes = ...;                      // from BC_FontTranslate
//   label->setText(QString::fromStdString(quor::fontStringToUtf8(bytes)));
//
// Link against Quorbar::platform_core.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor {

inline constexpr char32_t kFontTextBase = 0xF000;

// The character that draws glyph byte b: U+F000 + b.
constexpr char32_t fontTextCodePoint(unsigned char byte) noexcept {
    return kFontTextBase + byte;
}

// A font string as text: UTF-32, or UTF-8 (three bytes per glyph, EF 80 80 to EF 83 BF).
std::u32string fontStringToUtf32(std::string_view bytes);
std::string fontStringToUtf8(std::string_view bytes);

// Back from text to the font string; empty when a character is outside U+F000 to U+F0FF or the
// UTF-8 is malformed.
std::optional<std::string> fontStringFromUtf32(std::u32string_view text);
std::optional<std::string> fontStringFromUtf8(std::string_view text);

} // namespace quor
