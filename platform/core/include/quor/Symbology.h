// The symbologies of the toolkit, in one table: code, constant name, command-line name, display
// name, and whether the font road serves it (codes 13 to 15 are drawn only).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quor {

#define QUOR_SYMBOLOGY_LIST(X)                                                                         \
    X(1, Code39, "symCode39", "code39", "Code 39 (full ASCII)", true)                                  \
    X(2, Inter2of5, "symInter2of5", "i2of5", "Interleaved 2 of 5", true)                               \
    X(3, Codabar, "symCodabar", "codabar", "Codabar", true)                                            \
    X(4, MSI, "symMSI", "msi", "MSI", true)                                                            \
    X(5, Code93, "symCode93", "code93", "Code 93", true)                                               \
    X(6, UPCA, "symUPCA", "upca", "UPC-A", true)                                                       \
    X(7, UPCE, "symUPCE", "upce", "UPC-E", true)                                                       \
    X(8, PostNet, "symPostNet", "postnet", "PostNet", true)                                            \
    X(9, EanJan8, "symEanJan8", "ean8", "EAN/JAN-8", true)                                             \
    X(10, EanJan13, "symEanJan13", "ean13", "EAN/JAN-13", true)                                        \
    X(11, Code128, "symCode128", "code128", "Code 128", true)                                          \
    X(12, Code39Standard, "symCode39Standard", "code39std", "Code 39 (standard)", true)               \
    X(13, PDF417, "symPDF417", "pdf417", "PDF417", false)                                              \
    X(14, MaxiCode, "symMaxiCode", "maxicode", "MaxiCode", false)                                      \
    X(15, DataMatrix, "symDataMatrix", "datamatrix", "Data Matrix", false)

enum class Symbology : std::int32_t {
#define QUOR_SYMBOLOGY_ENUM(code, id, constant, cli, display, font) id = code,
    QUOR_SYMBOLOGY_LIST(QUOR_SYMBOLOGY_ENUM)
#undef QUOR_SYMBOLOGY_ENUM
};

struct SymbologyInfo {
    std::int32_t code;
    std::string_view constantName; // as the controls' SymbologyConstants name it
    std::string_view cliName;
    std::string_view displayName;
    bool fontRoad;
};

inline constexpr std::array kSymbologies{
#define QUOR_SYMBOLOGY_INFO(code, id, constant, cli, display, font) SymbologyInfo{code, constant, cli, display, font},
    QUOR_SYMBOLOGY_LIST(QUOR_SYMBOLOGY_INFO)
#undef QUOR_SYMBOLOGY_INFO
};

constexpr const SymbologyInfo* findSymbology(std::int32_t code) {
    for (const auto& s : kSymbologies)
        if (s.code == code) return &s;
    return nullptr;
}

// UPC-A, UPC-E, EAN/JAN-8 and EAN/JAN-13: sized as a percentage of the nominal symbol, with a
// caption of their own.
constexpr bool isUpcFamily(std::int32_t code) {
    return code == 6 || code == 7 || code == 9 || code == 10;
}

// By command-line name, constant name (either without regard to case) or decimal code.
std::optional<std::int32_t> parseSymbology(std::string_view text);

} // namespace quor
