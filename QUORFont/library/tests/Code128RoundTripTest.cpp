// Every Code 128 font string must read back, by the published Code 128 rules, to exactly the value
// it was made from. The reader here works from the font layout and the standard alone.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace tavo::test {
namespace {

// The font's glyph byte -> symbol value: G(v) for every value, P(v) for the set C pair copies.
std::optional<int> symbolValue(unsigned char g) {
    if (g == 243) return 0;
    if (g == 244 || g == 245) return g - 243;
    if (g >= 130 && g <= 140) return g - 127;
    if (g >= 246 && g <= 249) return g - 232;
    if (g >= 145 && g <= 156) return g - 127;
    if (g >= 250 && g <= 252) return g - 220;
    if (g >= 161 && g <= 234) return g - 128;
    if (g >= 33 && g <= 125) return g - 33;
    if (g >= 236 && g <= 242) return g - 143;
    return std::nullopt;
}

enum class Set { A, B, C };

// Reads a font string back into the value it carries (function characters and NUL as the input
// bytes that stand for them). Empty when the string is not a well-formed symbol.
std::optional<std::string> readBack(const std::string& glyphs) {
    std::vector<int> v;
    for (char c : glyphs) {
        const auto value = symbolValue(static_cast<unsigned char>(c));
        if (!value) return std::nullopt;
        v.push_back(*value);
    }
    if (v.size() < 3 || v.back() != 106 || v.front() < 103 || v.front() > 105) return std::nullopt;
    const std::size_t checkAt = v.size() - 2;
    long sum = v[0];
    for (std::size_t i = 1; i < checkAt; ++i)
        sum += static_cast<long>(i) * v[i];
    if (sum % 103 != v[checkAt]) return std::nullopt;

    Set set = v[0] == 103 ? Set::A : v[0] == 104 ? Set::B : Set::C;
    std::string out;
    bool shifted = false;
    for (std::size_t i = 1; i < checkAt; ++i) {
        const int x = v[i];
        Set now = set;
        if (shifted) now = set == Set::A ? Set::B : Set::A;
        shifted = false;
        if (now == Set::C) {
            if (x < 100) {
                out.push_back(static_cast<char>('0' + x / 10));
                out.push_back(static_cast<char>('0' + x % 10));
            } else if (x == 100)
                set = Set::B;
            else if (x == 101)
                set = Set::A;
            else if (x == 102)
                out.push_back('\xB9');
            else
                return std::nullopt;
            continue;
        }
        if (x < 64)
            out.push_back(static_cast<char>(x + 32));
        else if (x < 96) {
            if (now == Set::B)
                out.push_back(static_cast<char>(x + 32));
            else
                out.push_back(x == 64 ? '\xC7' : static_cast<char>(x - 64));
        } else if (x == 96)
            out.push_back('\xB3');
        else if (x == 97)
            out.push_back('\xB2');
        else if (x == 98)
            shifted = true;
        else if (x == 99)
            set = Set::C;
        else if (x == 100)
            now == Set::B ? out.push_back('\xBC') : void(set = Set::B);
        else if (x == 101)
            now == Set::A ? out.push_back('\xBC') : void(set = Set::A);
        else if (x == 102)
            out.push_back('\xB9');
        else
            return std::nullopt;
    }
    if (shifted) return std::nullopt;
    return out;
}

TEST(Code128RoundTrip, RandomValuesReadBackExactly) {
    // Weighted towards digits and the set-changing classes, so that runs, shifts and switches
    // between all three sets occur often.
    const std::string digits = "0123456789";
    const std::string upper = "ABCXYZ !#-/@[]^_";
    const std::string lower = "abcxyz`{|}~\x7f";
    const std::string controls = "\x01\x02\t\n\r\x1b\x1f\xC7";
    const std::string functions = "\xB9\xB9\xB2\xB3\xBC";
    const std::vector<const std::string*> classes{&digits, &digits,   &digits,   &upper,
                                                  &lower,  &controls, &functions};

    std::mt19937 rng(20261212);
    std::uniform_int_distribution<std::size_t> lengthOf(0, 24);
    int checked = 0;
    for (int n = 0; n < 30000; ++n) {
        std::string value;
        const std::size_t length = lengthOf(rng);
        while (value.size() < length) {
            const std::string& pool = *classes[rng() % classes.size()];
            const std::size_t run = 1 + rng() % 5;
            for (std::size_t k = 0; k < run && value.size() < length; ++k)
                value.push_back(pool[rng() % pool.size()]);
        }
        const Translated t = translate(11, value);
        ASSERT_EQ(t.code, 0) << "value " << ::testing::PrintToString(value);
        const auto back = readBack(t.bytes);
        ASSERT_TRUE(back.has_value()) << "malformed symbol for " << ::testing::PrintToString(value);
        ASSERT_EQ(*back, value) << "font string " << ::testing::PrintToString(t.bytes);
        ++checked;
    }
    EXPECT_EQ(checked, 30000);
}

TEST(Code128RoundTrip, OddRunsIntoSetCThatEndAtOnce) {
    // Set C entered after one character of an odd run, when what follows fails the pair test at
    // once: the switch back must not turn into FNC4.
    for (const std::string value : {"X12\xB9"
                                    "3",
                                    "a1\xB9"
                                    "2",
                                    "\x01"
                                    "12\xB9"
                                    "3",
                                    "ab1234\xB9"
                                    "5x",
                                    "123\xB9"
                                    "4"}) {
        const Translated t = translate(11, value);
        ASSERT_EQ(t.code, 0);
        EXPECT_EQ(readBack(t.bytes), value) << ::testing::PrintToString(t.bytes);
    }
}

} // namespace
} // namespace tavo::test
