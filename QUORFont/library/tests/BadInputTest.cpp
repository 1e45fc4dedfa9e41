// Whatever a caller passes, the library answers with a code and never writes outside the buffer
// it was given, nor anything at all when it fails.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>

namespace tavo::test {
namespace {

// Every byte of a Guarded array starts as this canary, so any byte that differs after a call was
// written by the library.
constexpr char kCanary = '\x5A';

// The library is handed a pointer 8 bytes into a 64-byte canary array. Writes before the buffer
// land in bytes 0 to 7, and writes past the given size land after it. For example, with size 20
// the output covers indices 8 to 27, and untouchedFrom(28) checks the tail.
struct Guarded {
    std::array<char, 64> bytes;
    Guarded() { bytes.fill(kCanary); }
    char* buffer() { return bytes.data() + 8; } // eight guard bytes before
    // Indices count from the start of the whole array, guard bytes included, so untouchedFrom(0)
    // means nothing at all was written.
    bool untouchedFrom(std::size_t from) const {
        for (std::size_t i = from; i < bytes.size(); ++i)
            if (bytes[i] != kCanary) return false;
        return true;
    }
    // Checks only the eight bytes in front of the buffer, which catches writes at negative
    // offsets.
    bool guardsIntact() const {
        for (std::size_t i = 0; i < 8; ++i)
            if (bytes[i] != kCanary) return false;
        return true;
    }
};

// The helper first translates the value to learn its exact output size. Every smaller size must
// then fail with 32510 and leave both the length and every byte alone. Exactly that size must
// succeed, with no terminator or other byte written after the output.
TEST(BadInput, TranslateBufferContract) {
    const Translated full = translate(11, "QUOR-128");
    ASSERT_EQ(full.code, 0);
    const auto size = static_cast<std::int32_t>(full.bytes.size());

    // size - 1 is the one-byte-short case, and 0, -1 and -1000 check that a non-positive size is
    // refused rather than read as a large one.
    for (std::int32_t given : {size - 1, 0, -1, -1000}) {
        Guarded g;
        // An unchanged -3 after the call shows the length out-parameter was not written.
        std::int32_t length = -3;
        EXPECT_EQ(BC_FontTranslate(11, "QUOR-128", 0, g.buffer(), given, &length), 32510) << given;
        EXPECT_EQ(length, -3);
        EXPECT_TRUE(g.untouchedFrom(0));
    }
    Guarded g;
    std::int32_t length = -3;
    EXPECT_EQ(BC_FontTranslate(11, "QUOR-128", 0, g.buffer(), size, &length), 0);
    EXPECT_EQ(length, size);
    EXPECT_EQ(std::string(g.buffer(), static_cast<std::size_t>(size)), full.bytes);
    EXPECT_TRUE(g.guardsIntact());
    // 8 + size is the array index just past the written output, so nothing, not even a terminator,
    // may follow it.
    EXPECT_TRUE(g.untouchedFrom(8 + static_cast<std::size_t>(size)));
}

// A null value gives 32541, while a null buffer or length pointer gives 32510. With symbology 99
// and every pointer null the result is still 32511, so the symbology is checked before the null
// value.
TEST(BadInput, TranslateNullPointers) {
    char buffer[32];
    std::int32_t length = -3;
    EXPECT_EQ(BC_FontTranslate(11, nullptr, 0, buffer, 32, &length), 32541);
    EXPECT_EQ(BC_FontTranslate(11, "AB", 0, nullptr, 32, &length), 32510);
    EXPECT_EQ(BC_FontTranslate(11, "AB", 0, buffer, 32, nullptr), 32510);
    // Still -3 after all three failing calls, including the one that passed a null length.
    EXPECT_EQ(length, -3);
    EXPECT_EQ(BC_FontTranslate(99, nullptr, 0, nullptr, 0, nullptr), 32511);
}

// Each pair is a symbology and a value it must refuse, here with the check flag set. Whatever the
// error code, the length and the whole guarded array must stay as they were.
TEST(BadInput, FailuresWriteNothing) {
    for (auto [symbology, value] :
         std::initializer_list<std::pair<std::int32_t, const char*>>{{12, "AB-c"},
                                                                     {1, "A\xFF"},
                                                                     {6, "123"},
                                                                     {10, "1234567890123456789"},
                                                                     {4, "1x"},
                                                                     {3, "1A1"},
                                                                     {5, "\x90"},
                                                                     {8, "1"},
                                                                     {11, "\xFA"},
                                                                     {2, "-"}}) {
        Guarded g;
        std::int32_t length = -3;
        EXPECT_NE(BC_FontTranslate(symbology, value, 1, g.buffer(), 48, &length), 0) << symbology;
        EXPECT_EQ(length, -3);
        EXPECT_TRUE(g.untouchedFrom(0)) << symbology;
    }
}

// Inputs of thousands of bytes must translate into a 20000-byte buffer and give more than 1000
// output bytes, so the output is not held to a small fixed size. The same call with one byte less
// than the reported length must then fail with 32510.
TEST(BadInput, LongValuesOutgrowTheInlineBuffer) {
    const std::string digits(5000, '7');
    const std::string letters(3000, 'x');
    for (std::int32_t symbology : {1, 2, 5, 11, 12}) {
        // Symbologies 2, 11 and 12 get the 5000 digits, and 1 and 5 get the 3000 lower-case
        // letters.
        const std::string& value = symbology == 2 || symbology == 11 ? digits
                                   : symbology == 12                 ? digits
                                                                     : letters;
        std::vector<char> buffer(20000);
        std::int32_t length = 0;
        ASSERT_EQ(BC_FontTranslate(symbology, value.c_str(), 1, buffer.data(), 20000, &length), 0)
            << symbology;
        EXPECT_GT(length, 1000);
        std::int32_t tooShort = 0;
        EXPECT_EQ(BC_FontTranslate(symbology, value.c_str(), 1, buffer.data(), length - 1, &tooShort), 32510);
    }
}

// BC_FontGetFaceName answers a null buffer, a null length or a negative size with 32510.
// BC_CharCheck answers all three, and character 0xFFFFFFFF, with 0, its not-valid result, rather
// than an error code. The unchanged length and canaries show that none of these calls wrote
// anything.
TEST(BadInput, OtherExportsWithNullsAndNegativeSizes) {
    std::int32_t length = -3;
    Guarded g;
    EXPECT_EQ(BC_FontGetFaceName("QUOR ", 1, 0, 0, nullptr, 64, &length), 32510);
    EXPECT_EQ(BC_FontGetFaceName("QUOR ", 1, 0, 0, g.buffer(), 64, nullptr), 32510);
    EXPECT_EQ(BC_FontGetFaceName("QUOR ", 1, 0, 0, g.buffer(), -5, &length), 32510);
    EXPECT_EQ(BC_CharCheck(1, 'A', 1, nullptr, 64, &length), 0);
    EXPECT_EQ(BC_CharCheck(1, 'A', 1, g.buffer(), 64, nullptr), 0);
    EXPECT_EQ(BC_CharCheck(1, 'A', 1, g.buffer(), -5, &length), 0);
    EXPECT_EQ(BC_CharCheck(1, 0xFFFFFFFFu, 1, g.buffer(), 64, &length), 0);
    EXPECT_EQ(length, -3);
    EXPECT_TRUE(g.untouchedFrom(0));
}

} // namespace
} // namespace tavo::test
