// Turning command-line text into the single-byte values the libraries take, and font strings
// back into something a terminal can show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorbar {

// UTF-8 command-line text to Windows-1252 bytes. With `escapes`, \xNN gives any byte and \\ a
// backslash. Empty when a character has no Windows-1252 byte or an escape is malformed; `why` then
// says which.
std::optional<std::string> toSingleByte(std::string_view utf8, bool escapes, std::string& why);

// The libraries take values as NUL-terminated strings, so a NUL byte (\x00) would silently end the
// value there. Code 128 carries NUL as byte 199 (\xC7), the toolkit's stand-in; for every other
// symbology (and for text that is not a value, `symbology` 0) a NUL is refused: empty, `why` says so.
std::optional<std::string> withoutNul(std::string value, int symbology, std::string_view what,
                                      std::string& why);

std::string hexBytes(std::string_view bytes);

// Windows-1252 bytes as UTF-8 for a terminal, with control bytes shown as \xNN.
std::string printable(std::string_view bytes);

} // namespace quorbar
