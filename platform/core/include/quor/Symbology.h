// The symbologies of the toolkit, in one table that every road reads: code, constant name,
// command-line name, display name, the name the property pages list, and the traits the code asks
// about (which road serves it, the UPC/EAN family, two widths with a ratio, what the check flag
// does, whether a separate caption applies).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quor {

// What the check flag does for a symbology.
enum class CheckFlag : std::uint8_t {
    Ignored,       // the check characters are fixed by the symbology (or there are none)
    Appends,       // append the optional check character
    AppendsSecond, // the first check digit is always there; the flag appends a second one
    RederivesUpcE, // UPC-E: re-derive the six digits by canonical zero suppression
};

// The traits, as bits of one word.
enum SymbologyTrait : std::uint8_t {
    kFontRoad = 1,     // served by the translation library and the bar code fonts; else drawn only
    kUpcEan = 2,       // UPC-A, UPC-E, EAN/JAN-8, EAN/JAN-13: sized in percent of nominal
    kTwoWidth = 4,     // narrow and wide elements, the wide one set by the ratio
    kCaption = 8,      // a caption drawn apart from the bars (the UPC/EAN fonts draw their own digits)
    kResolutions = 16, // the fonts come in low, medium and high resolution faces
};

// clang-format off
#define QUOR_SYMBOLOGY_LIST(X) \
    X(1,  Code39,         "symCode39",         "code39",     "Code 39 (full ASCII)", "Code 3 of 9 Full",     kFontRoad | kTwoWidth | kCaption | kResolutions, Appends) \
    X(2,  Inter2of5,      "symInter2of5",      "i2of5",      "Interleaved 2 of 5",   "Interleaved 2 of 5",   kFontRoad | kTwoWidth | kCaption | kResolutions, Appends) \
    X(3,  Codabar,        "symCodabar",        "codabar",    "Codabar",              "Codabar",              kFontRoad | kTwoWidth | kCaption | kResolutions, Appends) \
    X(4,  MSI,            "symMSI",            "msi",        "MSI",                  "MSI/Plessey",          kFontRoad | kTwoWidth | kCaption | kResolutions, AppendsSecond) \
    X(5,  Code93,         "symCode93",         "code93",     "Code 93",              "Code 93",              kFontRoad | kCaption | kResolutions,             Ignored) \
    X(6,  UPCA,           "symUPCA",           "upca",       "UPC-A",                "UPC-A",                kFontRoad | kUpcEan | kResolutions,              Ignored) \
    X(7,  UPCE,           "symUPCE",           "upce",       "UPC-E",                "UPC-E",                kFontRoad | kUpcEan | kResolutions,              RederivesUpcE) \
    X(8,  PostNet,        "symPostNet",        "postnet",    "PostNet",              "PostNet",              kFontRoad,                                       Ignored) \
    X(9,  EanJan8,        "symEanJan8",        "ean8",       "EAN/JAN-8",            "EAN/JAN-8",            kFontRoad | kUpcEan | kResolutions,              Ignored) \
    X(10, EanJan13,       "symEanJan13",       "ean13",      "EAN/JAN-13",           "EAN/JAN-13",           kFontRoad | kUpcEan | kResolutions,              Ignored) \
    X(11, Code128,        "symCode128",        "code128",    "Code 128",             "Code 128",             kFontRoad | kCaption | kResolutions,             Ignored) \
    X(12, Code39Standard, "symCode39Standard", "code39std",  "Code 39 (standard)",   "Code 3 of 9 Standard", kFontRoad | kTwoWidth | kCaption | kResolutions, Appends) \
    X(13, PDF417,         "symPDF417",         "pdf417",     "PDF417",               "PDF417",               0,                                               Ignored) \
    X(14, MaxiCode,       "symMaxiCode",       "maxicode",   "MaxiCode",             "MaxiCode",             0,                                               Ignored) \
    X(15, DataMatrix,     "symDataMatrix",     "datamatrix", "Data Matrix",          "Data Matrix",          0,                                               Ignored)
// clang-format on

enum class Symbology : std::int32_t {
#define QUOR_SYMBOLOGY_ENUM(code, id, constant, cli, display, page, traits, check) id = code,
    QUOR_SYMBOLOGY_LIST(QUOR_SYMBOLOGY_ENUM)
#undef QUOR_SYMBOLOGY_ENUM
};

struct SymbologyInfo {
    std::int32_t code;
    std::string_view constantName; // as the controls' SymbologyConstants name it
    std::string_view cliName;
    std::string_view displayName;
    std::string_view pageName; // as the property pages' symbology lists show it
    unsigned traits;
    CheckFlag check;

    constexpr Symbology id() const { return static_cast<Symbology>(code); }
    constexpr bool fontRoad() const { return (traits & kFontRoad) != 0; }
    constexpr bool drawnOnly() const { return !fontRoad(); }
    constexpr bool upcEan() const { return (traits & kUpcEan) != 0; }
    constexpr bool twoWidth() const { return (traits & kTwoWidth) != 0; }
    constexpr bool caption() const { return (traits & kCaption) != 0; }
    constexpr bool resolutions() const { return (traits & kResolutions) != 0; }
    constexpr bool optionalCheck() const {
        return check == CheckFlag::Appends || check == CheckFlag::AppendsSecond;
    }
};

inline constexpr std::array kSymbologies{
#define QUOR_SYMBOLOGY_INFO(code, id, constant, cli, display, page, traits, check)                           \
    SymbologyInfo{code, constant, cli, display, page, traits, CheckFlag::check},
    QUOR_SYMBOLOGY_LIST(QUOR_SYMBOLOGY_INFO)
#undef QUOR_SYMBOLOGY_INFO
};

constexpr const SymbologyInfo* findSymbology(std::int32_t code) {
    for (const auto& s : kSymbologies)
        if (s.code == code) return &s;
    return nullptr;
}

constexpr const SymbologyInfo& symbologyInfo(Symbology id) {
    return *findSymbology(static_cast<std::int32_t>(id));
}

constexpr std::int32_t codeOf(Symbology id) {
    return static_cast<std::int32_t>(id);
}

// The traits of a code; an unknown code has none.
constexpr bool isFontRoad(std::int32_t code) {
    const auto* s = findSymbology(code);
    return s != nullptr && s->fontRoad();
}
constexpr bool isUpcEanFamily(std::int32_t code) {
    const auto* s = findSymbology(code);
    return s != nullptr && s->upcEan();
}
constexpr bool isTwoWidth(std::int32_t code) {
    const auto* s = findSymbology(code);
    return s != nullptr && s->twoWidth();
}

// The table is ordered by code, 1 upwards, with no gaps: a code indexes it directly.
static_assert([] {
    for (std::size_t i = 0; i < kSymbologies.size(); ++i)
        if (kSymbologies[i].code != static_cast<std::int32_t>(i + 1)) return false;
    return true;
}());

// By command-line name, constant name (either without regard to case) or decimal code.
std::optional<std::int32_t> parseSymbology(std::string_view text);

} // namespace quor
