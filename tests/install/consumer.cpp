/*
 * Checks an installed package: the font entry turns Code 128 "AB" into five bytes, and the bound
 * C++ translation must give identical bytes.
 */
#include <tavo32.h>

#include "quor/TAVO_API.h"

#include <cstdio>
#include <cstring>

int main() {
    char out[64];
    int32_t length = 0;
    if (BC_FontTranslate(TAVO_SYM_CODE128, "AB", 0, out, sizeof out, &length) != 0 || length != 5) return 1;
    const auto bound = quor::tavo_api::translate(TAVO_SYM_CODE128, "AB", false);
    if (bound.code != 0 || bound.bytes != std::string(out, 5)) return 2;
    std::printf("%s\n", quor::tavo_api::faceName("QUOR ", TAVO_SYM_CODE128, 1, true).name.c_str());
    return 0;
}
