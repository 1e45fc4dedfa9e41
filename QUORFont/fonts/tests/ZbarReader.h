#pragma once

#include <string>

namespace quor::fonts::testing {

enum class ZbarSymbology { Codabar, Code39 };

// Decodes a tightly packed 8-bit grayscale image; "<no symbol>" when zbar finds none.
std::string zbarDecode(const unsigned char* gray, int width, int height, ZbarSymbology symbology);

} // namespace quor::fonts::testing
