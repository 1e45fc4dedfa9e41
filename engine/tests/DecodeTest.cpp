// Every symbology the readers know, drawn at 96, 300 and 600 dpi in the four rotations, decodes to
// the value (with the check characters the symbology carries).
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelotest {
namespace {
using ZXing::BarcodeFormat;

struct DecodeCase {
    std::string name;
    int symbology;
    std::string value;
    bool check;
    BarcodeFormat format;
    std::string expected;
    Extras extras = {};
    float barWidth = 22.0f; // mils (UPC family: percent of nominal)
    bool pure = false;      // the reader wants nothing but the symbol (MaxiCode)
};

// Check characters worked out here by the published rules, independently of the engine.
char code39Check(const std::string& v) {
    static const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    int sum = 0;
    for (char c : v)
        sum += static_cast<int>(chars.find(c));
    return chars[static_cast<std::size_t>(sum % 43)];
}
char codabarCheck(const std::string& v) { // over start, data and stop
    static const std::string chars = "0123456789-$:/.+ABCD";
    int sum = 0;
    for (char c : v)
        sum += static_cast<int>(chars.find(c));
    return chars[static_cast<std::size_t>((16 - sum % 16) % 16)];
}
char gtinCheck(const std::string& digits) {
    int sum = 0, weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        sum += (*it - '0') * weight;
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}
char itfCheck(const std::string& oddLength) {
    int sum = 0;
    for (std::size_t i = 0; i < oddLength.size(); ++i)
        sum += (oddLength[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::vector<DecodeCase> cases() {
    const std::string c39 = "CODE-39 $/+%";
    const std::string codabar = "A40156:7.8B";
    std::vector<DecodeCase> v = {
        {"Code39Standard", 12, "CODE 39", false, BarcodeFormat::Code39, "CODE 39"},
        {"Code39StandardCheck", 12, c39, true, BarcodeFormat::Code39, c39 + code39Check(c39)},
        {"Code39FullAscii", 1, "Full ASCII: abc!", false, BarcodeFormat::Code39, "Full ASCII: abc!"},
        {"Interleaved2of5", 2, "0123456789", false, BarcodeFormat::ITF, "0123456789"},
        {"Interleaved2of5OddPadded", 2, "1234567", false, BarcodeFormat::ITF, "01234567"},
        {"Interleaved2of5Check", 2, "1234567", true, BarcodeFormat::ITF,
         std::string("1234567") + itfCheck("1234567")},
        {"Codabar", 3, codabar, false, BarcodeFormat::Codabar, codabar},
        {"CodabarDefaultStartStop", 3, "31117013206375", false, BarcodeFormat::Codabar, "A31117013206375A"},
        {"CodabarCheck", 3, "A123456B", true, BarcodeFormat::Codabar,
         std::string("A123456") + codabarCheck("A123456B") + "B"},
        {"Code93", 5, "Code 93 full ASCII!", false, BarcodeFormat::Code93, "Code 93 full ASCII!"},
        {"UpcA", 6, "03600029145", false, BarcodeFormat::UPCA, "036000291452", {}, 100},
        {"UpcAAddOn2", 6, "0360002914512", false, BarcodeFormat::UPCA, "036000291452 12", {}, 100},
        {"UpcE",
         7,
         "123450",
         false,
         BarcodeFormat::UPCE,
         std::string("0123450") + gtinCheck("01200000345"),
         {},
         100},
        {"UpcEAddOn5",
         7,
         "12345012345",
         false,
         BarcodeFormat::UPCE,
         std::string("0123450") + gtinCheck("01200000345") + " 12345",
         {},
         120},
        {"Ean8",
         9,
         "5512345",
         false,
         BarcodeFormat::EAN8,
         std::string("5512345") + gtinCheck("5512345"),
         {},
         100},
        {"Ean13", 10, "400638133393", false, BarcodeFormat::EAN13, "4006381333931", {}, 80},
        {"Ean13AddOn5", 10, "40063813339352495", false, BarcodeFormat::EAN13, "4006381333931 52495", {}, 100},
        {"Code128", 11, "Code 128", false, BarcodeFormat::Code128, "Code 128"},
        // Function characters (185 FNC1, 188 FNC4) through the translation library's encoder.
        {"Code128Fnc1", 11,
         "\xB9"
         "0112345678901231"
         "\xB9"
         "10ABC",
         false, BarcodeFormat::Code128,
         "0112345678901231\x1D"
         "10ABC"},
        {"Code128SetChanges", 11,
         "AB123456cd\x01"
         "7890",
         false, BarcodeFormat::Code128,
         "AB123456cd\x01"
         "7890"},
        {"Pdf417Auto",
         13,
         "PDF417 drawn by the engine",
         false,
         BarcodeFormat::PDF417,
         "PDF417 drawn by the engine",
         {BC_PDF417Params{0, 0, -1, 0, 0, 0}, {}},
         15},
        {"Pdf417Explicit",
         13,
         "Rows, columns and level fixed",
         false,
         BarcodeFormat::PDF417,
         "Rows, columns and level fixed",
         {BC_PDF417Params{4, 15, 4, 0, 0, 0}, {}},
         15},
        {"Pdf417Truncated",
         13,
         "Truncated PDF417",
         false,
         BarcodeFormat::PDF417,
         "Truncated PDF417",
         {BC_PDF417Params{3, 0, 2, -1, 0, 0}, {}},
         15},
        {"DataMatrixSmall", 15, "DM", false, BarcodeFormat::DataMatrix, "DM", {}, 22},
        {"DataMatrixMedium",
         15,
         "Data Matrix ECC 200 of a middling size, 0123456789",
         false,
         BarcodeFormat::DataMatrix,
         "Data Matrix ECC 200 of a middling size, 0123456789",
         {},
         21},
        {"DataMatrixLarge",
         15,
         std::string(300, 'x') + "END",
         false,
         BarcodeFormat::DataMatrix,
         std::string(300, 'x') + "END",
         {},
         21},
    };
    return v;
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesAtEveryResolutionAndRotation) {
    const auto& c = GetParam();
    for (int dpi : {96, 300, 600}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            auto p = quor::pelodraw_api::defaultParams();
            p.symbology = c.symbology;
            p.value = c.value.c_str();
            p.caption = c.value.c_str();
            p.fontFace = "DejaVu Sans";
            p.checkDigit = c.check ? -1 : 0;
            p.rotation = rotation;
            p.barWidth = c.barWidth;
            p.upcAutoHeight = 1.0f;
            const auto d = drawOnCanvas(p, dpi, c.extras);
            ASSERT_EQ(d.code, 0) << c.name << " at " << dpi << " dpi, rotation " << rotation;
            const auto text = decode(*d.bitmap, c.format, c.pure, c.symbology == 1);
            ASSERT_TRUE(text.has_value()) << c.name << " at " << dpi << " dpi, rotation " << rotation;
            EXPECT_EQ(*text, c.expected) << c.name << " at " << dpi << " dpi, rotation " << rotation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, DecodeTest, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return param.param.name; });

} // namespace
} // namespace pelotest

namespace pelotest {
namespace {

// MaxiCode: modes 2 and 3 carry the postal code, country code and class of service as the primary
// message, which the reader puts in front of the secondary message, each field ended by a group
// separator; mode 4 carries the value alone.
struct MaxiCase {
    int mode;
    const char* postal;
    std::string value;
    std::string expected;
};

class MaxiCodeDecodeTest : public ::testing::TestWithParam<MaxiCase> {};

TEST_P(MaxiCodeDecodeTest, DecodesAtEveryResolutionAndRotation) {
    const auto& c = GetParam();
    for (int dpi : {96, 300, 600}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            auto p = quor::pelodraw_api::defaultParams();
            p.symbology = PELO32_SYM_MAXICODE;
            p.value = c.value.c_str();
            p.barWidth = 37.0f; // about the standard's module, 1.11 inch across
            p.rotation = rotation;
            Extras extras;
            extras.maxiCode = BC_MaxiCodeParams{c.mode, c.postal, "840", "001", 0};
            const auto d = drawOnCanvas(p, dpi, extras);
            ASSERT_EQ(d.code, 0) << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
            const auto text = decodeUpright(*d.bitmap, rotation, ZXing::BarcodeFormat::MaxiCode, true);
            ASSERT_TRUE(text.has_value())
                << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
            EXPECT_EQ(*text, c.expected)
                << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MaxiCodeDecodeTest,
                         ::testing::Values(MaxiCase{2, "152382802", "Structured carrier message",
                                                    "152382802\x1D"
                                                    "840\x1D"
                                                    "001\x1DStructured carrier message"},
                                           MaxiCase{3, "B1050", "Mode three, alphanumeric postal code",
                                                    "B1050 \x1D"
                                                    "840\x1D"
                                                    "001\x1DMode three, alphanumeric postal code"},
                                           MaxiCase{4, "", "Standard symbol, mode 4",
                                                    "Standard symbol, mode 4"},
                                           MaxiCase{5, "", "Full ECC, mode 5", "Full ECC, mode 5"},
                                           MaxiCase{6, "", "Reader programming", "Reader programming"}));

} // namespace
} // namespace pelotest
