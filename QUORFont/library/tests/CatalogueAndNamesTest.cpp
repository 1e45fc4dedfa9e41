// Error texts, face names and character display names.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavo::test {
namespace {

// BC_StrErr texts begin with this prefix exactly for codes above 32504, so the incomplete-count
// messages 32500 to 32504 have none.
const std::string kPrefix = "ERROR: ";
// Appended straight after the message's full stop, with no space in between, as the 32516 and
// 32522 rows show.
const std::string kRange = "Check documentation for valid range.";

// These rows pin exact bytes, including the double space in 32507 and the trailing space in 32535.
// Codes 32527 and 32528, and anything outside 32500 to 32555 (0, -5, 32499, 32556), all share the
// "Unknown error." text.
TEST(ErrorCatalogue, TextsByteForByte) {
    struct Row {
        std::int32_t code;
        std::string text;
    };
    const std::vector<Row> rows{
        {32503, "Incomplete number of EAN/JAN characters, must be 12, 14 (2 Digit supplement) or 17 (5 Digit "
                "supplement) digits."},
        {32504, "Incomplete number of PostNet characters, must be 5, 9 (Zip+4) or 11 (Zip+4+DP) digits."},
        {32507, kPrefix + "Illegal character for this symbology.  Character must be numeric."},
        {32514, kPrefix + "Bar code value does not translate into a valid symbol for the current symbology."},
        {32516, kPrefix + "Invalid bar code symbology specified." + kRange},
        {32522, kPrefix + "Invalid bar height specified." + kRange},
        {32523, kPrefix + "An error occurred while attempting to create the specified font."},
        {32535, kPrefix + "The data characters would not fit in the symbol. "},
        {32555, kPrefix +
                    "Error determining the symbol size for the Data Matrix symbol. Decrease the length of "
                    "the input data."},
        {32527, kPrefix + "Unknown error."},
        {32528, kPrefix + "Unknown error."},
        {0, kPrefix + "Unknown error."},
        {-5, kPrefix + "Unknown error."},
        {32499, kPrefix + "Unknown error."},
        {32556, kPrefix + "Unknown error."},
    };
    for (const auto& r : rows)
        EXPECT_EQ(strErr(r.code), r.text) << r.code;
}

TEST(ErrorCatalogue, EveryDefinedCodeHasItsOwnText) {
    // Across the defined range, only 32527 and 32528 may fall back to the shared unknown text. The
    // prefix check ties the prefix to code > 32504 in both directions.
    for (std::int32_t code = 32500; code <= 32555; ++code) {
        const std::string text = strErr(code);
        if (code == 32527 || code == 32528) continue;
        EXPECT_NE(text, kPrefix + "Unknown error.") << code;
        EXPECT_EQ(text.starts_with(kPrefix), code > 32504) << code;
    }
}

// A buffer exactly the message length gets the text with no terminator and returns 0. A too-short
// buffer, a null one or a negative size returns 32512 instead.
TEST(ErrorCatalogue, BufferSizes) {
    // The strErr helper reads up to the first 0xEE filler byte of a 256-byte buffer, so it relies
    // on the message fitting in 256 bytes and containing no such byte.
    const std::string full = strErr(32505);
    const auto size = static_cast<std::int32_t>(full.size());
    std::string exact(full.size(), '#');
    EXPECT_EQ(BC_StrErr(32505, exact.data(), size), 0);
    EXPECT_EQ(exact, full);

    std::string shortBuffer(64, '#');
    EXPECT_EQ(BC_StrErr(32505, shortBuffer.data(), size - 1), 32512);
    // One byte short, the real message is replaced by this 38-byte text, and the bytes after it
    // stay untouched.
    EXPECT_EQ(shortBuffer.substr(0, 38), "DLL logic error: error message too big");
    EXPECT_EQ(shortBuffer.substr(38), std::string(64 - 38, '#')); // nothing after the replacement

    std::string twenty(30, '#');
    // With size 20 the replacement text is itself cut to the first 20 bytes, and nothing beyond
    // them is written.
    EXPECT_EQ(BC_StrErr(32505, twenty.data(), 20), 32512);
    EXPECT_EQ(twenty, "DLL logic error: err" + std::string(10, '#'));

    EXPECT_EQ(BC_StrErr(32505, nullptr, 100), 32512);
    std::string untouched(8, '#');
    // With a negative size nothing is written, not even the replacement text.
    EXPECT_EQ(BC_StrErr(32505, untouched.data(), -1), 32512);
    EXPECT_EQ(untouched, std::string(8, '#'));
}

// These exports return fixed codes 32500 to 32504, the codes of the incomplete-count messages; the
// 32503 and 32504 rows above show two of them.
TEST(ErrorCatalogue, IncompleteCodeExports) {
    EXPECT_EQ(BC_Font_ERR_INCOMPLETE_UPCA(), 32500);
    EXPECT_EQ(BC_Font_ERR_INCOMPLETE_UPCE(), 32501);
    EXPECT_EQ(BC_Font_ERR_INCOMPLETE_EANJAN_8(), 32502);
    EXPECT_EQ(BC_Font_ERR_INCOMPLETE_EANJAN_13(), 32503);
    EXPECT_EQ(BC_Font_ERR_INCOMPLETE_POSTNET(), 32504);
}

// One BC_FontGetFaceName call: the three inputs, then the expected code and, on success, the name
// written after the prefix.
struct FaceCase {
    std::int32_t symbology, resolution, caption;
    std::int32_t code;
    std::string name;
};

// Resolution 0, 1 and 2 gives the suffix L, M or H, and any nonzero caption adds C, so caption 7
// counts like 1. Symbologies 1 and 12 share the 39 face. The EAN/JAN faces 7 and 10 ignore the
// caption, and PostNet ignores both resolution and caption, even 5 and -3. Symbology 0 or 13, or
// resolution 3 or -1, gives 32511.
TEST(FaceNames, Table) {
    const std::vector<FaceCase> cases{
        {1, 0, 0, 0, "QUOR 39 L"},
        {12, 1, 1, 0, "QUOR 39 MC"},
        {2, 2, 0, 0, "QUOR I2of5 H"},
        {3, 0, 1, 0, "QUOR CODABAR LC"},
        {4, 1, 0, 0, "QUOR MSI M"},
        {5, 2, 1, 0, "QUOR 93 HC"},
        {11, 1, 7, 0, "QUOR 128 MC"},
        {6, 0, 0, 0, "QUOR UPC LC"},
        {9, 1, 1, 0, "QUOR UPC MC"},
        {7, 2, 0, 0, "QUOR UPC EAN JAN"},
        {10, 2, 1, 0, "QUOR UPC EAN JAN"},
        {8, 5, 1, 0, "QUOR POSTNET"},
        {8, -3, 0, 0, "QUOR POSTNET"},
        {13, 0, 0, 32511, ""},
        {0, 0, 0, 32511, ""},
        {1, 3, 0, 32511, ""},
        {6, -1, 0, 32511, ""},
    };
    for (const auto& c : cases) {
        char buffer[64];
        std::int32_t length = -7;
        const auto code =
            BC_FontGetFaceName("QUOR ", c.symbology, c.resolution, c.caption, buffer, 64, &length);
        EXPECT_EQ(code, c.code) << c.symbology << '/' << c.resolution;
        // On failure only the untouched length is checked, since the buffer holds no defined text.
        if (code == 0)
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), c.name);
        else
            EXPECT_EQ(length, -7);
    }
}

// "CODABAR LC" is 10 bytes long. Size 10 fails with 32510 and writes nothing. Size 11 succeeds
// with length 10 but leaves buffer[10] as '#', so one spare byte is required yet never written.
TEST(FaceNames, NeedsRoomForATerminatorItDoesNotWrite) {
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    std::int32_t length = -1;
    EXPECT_EQ(BC_FontGetFaceName("", 3, 0, 1, buffer, 10, &length), 32510);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(BC_FontGetFaceName("", 3, 0, 1, buffer, 11, &length), 0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(std::string(buffer, 11), "CODABAR LC#");
    // A null prefix behaves like the empty prefix of the calls above and puts nothing in front.
    EXPECT_EQ(BC_FontGetFaceName(nullptr, 8, 0, 0, buffer, 16, &length), 0); // no prefix: none put in front
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), "POSTNET");
}

// One BC_CharCheck call: symbology, character and key-code flag, then the expected valid result (1
// or 0) and display text.
struct CharCase {
    std::int32_t symbology;
    std::uint32_t character;
    bool keyCode;
    std::int32_t valid;
    std::string text;
};

// Control characters get bracketed names, followed in some symbologies by a space. The key-code
// flag appends " Alt " with three digits below 128 and four digits with a leading 0 from 128 up.
// With symbology 12 and character 32, "<SP> " keeps its space before " Alt 032", which gives the
// two spaces. Symbology 12 refuses lower case, 8 takes only digits, and 14 refuses 0 and 256,
// while 0 and 16 refuse everything.
TEST(CharCheck, Table) {
    const std::vector<CharCase> cases{
        {1, 1, true, 1, "<SOH> Alt 001"},
        {1, 8, false, 1, "<BS> "},
        {1, 32, false, 1, "<SP> "},
        {1, 127, true, 1, "<DEL> Alt 127"},
        {1, 'a', true, 1, "a"},
        {1, 128, false, 0, ""},
        {5, 9, false, 1, "<TAB>"},
        {13, 1, false, 1, "<SOH>"},
        {15, 65, false, 1, "A"},
        {22, 10, false, 1, "<LF> "},
        {11, 185, true, 1, "<FNC1> Alt 0185"},
        {11, 9, false, 1, "<TAB> "},
        {11, 1, false, 1, "<SOH> "},
        {11, 188, false, 1, "<FNC4>"},
        {11, 199, false, 0, ""},
        {12, 32, false, 1, "<SP> "},
        {12, 32, true, 1, "<SP>  Alt 032"},
        {12, 'a', false, 0, ""},
        {12, '%', false, 1, "%"},
        {3, 'a', false, 0, ""},
        {3, 'B', true, 1, "<SS B> Alt 066"},
        {3, ':', false, 1, ":"},
        {8, '-', false, 0, ""},
        {8, '7', true, 1, "7"},
        {2, 65, false, 0, ""},
        {14, 200, false, 1, "\xC8"},
        {14, 160, false, 1, "NBSP"},
        {14, 173, true, 1, "<SHY> Alt 0173"},
        {14, 130, false, 1, "<130>"},
        {14, 27, false, 1, "<ESC>"},
        {14, 256, false, 0, ""},
        {14, 0, false, 0, ""},
        {16, 'A', false, 0, ""},
        {0, '1', false, 0, ""},
    };
    for (const auto& c : cases) {
        char buffer[32];
        std::int32_t length = -1;
        const auto valid = BC_CharCheck(c.symbology, c.character, c.keyCode ? 1 : 0, buffer, 32, &length);
        EXPECT_EQ(valid, c.valid) << c.symbology << '/' << c.character;
        // The text is checked only for valid characters; for a 0 result the buffer content is not
        // examined.
        if (valid == 1) {
            EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(length)), c.text);
        }
    }
}

// "<FNC1>" is 6 bytes. Size 5 returns 0 with length and buffer untouched, and size 6 is enough,
// with buffer[6] and buffer[7] left as they were. Unlike face names, no spare byte is needed here.
TEST(CharCheck, TextMustFitExactly) {
    char buffer[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    std::int32_t length = -1;
    EXPECT_EQ(BC_CharCheck(11, 185, 0, buffer, 5, &length), 0);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(BC_CharCheck(11, 185, 0, buffer, 6, &length), 1);
    EXPECT_EQ(std::string(buffer, 8), "<FNC1>##");
}

} // namespace
} // namespace tavo::test
