// Code 128 symbol characters as bar and space widths in modules (bar first), values 0 to 105 as
// numbered in the published Code 128 standard (0-95 data, 96 FNC3, 97 FNC2, 98 SHIFT, 99 Code C,
// 100 Code B/FNC4, 101 Code A/FNC4, 102 FNC1, 103-105 Start A/B/C), and the stop pattern.
#pragma once

#include <array>
#include <string_view>

namespace quor::pelo::code128 {

inline constexpr std::array<std::string_view, 106> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", // 0
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", // 10
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", // 20
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313", // 30
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331", // 40
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111", // 50
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214", // 60
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", // 70
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141", // 80
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141", // 90
    "114131", "311141", "411131", "211412", "211214", "211232",                                         // 100
};
inline constexpr std::string_view kStop = "2331112";

constexpr bool wellFormed() {
    for (auto p : kPatterns) {
        if (p.size() != 6) return false;
        int sum = 0, bars = 0;
        for (std::size_t i = 0; i < 6; ++i) {
            sum += p[i] - '0';
            if (i % 2 == 0) bars += p[i] - '0';
        }
        if (sum != 11 || bars % 2 != 0) return false; // 11 modules, an even number of them dark
    }
    return kStop.size() == 7;
}
static_assert(wellFormed(), "every Code 128 character is 11 modules with even bar parity");

} // namespace quor::pelo::code128
