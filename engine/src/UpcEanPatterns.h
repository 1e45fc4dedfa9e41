// The published UPC/EAN symbol character patterns and the UPC-E parity table, as modules (1 = bar).
#pragma once

#include <array>
#include <string_view>

namespace quor::pelo::upcean {

// Left-hand digits of odd parity (set A, "L") and of even parity (set B, "G"), 7 modules each.
inline constexpr std::array<std::string_view, 10> kOdd = {"0001101", "0011001", "0010011", "0111101",
                                                          "0100011", "0110001", "0101111", "0111011",
                                                          "0110111", "0001011"};
inline constexpr std::array<std::string_view, 10> kEven = {"0100111", "0110011", "0011011", "0100001",
                                                           "0011101", "0111001", "0000101", "0010001",
                                                           "0001001", "0010111"};

// UPC-E (number system 0): the parity of each of the six digits, chosen by the check digit
// (E even, O odd).
inline constexpr std::array<std::string_view, 10> kUpcEParity = {
    "EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO", "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};

} // namespace quor::pelo::upcean
