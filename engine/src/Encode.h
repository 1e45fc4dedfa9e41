// From a value and a symbology to the symbol's modules: validation by the toolkit's rules (so that the
// drawn road refuses what the font road refuses, with the same codes), then libzint for the encoding.
// The result is device independent: widths in modules or narrow/wide classes, no dots yet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quor::pelo {

enum class Shape {
    Linear,   // one row of bars and spaces
    PostNet,  // bars of two heights on a fixed pitch
    Matrix,   // rows of square-ish modules (PDF417 rows, Data Matrix)
    MaxiCode, // 33 rows of 30 hexagons around a bullseye
};

// One bar or space of a linear symbol, in modules. In a two-width symbology (Code 39, Interleaved
// 2 of 5, Codabar, MSI) `wide` says which of the two widths the element has and `modules` is unused.
struct Element {
    bool bar = false;
    bool wide = false;
    int modules = 1;
};

// The human-readable digits of a UPC/EAN symbol and where its parts lie, in modules from the first bar.
struct RetailDigits {
    int symbology = 0;   // 6 UPC-A, 7 UPC-E, 9 EAN-8, 10 EAN-13
    std::string digits;  // the main symbol's digits with the check digit (UPC-E: number system, six, check)
    std::string addOn;   // the 2 or 5 add-on digits, or empty
    int mainModules = 0; // the main symbol's width (95, 51, 67)
    int addOnStart = 0;  // the add-on's first module (after the gap), when there is one
};

struct Symbol {
    Shape shape = Shape::Linear;
    bool twoWidth = false;
    std::vector<Element> elements; // Linear: left to right
    int quietLeft = 0;             // quiet zones in narrow bars (2D symbols: on every side)
    int quietRight = 0;
    std::vector<bool> tallBars; // PostNet: one entry per bar
    int rows = 0;               // Matrix, MaxiCode
    int columns = 0;
    std::vector<std::uint8_t> modules;  // Matrix, MaxiCode: rows x columns, 1 = dark
    std::optional<RetailDigits> retail; // UPC/EAN: what the standard human-readable layout needs
};

struct Pdf417Options {
    int columns = 0;     // 0 automatic, 1 to 30
    int rows = 0;        // 0 automatic, 3 to 90
    int errorLevel = -1; // -1 automatic, 0 to 8
    bool truncate = false;
};

struct MaxiCodeOptions {
    int mode = 4;
    std::string postalCode;
    std::string countryCode;
    std::string classOfService;
};

struct EncodeRequest {
    int symbology = 0;
    std::string value;
    bool checkDigit = false;
    Pdf417Options pdf417;
    MaxiCodeOptions maxiCode;
};

// 0 and the symbol, or a toolkit error code (the symbol is then unspecified).
std::int32_t encodeSymbol(const EncodeRequest& request, Symbol& symbol);

} // namespace quor::pelo
