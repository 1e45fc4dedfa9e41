// Every error code the engine returns, provoked through its entries: the code is the toolkit's, its
// text is in the catalogue, and neither the surface nor the record is touched.
#include "Support.h"

#include "quor/BC_Errors.h"
#include "quor/PeloDraw_API.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace pelotest {
namespace {
namespace api = quor::pelodraw_api;
namespace be = quor::bc_errors;
namespace gdi = quor::gdi;

// Long values kept alive for the records that point at them.
const std::string kLong2000(2000, 'x');
// Both capacity cases, PDF417 and Data Matrix, point at these 4000 bytes. A single repeated letter
// keeps every character legal, so only the length can fail.
const std::string kLong4000(4000, 'x');
// Two hundred letters, all legal in standard Code 39, so Code39TooLong can fail only on its
// length.
const std::string kCode39TooLong(200, 'A');

// One row of the table: the change is applied to a default record and empty extras before drawing,
// and the name becomes the gtest parameter name.
struct ErrorCase {
    std::string name;
    // The code drawOn must return, compared exactly.
    std::int32_t expected;
    std::function<void(BC_DrawParams&, Extras&)> change;
    // Resolution of the memory surface; only FontTooLargeForTheSurface asks for 300, and every
    // other case keeps 96.
    int dpi = 96;
    // The handle is released before drawing, so drawOn receives a handle that was once valid.
    bool staleHandle = false;
    // The registered handle is replaced by a made-up number before drawing.
    bool unknownHandle = false;
};

// Built afresh at each call; ValuesIn copies the table, so the lambdas and the string pointers
// they hold outlive the call only through the globals above.
std::vector<ErrorCase> cases() {
    // Returns a change that sets symbology and value. For the UPC/EAN family barWidth is a percent
    // (the UpcPercent cases show 79 and 201 refused), so it is set to 100 to keep the width legal
    // and leave the value as the only fault.
    auto set = [](int symbology, const char* value) {
        return [=](BC_DrawParams& p, Extras&) {
            p.symbology = symbology;
            p.value = value;
            if (quor::isUpcEanFamily(symbology)) p.barWidth = 100;
        };
    };
    // Captured by copy in the NaN cases ([=]), because the lambdas outlive this function.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Braced rows fill name, expected, change, dpi, staleHandle and unknownHandle in order; rows
    // that stop after the change take 96, false, false.
    return {
        {"UnknownHandle", be::BC_ERR_INVALID_DC, [](auto&, auto&) {}, 96, false, true},
        {"ReleasedHandle", be::BC_ERR_INVALID_DC, [](auto&, auto&) {}, 96, true, false},
        {"SymbologyZero", be::BC_ERR_INVALID_SYMBOLOGY, [](auto& p, auto&) { p.symbology = 0; }},
        {"SymbologySixteen", be::BC_ERR_INVALID_SYMBOLOGY, [](auto& p, auto&) { p.symbology = 16; }},
        {"RatioBelow", be::BC_ERR_INVALID_RATIO, [](auto& p, auto&) { p.ratio = 19; }},
        {"RatioAbove", be::BC_ERR_INVALID_RATIO,
         [](auto& p, auto&) { p.symbology = PELO32_SYM_INTER2OF5, p.value = "1234", p.ratio = 31; }},
        {"RotationFour", be::BC_ERR_INVALID_ROTATION, [](auto& p, auto&) { p.rotation = 4; }},
        {"RotationNegative", be::BC_ERR_INVALID_ROTATION, [](auto& p, auto&) { p.rotation = -1; }},
        {"MagnificationZero", be::BC_ERR_INVALID_MAGNIFICATION, [](auto& p, auto&) { p.magnification = 0; }},
        {"MagnificationHuge", be::BC_ERR_INVALID_MAGNIFICATION,
         [](auto& p, auto&) { p.magnification = 5000; }},
        {"UpcPercentBelow80", be::BC_ERR_INVALID_MAGNIFICATION,
         [](auto& p, auto&) { p.symbology = PELO32_SYM_UPCA, p.value = "03600029145", p.barWidth = 79; }},
        {"UpcPercentAbove200", be::BC_ERR_INVALID_MAGNIFICATION,
         [](auto& p, auto&) {
             // Twelve digits make a complete EAN-13, so the 201 percent width is the only fault.
             p.symbology = PELO32_SYM_EANJAN13, p.value = "400638133393", p.barWidth = 201;
         }},
        {"UnitsNotMils", be::BC_ERR_INVALID_UNITS, [](auto& p, auto&) { p.units = 0; }},
        {"PositionNotANumber", be::BC_ERR_INVALID_UNITS, [=](auto& p, auto&) { p.left = nan; }},
        {"BarWidthZero", be::BC_ERR_INVALID_BAR_WIDTH, [](auto& p, auto&) { p.barWidth = 0; }},
        {"BarWidthNegative", be::BC_ERR_INVALID_BAR_WIDTH, [](auto& p, auto&) { p.barWidth = -5; }},
        {"BarWidthNotANumber", be::BC_ERR_INVALID_BAR_WIDTH, [=](auto& p, auto&) { p.barWidth = nan; }},
        {"BarWidthOverAnInch", be::BC_ERR_INVALID_BAR_WIDTH, [](auto& p, auto&) { p.barWidth = 1001; }},
        {"BarHeightZero", be::BC_ERR_INVALID_BAR_HEIGHT, [](auto& p, auto&) { p.barHeight = 0; }},
        {"BarHeightNotANumber", be::BC_ERR_INVALID_BAR_HEIGHT, [=](auto& p, auto&) { p.barHeight = nan; }},
        {"UpcExplicitHeightZero", be::BC_ERR_INVALID_BAR_HEIGHT,
         [](auto& p, auto&) {
             // Starts from a legal UPC-A at 100 percent, so only the height settings below can
             // fail.
             p.symbology = PELO32_SYM_UPCA, p.value = "03600029145", p.barWidth = 100;
             // A zero upcAutoHeight selects the explicit height (as the UPC-E sizing case in
             // GeometryTest also does), and that height is then zero.
             p.upcAutoHeight = 0.0f, p.barHeight = 0;
         }},
        {"FontFaceEmpty", be::BC_ERR_CREATE_FONT, [](auto& p, auto&) { p.fontFace = ""; }},
        {"FontFaceNull", be::BC_ERR_CREATE_FONT, [](auto& p, auto&) { p.fontFace = nullptr; }},
        {"FontSizeZero", be::BC_ERR_CREATE_FONT, [](auto& p, auto&) { p.fontSize = 0; }},
        // 1000 points magnified ten times is more than the surface can make a font of at 300 dpi.
        {"FontTooLargeForTheSurface", be::BC_ERR_SELECT_FONT,
         [](auto& p, auto&) { p.fontSize = 1000, p.magnification = 1000, p.barWidth = 10; }, 300},
        {"AlignmentSeven", be::BC_ERR_DRAW_CAPTION, [](auto& p, auto&) { p.alignment = 7; }},
        {"Code39StandardLowerCase", be::BC_ERR_ILLEGAL_CHARACTER, set(PELO32_SYM_CODE39STANDARD, "abc")},
        {"CodabarLetterInside", be::BC_ERR_ILLEGAL_CHARACTER, set(PELO32_SYM_CODABAR, "A12B34A")},
        {"Code128UnknownHighByte", be::BC_ERR_ILLEGAL_CHARACTER, set(PELO32_SYM_CODE128, "AB\xC8")},
        {"Code39FullAsciiHighByte", be::BC_ERR_CHARACTER_NOT_ASCII, set(PELO32_SYM_CODE39, "caf\xE9")},
        {"Code93HighByte", be::BC_ERR_CHARACTER_NOT_ASCII, set(PELO32_SYM_CODE93, "\x80")},
        {"Interleaved2of5Letter", be::BC_ERR_CHARACTER_NOT_NUMERIC, set(PELO32_SYM_INTER2OF5, "12A4")},
        {"MsiLetter", be::BC_ERR_CHARACTER_NOT_NUMERIC, set(PELO32_SYM_MSI, "12-4")},
        {"UpcALetter", be::BC_ERR_CHARACTER_NOT_NUMERIC, set(PELO32_SYM_UPCA, "0360002914X")},
        {"PostNetLetter", be::BC_ERR_CHARACTER_NOT_NUMERIC, set(PELO32_SYM_POSTNET, "1234A")},
        {"UpcAIncomplete", be::BC_ERR_INCOMPLETE_UPCA, set(PELO32_SYM_UPCA, "036000291")},
        {"UpcEIncomplete", be::BC_ERR_INCOMPLETE_UPCE, set(PELO32_SYM_UPCE, "12345")},
        {"Ean8Incomplete", be::BC_ERR_INCOMPLETE_EANJAN_8, set(PELO32_SYM_EANJAN8, "12345678")},
        {"Ean13Incomplete", be::BC_ERR_INCOMPLETE_EANJAN_13, set(PELO32_SYM_EANJAN13, "4006381333")},
        {"PostNetIncomplete", be::BC_ERR_INCOMPLETE_POSTNET, set(PELO32_SYM_POSTNET, "123456")},
        {"UpcATooMany", be::BC_ERR_TOO_MANY_CHARACTERS, set(PELO32_SYM_UPCA, "03600029145123456")},
        {"MsiTooMany", be::BC_ERR_TOO_MANY_CHARACTERS, set(PELO32_SYM_MSI, "123456789012345")},
        // The length is checked before the characters, as the font road checks them.
        {"MsiTooManyWithALetter", be::BC_ERR_TOO_MANY_CHARACTERS, set(PELO32_SYM_MSI, "12345678901234x")},
        {"PostNetTooMany", be::BC_ERR_TOO_MANY_CHARACTERS, set(PELO32_SYM_POSTNET, "123456789012")},
        {"Code39TooLong", be::BC_ERR_TOO_MANY_CHARACTERS,
         set(PELO32_SYM_CODE39STANDARD, kCode39TooLong.c_str())},
        {"EmptyValue", be::BC_ERR_EMPTY_STRING, [](auto& p, auto&) { p.value = ""; }},
        {"NullValue", be::BC_ERR_EMPTY_STRING, [](auto& p, auto&) { p.value = nullptr; }},
        {"Pdf417TooMuchData", be::BC_ERR_PDF417_CAPACITY,
         [](auto& p, auto& e) {
             // The record holds only the c_str pointer, which is why kLong4000 must be a global.
             p.symbology = PELO32_SYM_PDF417, p.value = kLong4000.c_str();
             // Columns and rows at 0 and level −1, as the entry test below also uses, so only the
             // 4000 bytes of data can exceed the capacity.
             e.pdf417 = BC_PDF417Params{0, 0, -1, 0, 0, 0};
         }},
        {"Pdf417RowsAndColumnsTooSmall", be::BC_ERR_PDF417_CAPACITY,
         [](auto& p, auto& e) {
             // Thirty-nine characters, more than one column of three rows holds.
             p.symbology = PELO32_SYM_PDF417, p.value = "More than three rows of one column hold";
             // Going by the cases below, the fields run columns, rows, level: here one column,
             // three rows, level 2.
             e.pdf417 = BC_PDF417Params{1, 3, 2, 0, 0, 0};
         }},
        {"Pdf417LevelNine", be::BC_ERR_PDF417_EDAC,
         [](auto& p, auto& e) {
             // A short value, so only the level in the record below can fail.
             p.symbology = PELO32_SYM_PDF417, p.value = "PDF";
             // Level 9 is refused as an error-correction (EDAC) error, not as a capacity error.
             e.pdf417 = BC_PDF417Params{0, 0, 9, 0, 0, 0};
         }},
        {"Pdf417RowsTwo", be::BC_ERR_PDF417_CODEWORDS,
         [](auto& p, auto& e) {
             // A short value again, so the row count is the only fault.
             p.symbology = PELO32_SYM_PDF417, p.value = "PDF";
             // Two rows is refused as a codewords error.
             e.pdf417 = BC_PDF417Params{0, 2, -1, 0, 0, 0};
         }},
        {"Pdf417ColumnsThirtyOne", be::BC_ERR_PDF417_CODEWORDS,
         [](auto& p, auto& e) {
             // A short value, leaving the column count as the only fault.
             p.symbology = PELO32_SYM_PDF417, p.value = "PDF";
             // Thirty-one columns is refused with the same codewords error as two rows.
             e.pdf417 = BC_PDF417Params{31, 0, -1, 0, 0, 0};
         }},
        {"MaxiCodeTooMuchData", be::BC_ERR_MAXICODE_CAPACITY,
         [](auto& p, auto& e) {
             // 2000 bytes, far beyond any one MaxiCode symbol.
             p.symbology = PELO32_SYM_MAXICODE, p.value = kLong2000.c_str();
             // Mode 4 with empty postal code, country and service, so only the data's length can
             // fail.
             e.maxiCode = BC_MaxiCodeParams{4, "", "", "", 0};
         }},
        {"MaxiCodeModeOne", be::BC_ERR_MAXICODE_MODE,
         [](auto& p, auto& e) {
             // A valid short value, so only the mode below can fail.
             p.symbology = PELO32_SYM_MAXICODE, p.value = "MAXI";
             // Mode 1 is refused; modes 2, 3 and 4 are the ones drawn elsewhere in these tests.
             e.maxiCode = BC_MaxiCodeParams{1, "", "", "", 0};
         }},
        {"MaxiCodeModeSeven", be::BC_ERR_MAXICODE_MODE,
         [](auto& p, auto& e) {
             // A valid short value again, so only the mode can fail.
             p.symbology = PELO32_SYM_MAXICODE, p.value = "MAXI";
             // Mode 7 lies above the accepted modes.
             e.maxiCode = BC_MaxiCodeParams{7, "", "", "", 0};
         }},
        {"MaxiCodeMode2PostalNotNumeric", be::BC_ERR_MAXICODE_MESSAGES,
         [](auto& p, auto& e) {
             // A valid short value, so only the primary message can fail.
             p.symbology = PELO32_SYM_MAXICODE, p.value = "MAXI";
             // Mode 2 wants a numeric postal code. The same "B1050" is accepted in mode 3 by the
             // metafile test.
             e.maxiCode = BC_MaxiCodeParams{2, "B1050", "840", "001", 0};
         }},
        {"MaxiCodeMode3CountryShort", be::BC_ERR_MAXICODE_MESSAGES,
         [](auto& p, auto& e) {
             // A valid short value, so only the primary message can fail.
             p.symbology = PELO32_SYM_MAXICODE, p.value = "MAXI";
             // A country code of two digits where "840" is accepted.
             e.maxiCode = BC_MaxiCodeParams{3, "B1050", "84", "001", 0};
         }},
        {"DataMatrixTooMuchData", be::BC_ERR_DATAMATRIX_SIZE,
         [](auto& p, auto&) { p.symbology = PELO32_SYM_DATAMATRIX, p.value = kLong4000.c_str(); }},
    };
}

// Parameterised by ErrorCase; the instantiation below supplies every row of cases().
class EngineErrors : public ::testing::TestWithParam<ErrorCase> {};

// Draws a patterned bitmap, applies the case's change, draws, and checks that the code is right
// and that neither pixels nor record moved.
TEST_P(EngineErrors, ReturnsTheCodeAndLeavesSurfaceAndRecordUntouched) {
    const auto& c = GetParam();
    auto surface = gdi::MemorySurface::create(c.dpi, c.dpi);
    // A 400 by 300 bitmap is the whole area compared before and after.
    const auto bitmap = surface->createAndSelectBitmap(400, 300);
    // A pattern, so that any dot drawn shows.
    for (int y = 0; y < 300; y += 10)
        for (int x = 0; x < 400; x += 10)
            surface->fillRect(gdi::Rect{x, y, x + 10, y + 10},
                              static_cast<Color>((x * 7 + y * 13) & 0xFFFFFF));
    // A snapshot taken before the call, compared after it.
    const auto before = pixels(*bitmap);

    // Default record plus a font that exists, so a font error comes only from the case's change.
    auto p = api::defaultParams();
    p.fontFace = "DejaVu Sans";
    Extras extras;
    // Applied before the handle is made, so the staleHandle and unknownHandle rows start from the
    // unchanged default record.
    c.change(p, extras);
    auto handle = gdi::registerSurface(surface);
    // Released at once, so drawOn gets a handle that no longer names a surface.
    if (c.staleHandle) gdi::releaseSurface(handle);
    if (c.unknownHandle) handle = 0x7FFF0000;
    // Copied before the call so that any write by drawOn shows, including to the drawn-size
    // outputs.
    const BC_DrawParams record = p;
    const auto code = drawOn(handle, p, extras);
    // Also runs for the released and the made-up handles.
    gdi::releaseSurface(handle);

    EXPECT_EQ(code, c.expected);
    EXPECT_LT(code, 32768); // callers narrow it to 16 bits
    EXPECT_EQ(pixels(*bitmap), before) << "the surface was drawn on";
    // Compares byte by byte, so every field counts, outputs included.
    EXPECT_EQ(std::memcmp(&record, &p, sizeof p), 0) << "the record was changed";
    // The translation library knows the text of every code the engine returns.
    const auto text = quor::tavo_api::errorText(code);
    EXPECT_EQ(text.find("Unknown error."), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
}

// Each case's name becomes the test's name, so names must be unique and fit gtest's naming rules.
INSTANTIATE_TEST_SUITE_P(EveryCode, EngineErrors, ::testing::ValuesIn(cases()),
                         [](const auto& param) { return param.param.name; });

// Checks that each entry refuses symbologies that are not its own, and refuses null pointers with
// BC_ERR_SOFTWARE_LOGIC.
TEST(EngineEntries, EachEntryServesOnlyItsSymbologiesAndRefusesNullRecords) {
    auto surface = gdi::MemorySurface::create(96, 96);
    const auto handle = gdi::registerSurface(surface);
    auto p = api::defaultParams();
    BC_PDF417Params pdf{0, 0, -1, 0, 0, 0};
    BC_MaxiCodeParams maxi{4, "", "", "", 0};
    BC_DataMatrixParams dm{0};
    // The one-dimensional entry refuses 13, 14 and 15 whatever the rest of the record holds.
    for (int symbology : {13, 14, 15}) {
        p.symbology = symbology;
        EXPECT_EQ(api::BC_DrawBarCode(handle, &p), be::BC_ERR_INVALID_SYMBOLOGY) << symbology;
    }
    // Code 128 is legal in itself, so the three two-dimensional entries below can fail only on the
    // symbology.
    p.symbology = PELO32_SYM_CODE128;
    EXPECT_EQ(api::BC_DrawPDF417(handle, &p, &pdf), be::BC_ERR_INVALID_SYMBOLOGY);
    EXPECT_EQ(api::BC_DrawMaxiCode(handle, &p, &maxi), be::BC_ERR_INVALID_SYMBOLOGY);
    EXPECT_EQ(api::BC_DrawDataMatrix(handle, &p, &dm), be::BC_ERR_INVALID_SYMBOLOGY);
    // A null record is reported as BC_ERR_SOFTWARE_LOGIC, not as an invalid symbology.
    EXPECT_EQ(api::BC_DrawBarCode(handle, nullptr), be::BC_ERR_SOFTWARE_LOGIC);
    // Switched to PDF417 first, so that the null parameter block below is the only fault.
    p.symbology = PELO32_SYM_PDF417;
    EXPECT_EQ(api::BC_DrawPDF417(handle, &p, nullptr), be::BC_ERR_SOFTWARE_LOGIC);
    EXPECT_EQ(api::BC_DrawPDF417(handle, nullptr, &pdf), be::BC_ERR_SOFTWARE_LOGIC);
    // Switched to MaxiCode first, so that the null block below is the only fault.
    p.symbology = PELO32_SYM_MAXICODE;
    EXPECT_EQ(api::BC_DrawMaxiCode(handle, &p, nullptr), be::BC_ERR_SOFTWARE_LOGIC);
    // Switched to Data Matrix first, so that the null block below is the only fault.
    p.symbology = PELO32_SYM_DATAMATRIX;
    EXPECT_EQ(api::BC_DrawDataMatrix(handle, &p, nullptr), be::BC_ERR_SOFTWARE_LOGIC);
    // The handle is released once, after all the entries have been tried on it.
    gdi::releaseSurface(handle);
}

} // namespace
} // namespace pelotest
