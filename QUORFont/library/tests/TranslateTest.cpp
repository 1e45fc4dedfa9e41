// Font strings of every encoder, from the published rules of each symbology and the fonts' glyph
// layouts: one table row per rule worth pinning down.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tavo::test {
namespace {

// The success code of BC_FontTranslate; the expected string is compared only for rows with this
// code.
constexpr int kOk = 0;

struct Case {
    const char* label;
    std::int32_t symbology;
    std::string value;
    bool check;
    std::int32_t code;    // expected result
    std::string expected; // expected font string when the code is 0
};

// Google Test picks up this overload for Case parameters, so failure output names a row by its
// label instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class TranslateTable : public ::testing::TestWithParam<Case> {};

// translate returns empty bytes on any nonzero code, so error rows compare only the code.
TEST_P(TranslateTable, GivesTheFontStringOrTheError) {
    const Case& c = GetParam();
    const Translated t = translate(c.symbology, c.value, c.check);
    EXPECT_EQ(t.code, c.code);
    if (c.code == kOk) {
        EXPECT_EQ(t.bytes, c.expected);
    }
}

// The input bytes the Code 128 encoder takes as FNC1, FNC4 and NUL, matching what the round-trip
// reader produces for symbol values 102, FNC4 and set A value 64.
const std::string kFnc1 = "\xB9", kFnc4 = "\xBC", kNul = "\xC7";

// Symbology 12 is standard Code 39 and refuses lower case with 32505. Symbology 1 is full ASCII
// and refuses byte 200 with 32506. Both frame the symbol with glyphs 96 and 126 and draw the blank
// at 95. An empty standard value still gets '0' and the stop glyph, but no start.
INSTANTIATE_TEST_SUITE_P(
    Code39, TranslateTable,
    ::testing::Values(
        Case{"standard ABC with check X", 12, "ABC", true, kOk, bytes({96, 'A', 'B', 'C', 'X', 126})},
        Case{"standard check value 39 drawn at 178", 12, "$", true, kOk, bytes({96, 178, 178, 126})},
        Case{"standard single symbols above ASCII", 12, "/+%$", false, kOk,
             bytes({96, 177, 176, 179, 178, 126})},
        Case{"standard blank at 95", 12, "A B", false, kOk, bytes({96, 'A', 95, 'B', 126})},
        Case{"standard lower case refused", 12, "AbC", false, 32505, {}},
        Case{"standard empty value has no start", 12, "", true, kOk, bytes({'0', 126})},
        Case{"full ASCII a checks over +A", 1, "a", true, kOk, bytes({96, 'a', '8', 126})},
        Case{"full ASCII blank at 95", 1, "A B", false, kOk, bytes({96, 'A', 95, 'B', 126})},
        Case{"full ASCII control glyphs", 1, "\x01\x02\x0c\x0d\x10\x11\x1c\x1d\x1f\x7f", false, kOk,
             bytes({96, 168, 130, 140, 169, 172, 145, 156, 173, 175, 166, 126})},
        Case{"full ASCII * _ ` ~ moved", 1, "*_`~", false, kOk, bytes({96, 165, 161, 162, 163, 126})},
        Case{"full ASCII check over /O", 1, "/", true, kOk, bytes({96, '/', 'L', 126})},
        Case{"full ASCII byte 200 refused", 1, "AB\xC8", false, 32506, {}}));

// Glyphs 231, 232 and 233 start sets A, B and C, and 234 stops. For "AB": 104 + 1·33 + 2·34 = 205,
// and 205 mod 103 = 102, which is drawn as 230. Three digits stay in set B while two or four start
// in set C. Byte 200 is refused here with 32505.
INSTANTIATE_TEST_SUITE_P(
    Code128, TranslateTable,
    ::testing::Values(
        Case{"AB in set B", 11, "AB", false, kOk, bytes({232, 161, 162, 230, 234})},
        Case{"1234 in set C", 11, "1234", false, kOk, bytes({233, 45, 67, 210, 234})},
        Case{"12345 ends in set B", 11, "12345", false, kOk, bytes({233, 45, 67, 228, 148, 182, 234})},
        Case{"123 stays in set B", 11, "123", false, kOk, bytes({232, 249, 145, 146, 135, 234})},
        Case{"exactly two digits start C", 11, "12", false, kOk, bytes({233, 45, 246, 234})},
        Case{"exactly FNC1 starts C", 11, kFnc1, false, kOk, bytes({233, 230, 244, 234})},
        Case{"NUL reached by Code A", 11, kNul, false, kOk, bytes({232, 229, 192, 151, 234})},
        Case{"FNC4 in set B is 228", 11, kFnc4, false, kOk, bytes({232, 228, 229, 234})},
        Case{"FNC4 in set A is 229", 11, "\x01" + kFnc4 + "`", false, kOk,
             bytes({231, 193, 229, 228, 192, 230, 234})},
        Case{"SHIFT for one set A character", 11, "a\tb\t", false, kOk,
             bytes({232, 193, 226, 201, 194, 229, 201, 168, 234})},
        Case{"odd run into set C that ends at once stays in B", 11, "X12" + kFnc1 + "3", false, kOk,
             bytes({232, 184, 249, 145, 230, 146, 250, 234})},
        Case{"byte 200 refused", 11, "AB\xC8", false, 32505, {}}));

// Digit counts decide the outcome. UPC-A (6) takes 11 digits, or 16 with a five-digit add-on. 10
// or 12 digits give 32500 and 17 gives 32510, but a letter among 19 characters gives 32507, so
// characters are checked before length. EAN-13 (10) takes 12 digits and EAN-8 (9) takes 9
// including a two-digit add-on. UPC-E (7) takes 6 digits, and setting the check flag changes
// "120453" in its sixth glyph.
INSTANTIATE_TEST_SUITE_P(
    UpcEan, TranslateTable,
    ::testing::Values(
        Case{"UPC-A", 6, "03600029145", false, kOk,
             bytes({'!', '~', 'u', '3', '6', '0', '0', '0', '|', 'C', 'J', 'B', 'E', 'F', 'M', '*', 173})},
        Case{"UPC-A with 5-digit add-on", 6, "0360002914512345", false, kOk,
             bytes({'!', '~', 'u', '3', '6', '0', '0', '0', '|', 'C', 'J', 'B', 'E', 'F',
                    'M', '*', 'W', '=', 162, 64,  'm', 64,  164, 64,  'o', 64,  'p', '_'})},
        Case{"UPC-A 12 digits incomplete", 6, "036000291452", false, 32500, {}},
        Case{"UPC-A 10 digits incomplete", 6, "0360002914", false, 32500, {}},
        Case{"UPC-A 17 digits too many", 6, "03600029145123456", false, 32510, {}},
        Case{"UPC-A non-digit before length", 6, "0360002914a23456789", false, 32507, {}},
        Case{"EAN-13 parity row 4", 10, "400638133393", false, kOk,
             bytes({'%', '~', '0', 'a', '6', '3', 'i', 'b', '|', 'D', 'D', 'D', 'J', 'D', 'B', '*', '_'})},
        Case{"EAN-13 13 digits incomplete", 10, "4006381333931", false, 32503, {}},
        Case{
            "EAN-8 with 2-digit add-on", 9, "551234512", false, kOk,
            bytes({'_', '~', '5', '5', '1', '2', '|', 'D', 'E', 'F', 'H', '*', '_', '=', 'l', 64, 'm', '_'})},
        Case{"EAN-8 8 digits incomplete", 9, "55123451", false, 32502, {}},
        Case{"UPC-E as given", 7, "123450", false, kOk,
             bytes({'!', '~', 'b', '2', '3', 'e', 'f', '0', '^', 176})},
        Case{"UPC-E without re-compression", 7, "120453", false, kOk,
             bytes({'!', '~', 'b', '2', 'a', 'e', '5', '3', '^', 175})},
        Case{"UPC-E canonical form with check flag", 7, "120453", true, kOk,
             bytes({'!', '~', 'b', '2', 'a', 'e', '5', '0', '^', 175})},
        Case{"UPC-E 7 digits incomplete", 7, "1234567", false, 32501, {}}));

// I2of5 pads "123" to "0123", whose pairs 01 and 23 give glyphs 147 and 179, just as 00 gives 146
// and 04 gives 150. Codabar defaults to A and a, and takes a given start letter upper case and
// stop letter lower case. MSI always adds one check digit, adds a second with the flag, and takes
// 1 to 14 digits, refusing 15 or none with 32510.
INSTANTIATE_TEST_SUITE_P(
    NumericFamilies, TranslateTable,
    ::testing::Values(
        Case{"I2of5 odd count padded", 2, "123", false, kOk, bytes({151, 147, 179, 152})},
        Case{"I2of5 check digit after padding", 2, "1234", true, kOk, bytes({151, 147, 179, 204, 152})},
        Case{"I2of5 pairs 00 to 04 and 99", 2, "000499", false, kOk, bytes({151, 146, 150, 255, 152})},
        Case{"I2of5 empty value is a frame", 2, "", false, kOk, bytes({151, 152})},
        Case{"I2of5 non-digit", 2, "12a4", false, 32507, {}},
        Case{"Codabar default letters", 3, "123", false, kOk, "A123a"},
        Case{"Codabar own letters, case fixed", 3, "b123C", false, kOk, "B123c"},
        Case{"Codabar check character", 3, "123", true, kOk, "A123-a"},
        Case{"Codabar letter inside", 3, "1A3", false, 32505, {}},
        Case{"Codabar empty value: default letters", 3, "", false, kOk, "Aa"},
        Case{"Codabar one letter is the start", 3, "d", false, kOk, "Da"},
        Case{"Codabar check over letters only", 3, "A", true, kOk, "A0a"},
        Case{"MSI one check digit", 4, "1234", false, kOk, bytes({96, '1', '2', '3', '4', '4', 126})},
        Case{"MSI second check digit", 4, "1234", true, kOk, bytes({96, '1', '2', '3', '4', '4', '8', 126})},
        Case{"MSI 14 digits", 4, "12345678901234", false, kOk,
             bytes({96, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '7', 126})},
        Case{"MSI 15 digits", 4, "123456789012345", false, 32510, {}},
        Case{"MSI empty", 4, "", false, 32510, {}}, Case{"MSI non-digit", 4, "12a", false, 32507, {}}));

// Code 93 frames with 125 and 126 around two check glyphs, even for an empty value, and refuses
// byte 128 with 32506. PostNet drops hyphens and blanks, then appends the digit that brings the
// sum to a multiple of ten. For 12345 the sum is 15, so 5 is added, and 123456789 sums to 45,
// which also gives 5. A count other than 5, 9 or 11 digits gives 32504, except 12 digits, which
// gives 32510.
INSTANTIATE_TEST_SUITE_P(
    Code93AndPostNet, TranslateTable,
    ::testing::Values(
        Case{"Code 93 A", 5, "A", false, kOk, bytes({125, 193, 193, 213, 126})},
        Case{"Code 93 lower case checks over (+)A", 5, "a", false, kOk, bytes({125, 225, 184, 208, 126})},
        Case{"Code 93 blank and controls", 5, " \x01", false, kOk, bytes({125, 80, 49, 205, 171, 126})},
        Case{"Code 93 empty value: frame and checks", 5, "", true, kOk, bytes({125, 176, 176, 126})},
        Case{"Code 93 byte 128", 5, "A\x80", false, 32506, {}},
        Case{"PostNet ZIP", 8, "12345", false, kOk, "*123455*"},
        Case{"PostNet ZIP+4 with hyphen", 8, "12345-6789", false, kOk, "*1234567895*"},
        Case{"PostNet ZIP+4+DP with blanks", 8, "12345 6789 01", false, kOk, "*123456789014*"},
        Case{"PostNet 6 digits", 8, "123456", false, 32504, {}},
        Case{"PostNet 12 digits", 8, "123456789012", false, 32510, {}},
        Case{"PostNet nothing left", 8, " - ", false, 32504, {}},
        Case{"PostNet letter", 8, "1234a", false, 32507, {}}));

// Each of these symbologies gives 32511. Symbology 13 is refused here even though BC_CharCheck
// accepts it.
INSTANTIATE_TEST_SUITE_P(UnknownSymbology, TranslateTable,
                         ::testing::Values(Case{"0", 0, "1", false, 32511, {}},
                                           Case{"13 is drawn only", 13, "1", false, 32511, {}},
                                           Case{"99", 99, "1", false, 32511, {}},
                                           Case{"negative", -1, "1", false, 32511, {}}));

} // namespace
} // namespace tavo::test
