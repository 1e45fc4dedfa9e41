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

std::string hexBytes(std::string_view bytes);

// Windows-1252 bytes as UTF-8 for a terminal, with control bytes shown as \xNN.
std::string printable(std::string_view bytes);

} // namespace quorbar
