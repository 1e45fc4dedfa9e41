/*
 * Builds the table of cases that the decode tests draw and read back, and the drawing record for
 * one case. Each case gives a symbology number, the value drawn, whether a check character is
 * asked for, the reader's format and the exact text the reader must return. Expected check
 * characters come from the local helpers below, which follow the published rules on their own, so
 * a wrong check from the engine shows up as a mismatch. paramsFor turns a case into the engine's
 * record.
 */
#include "Cases.h"

#include "quor/PeloDraw_API.h"

namespace pelotest {
namespace {
using ZXing::BarcodeFormat;

// Check characters worked out here by the published rules, independently of the engine.
char code39Check(const std::string& v) {
    // A character's value is its index here, 0 to 42, and the check is the character at the sum
    // modulo 43: "AB" gives 10 + 11 = 21, which is 'L'.
    static const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
    int sum = 0;
    for (char c : v)
        sum += static_cast<int>(chars.find(c));
    return chars[static_cast<std::size_t>(sum % 43)];
}
char codabarCheck(const std::string& v) { // over start, data and stop
    // Values are indexes 0 to 19, and the check brings the sum to a multiple of 16: "A1B" gives 16
    // + 1 + 17 = 34, 34 % 16 = 2, (16 - 2) % 16 = 14, which is '.'.
    static const std::string chars = "0123456789-$:/.+ABCD";
    int sum = 0;
    for (char c : v)
        sum += static_cast<int>(chars.find(c));
    // The outer % 16 turns a sum that is already a multiple of 16 into 0 rather than 16.
    return chars[static_cast<std::size_t>((16 - sum % 16) % 16)];
}
char gtinCheck(const std::string& digits) {
    int sum = 0, weight = 3;
    // Weights alternate 3, 1, 3, … starting from the rightmost digit, because 4 - weight swaps 3
    // and 1: "12" gives 2*3 + 1*1 = 7, so the check is '3'.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, weight = 4 - weight)
        sum += (*it - '0') * weight;
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}
char itfCheck(const std::string& oddLength) {
    int sum = 0;
    // Weight 3 falls on even indexes from the left. For an odd length this is the same as
    // weighting from the rightmost digit: "123" gives 3 + 2 + 9 = 14, so the check is '6'.
    for (std::size_t i = 0; i < oddLength.size(); ++i)
        sum += (oddLength[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

} // namespace

std::vector<DecodeCase> decodeCases() {
    // Covers the special characters -, space, $, / , + and %.
    const std::string c39 = "CODE-39 $/+%";
    const std::string codabar = "A40156:7.8B";
    // UPC/EAN cases carry barWidth as a percent of nominal. Their expected text adds the check
    // digit, computed over the number expanded to UPC-A for UPC-E, and any add-on after a space.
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
        // Not the canonical zero suppression of its UPC-A number (that is 120450): drawn as given, as
        // the font road prints it.
        {"UpcENonCanonical",
         7,
         "120453",
         false,
         BarcodeFormat::UPCE,
         std::string("0120453") + gtinCheck("01200000045"),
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

// The record keeps c.value.c_str() for both value and caption, so the case must outlive every use
// of the record.
BC_DrawParams paramsFor(const DecodeCase& c, int rotation) {
    auto p = quor::pelodraw_api::defaultParams();
    p.symbology = c.symbology;
    p.value = c.value.c_str();
    p.caption = c.value.c_str();
    p.fontFace = "DejaVu Sans";
    // -1 asks the engine for the symbology's check characters and 0 asks for none, matching the
    // case's check flag.
    p.checkDigit = c.check ? -1 : 0;
    p.rotation = rotation;
    p.barWidth = c.barWidth;
    p.upcAutoHeight = 1.0f;
    return p;
}

} // namespace pelotest
