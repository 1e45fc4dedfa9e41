#include "Encode.h"

#include "Code128Patterns.h"
#include "UpcEanPatterns.h"

#include "quor/BC_Errors.h"
#include "quor/RuntimeError.h"
#include "quor/TAVO_API.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace quor::pelo {
namespace be = quor::bc_errors;

namespace {

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
}

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using ZintSymbol = std::unique_ptr<zint_symbol, ZintDeleter>;

bool moduleSet(const zint_symbol& s, int row, int column) {
    return (s.encoded_data[row][column / 8] >> (column % 8)) & 1;
}

// Quiet zones of the linear symbologies, in narrow bars (left, right).
struct Quiet {
    int left, right;
};

// ---- Validation by the toolkit's rules -------------------------------------------------------------

std::int32_t checkCode39Standard(std::string_view v) {
    for (char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' ||
                        c == ' ' || c == '$' || c == '/' || c == '+' || c == '%';
        if (!ok) return be::BC_ERR_ILLEGAL_CHARACTER;
    }
    return 0;
}

std::int32_t checkAscii(std::string_view v) {
    for (char ch : v)
        if (static_cast<unsigned char>(ch) >= 128) return be::BC_ERR_CHARACTER_NOT_ASCII;
    return 0;
}

std::int32_t checkNumeric(std::string_view v) {
    return allDigits(v) ? 0 : be::BC_ERR_CHARACTER_NOT_NUMERIC;
}

// Codabar: start and stop letters come from the value when it has them, else A; data characters are
// the digits and - . / : $ +. libzint wants the letters in upper case.
std::int32_t normaliseCodabar(std::string_view v, std::string& out) {
    auto isStartStop = [](unsigned char c) { return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd'); };
    auto upper = [](unsigned char c) { return static_cast<char>(c >= 'a' ? c - 32 : c); };
    std::string_view data = v;
    char start = 'A', stop = 'A';
    if (!data.empty() && isStartStop(static_cast<unsigned char>(data.front()))) {
        start = upper(static_cast<unsigned char>(data.front()));
        data.remove_prefix(1);
    }
    if (!data.empty() && isStartStop(static_cast<unsigned char>(data.back()))) {
        stop = upper(static_cast<unsigned char>(data.back()));
        data.remove_suffix(1);
    }
    for (char ch : data) {
        const auto c = static_cast<unsigned char>(ch);
        const bool ok = isDigit(c) || c == '-' || c == '.' || c == '/' || c == ':' || c == '$' || c == '+';
        if (!ok) return be::BC_ERR_ILLEGAL_CHARACTER;
    }
    out.assign(1, start);
    out.append(data);
    out.push_back(stop);
    return 0;
}

// UPC/EAN: digits only, then the accepted lengths (main digits, with a 2- or a 5-digit add-on).
std::int32_t splitUpcEan(int symbology, std::string_view v, std::string& main, std::string& addOn) {
    if (!allDigits(v)) return be::BC_ERR_CHARACTER_NOT_NUMERIC;
    int base = 0;
    std::int32_t incomplete = 0;
    switch (symbology) {
    case 6:
        base = 11, incomplete = be::BC_ERR_INCOMPLETE_UPCA;
        break;
    case 7:
        base = 6, incomplete = be::BC_ERR_INCOMPLETE_UPCE;
        break;
    case 9:
        base = 7, incomplete = be::BC_ERR_INCOMPLETE_EANJAN_8;
        break;
    default:
        base = 12, incomplete = be::BC_ERR_INCOMPLETE_EANJAN_13;
        break;
    }
    const auto n = static_cast<int>(v.size());
    if (n > base + 5) return be::BC_ERR_TOO_MANY_CHARACTERS;
    if (n != base && n != base + 2 && n != base + 5) return incomplete;
    main.assign(v.substr(0, static_cast<std::size_t>(base)));
    addOn.assign(v.substr(static_cast<std::size_t>(base)));
    return 0;
}

std::int32_t checkPostNet(std::string_view v, std::string& digits) {
    digits.clear();
    for (char c : v)
        if (c != ' ' && c != '-') digits.push_back(c);
    if (!allDigits(digits)) return be::BC_ERR_CHARACTER_NOT_NUMERIC;
    const auto n = digits.size();
    if (n > 11) return be::BC_ERR_TOO_MANY_CHARACTERS;
    if (n != 5 && n != 9 && n != 11) return be::BC_ERR_INCOMPLETE_POSTNET;
    return 0;
}

// Code 128: bytes 1 to 127 are data; 199 stands for NUL (which a terminated string cannot hold);
// 178, 179, 185 and 188 stand for FNC2, FNC3, FNC1 and FNC4.
bool isCode128Function(unsigned char c) {
    return c == 178 || c == 179 || c == 185 || c == 188;
}

std::int32_t mapCode128(std::string_view v, std::string& out) {
    out.clear();
    for (char ch : v) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 128)
            out.push_back(static_cast<char>(c));
        else if (c == 199)
            out.push_back('\0');
        else
            return be::BC_ERR_ILLEGAL_CHARACTER;
    }
    return 0;
}

// The Code 128 symbol value of a glyph byte of the toolkit's Code 128 fonts: every value v at G(v),
// the set C pairs 0 to 99 again at P(v); -1 for any other byte.
constexpr std::array<std::int8_t, 256> kCode128ValueOfGlyph = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int v = 0; v <= 106; ++v) {
        const int g = v == 0    ? 243
                      : v <= 2  ? v + 243
                      : v <= 13 ? v + 127
                      : v <= 17 ? v + 232
                      : v <= 29 ? v + 127
                      : v <= 32 ? v + 220
                                : v + 128;
        table[static_cast<std::size_t>(g)] = static_cast<std::int8_t>(v);
    }
    for (int v = 0; v <= 99; ++v)
        table[static_cast<std::size_t>(v <= 92 ? v + 33 : v + 143)] = static_cast<std::int8_t>(v);
    return table;
}();

// libzint 2.11 cannot place Code 128 function characters. For a value that holds them the engine
// takes the symbol characters from the translation library (bound by name, like every caller), so
// the drawn symbol is the one the font road prints, and draws them from the published patterns.
std::int32_t encodeCode128WithFunctions(std::string_view v, Symbol& symbol) {
    tavo_api::Translation t;
    try {
        t = tavo_api::translate(11, v, false, 1 << 16);
    } catch (const RuntimeError&) {
        return be::BC_ERR_DLL_NOT_LOADED;
    }
    if (t.code != 0) return t.code;
    symbol = Symbol{};
    symbol.shape = Shape::Linear;
    for (std::size_t i = 0; i < t.bytes.size(); ++i) {
        const int value = kCode128ValueOfGlyph[static_cast<unsigned char>(t.bytes[i])];
        const bool last = i + 1 == t.bytes.size();
        if (value < 0 || (last != (value == 106))) return be::BC_ERR_UNEXPECTED_OUTPUT_CHARACTER;
        const std::string_view pattern =
            last ? code128::kStop : code128::kPatterns[static_cast<std::size_t>(value)];
        for (std::size_t k = 0; k < pattern.size(); ++k)
            symbol.elements.push_back(Element{k % 2 == 0, false, pattern[k] - '0'});
    }
    symbol.quietLeft = symbol.quietRight = 10;
    return 0;
}

// ---- libzint -----------------------------------------------------------------------------------------

// The code for a libzint failure, by what the symbology can and cannot hold.
std::int32_t mapZintError(int symbology, int zintCode) {
    if (zintCode == ZINT_ERROR_MEMORY) return be::BC_ERR_OUT_OF_MEMORY;
    if (zintCode == ZINT_ERROR_TOO_LONG) {
        switch (symbology) {
        case 13:
            return be::BC_ERR_PDF417_CAPACITY;
        case 14:
            return be::BC_ERR_MAXICODE_CAPACITY;
        case 15:
            return be::BC_ERR_DATAMATRIX_SIZE;
        default:
            return be::BC_ERR_TOO_MANY_CHARACTERS;
        }
    }
    if (symbology == 14 && zintCode == ZINT_ERROR_INVALID_DATA) return be::BC_ERR_MAXICODE_MESSAGES;
    return be::BC_ERR_INVALID_SYMBOL;
}

std::int32_t runZint(int symbology, zint_symbol& z, std::string_view data) {
    const int rc = ZBarcode_Encode(&z, reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) return mapZintError(symbology, rc);
    // PDF417 with rows or columns that cannot hold the data: libzint grows the symbol and warns; the
    // caller asked for that shape, so it is a capacity error.
    if (symbology == 13 && rc == ZINT_WARN_INVALID_OPTION) return be::BC_ERR_PDF417_CAPACITY;
    return 0;
}

void readLinear(const zint_symbol& z, bool twoWidth, Symbol& symbol) {
    symbol.shape = Shape::Linear;
    symbol.twoWidth = twoWidth;
    symbol.elements.clear();
    const int row = z.rows - 1; // single-row symbols; the last row holds the full bars
    int column = 0;
    while (column < z.width) {
        const bool bar = moduleSet(z, row, column);
        int run = 1;
        while (column + run < z.width && moduleSet(z, row, column + run) == bar)
            ++run;
        symbol.elements.push_back(Element{bar, false, run});
        column += run;
    }
    // The quiet zones are the engine's: spaces libzint leaves before the first or after the last bar
    // (Codabar's trailing gap) go.
    while (!symbol.elements.empty() && !symbol.elements.back().bar)
        symbol.elements.pop_back();
    while (!symbol.elements.empty() && !symbol.elements.front().bar)
        symbol.elements.erase(symbol.elements.begin());
    if (twoWidth) {
        // libzint draws the wide elements 2 or 3 modules wide and the narrow ones 1 module: every run
        // longer than the shortest one is a wide element.
        int narrow = z.width;
        for (const auto& e : symbol.elements)
            narrow = std::min(narrow, e.modules);
        for (auto& e : symbol.elements) {
            e.wide = e.modules > narrow;
            e.modules = 1;
        }
    }
}

void readGrid(const zint_symbol& z, Shape shape, Symbol& symbol) {
    symbol.shape = shape;
    symbol.rows = z.rows;
    symbol.columns = z.width;
    symbol.modules.assign(static_cast<std::size_t>(z.rows) * static_cast<std::size_t>(z.width), 0);
    for (int r = 0; r < z.rows; ++r)
        for (int c = 0; c < z.width; ++c)
            symbol.modules[static_cast<std::size_t>(r * z.width + c)] = moduleSet(z, r, c) ? 1 : 0;
}

ZintSymbol newZint(int zintSymbology) {
    ZintSymbol z(ZBarcode_Create());
    if (!z) throw std::bad_alloc();
    z->symbology = zintSymbology;
    z->input_mode = DATA_MODE;
    return z;
}

// UPC-E: the six symbol characters (modules 3 to 44, after the start guard) of `digits`, each of the
// parity the check digit chooses, written over libzint's.
void drawUpcEDigits(zint_symbol& z, std::string_view digits, int check) {
    const int row = z.rows - 1;
    const auto parity = upcean::kUpcEParity[static_cast<std::size_t>(check)];
    for (std::size_t i = 0; i < 6; ++i) {
        const auto d = static_cast<std::size_t>(digits[i] - '0');
        const auto pattern = parity[i] == 'E' ? upcean::kEven[d] : upcean::kOdd[d];
        for (std::size_t k = 0; k < 7; ++k) {
            const auto column = 3 + 7 * static_cast<int>(i) + static_cast<int>(k);
            auto& byte = z.encoded_data[row][column / 8];
            const auto bit = static_cast<unsigned char>(1u << (column % 8));
            byte = static_cast<unsigned char>(pattern[k] == '1' ? (byte | bit) : (byte & ~bit));
        }
    }
}

// The human-readable digits libzint worked out (check digit included, the add-on after a '+'), and
// where the add-on begins: its first bar after the main symbol.
RetailDigits retailDigits(int symbology, std::string_view text, const Symbol& symbol) {
    RetailDigits r;
    r.symbology = symbology;
    const auto plus = text.find('+');
    r.digits.assign(text.substr(0, plus));
    if (plus != std::string_view::npos) r.addOn.assign(text.substr(plus + 1));
    r.mainModules = symbology == 7 ? 51 : symbology == 9 ? 67 : 95;
    int module = 0;
    for (const auto& e : symbol.elements) {
        if (e.bar && module >= r.mainModules) {
            r.addOnStart = module;
            break;
        }
        module += e.modules;
    }
    return r;
}

std::int32_t encodeLinear(const EncodeRequest& rq, Symbol& symbol) {
    const std::string_view v = rq.value;
    std::string data;
    std::string asGiven; // UPC-E: the six digits to draw
    std::int32_t rc = 0;
    int zsym = 0;
    int option2 = 0;
    bool twoWidth = false;
    Quiet quiet{10, 10};

    switch (rq.symbology) {
    case 1:
        rc = checkAscii(v), zsym = BARCODE_EXCODE39, option2 = rq.checkDigit ? 1 : 0, twoWidth = true;
        data = v;
        break;
    case 12:
        rc = checkCode39Standard(v), zsym = BARCODE_CODE39, option2 = rq.checkDigit ? 1 : 0, twoWidth = true;
        data = v;
        break;
    case 2:
        rc = checkNumeric(v), zsym = BARCODE_C25INTER, option2 = rq.checkDigit ? 1 : 0, twoWidth = true;
        data = v;
        break;
    case 3:
        rc = normaliseCodabar(v, data), zsym = BARCODE_CODABAR, option2 = rq.checkDigit ? 1 : 0;
        twoWidth = true;
        break;
    case 4:
        rc = checkNumeric(v), zsym = BARCODE_MSI_PLESSEY, twoWidth = true;
        // The first mod-10 check digit is part of the symbology; the check flag adds a second one.
        option2 = rq.checkDigit ? 2 : 1;
        if (rc == 0 && v.size() > 14) rc = be::BC_ERR_TOO_MANY_CHARACTERS;
        data = v;
        break;
    case 5:
        rc = checkAscii(v), zsym = BARCODE_CODE93;
        data = v;
        break;
    case 11:
        if (std::any_of(v.begin(), v.end(),
                        [](char c) { return isCode128Function(static_cast<unsigned char>(c)); }))
            return encodeCode128WithFunctions(v, symbol);
        rc = mapCode128(v, data), zsym = BARCODE_CODE128;
        break;
    case 6:
    case 7:
    case 9:
    case 10: {
        std::string main, addOn, canonical;
        rc = splitUpcEan(rq.symbology, v, main, addOn);
        if (rc != 0) return rc;
        // UPC-E follows the translation library's rule: with the check flag the six digits are
        // re-derived canonically; without it they are drawn as given, even when they are not the
        // canonical zero suppression of their UPC-A number (120453 for 120450), which libzint refuses.
        // libzint then encodes the canonical form, which has the same UPC-A number and so the same
        // check digit and parity, and the given digits replace its six symbol characters.
        if (rq.symbology == 7) {
            rc = canonicalUpcE(main, canonical);
            if (rc != 0) return rc;
            if (rq.checkDigit) main = canonical;
            asGiven = main;
            main = canonical;
        }
        zsym = rq.symbology == 6 ? BARCODE_UPCA : rq.symbology == 7 ? BARCODE_UPCE : BARCODE_EANX;
        data = addOn.empty() ? main : main + "+" + addOn;
        switch (rq.symbology) {
        case 6:
            quiet = {9, 9};
            break;
        case 7:
            quiet = {9, 7};
            break;
        case 9:
            quiet = {7, 7};
            break;
        default:
            quiet = {11, 7};
            break;
        }
        if (!addOn.empty()) quiet.right = 5;
        break;
    }
    default:
        return be::BC_ERR_INVALID_SYMBOLOGY;
    }
    if (rc != 0) return rc;

    auto z = newZint(zsym);
    z->option_2 = option2;
    rc = runZint(rq.symbology, *z, data);
    if (rc != 0) return rc;
    std::string text(reinterpret_cast<const char*>(z->text));
    if (zsym == BARCODE_UPCE && text.size() >= 8) {
        drawUpcEDigits(*z, asGiven, text[7] - '0');
        text.replace(1, 6, asGiven);
    }
    readLinear(*z, twoWidth, symbol);
    symbol.quietLeft = quiet.left;
    symbol.quietRight = quiet.right;
    if (zsym == BARCODE_UPCA || zsym == BARCODE_UPCE || zsym == BARCODE_EANX)
        symbol.retail = retailDigits(rq.symbology, text, symbol);
    return 0;
}

std::int32_t encodePostNet(const EncodeRequest& rq, Symbol& symbol) {
    std::string digits;
    if (auto rc = checkPostNet(rq.value, digits); rc != 0) return rc;
    auto z = newZint(BARCODE_POSTNET);
    if (auto rc = runZint(rq.symbology, *z, digits); rc != 0) return rc;
    // libzint puts a bar in every other column: the top row marks the tall bars, the bottom row all.
    symbol.shape = Shape::PostNet;
    symbol.tallBars.clear();
    for (int c = 0; c < z->width; c += 2)
        symbol.tallBars.push_back(moduleSet(*z, 0, c));
    return 0;
}

std::int32_t encodePdf417(const EncodeRequest& rq, Symbol& symbol) {
    const auto& o = rq.pdf417;
    if (o.errorLevel < -1 || o.errorLevel > 8) return be::BC_ERR_PDF417_EDAC;
    if (o.columns < 0 || o.columns > 30 || o.rows < 0 || (o.rows != 0 && (o.rows < 3 || o.rows > 90)))
        return be::BC_ERR_PDF417_CODEWORDS;
    auto z = newZint(o.truncate ? BARCODE_PDF417COMP : BARCODE_PDF417);
    z->option_1 = o.errorLevel;
    z->option_2 = o.columns;
    z->option_3 = o.rows;
    if (auto rc = runZint(rq.symbology, *z, rq.value); rc != 0) return rc;
    readGrid(*z, Shape::Matrix, symbol);
    symbol.quietLeft = symbol.quietRight = 2; // 2X on every side
    return 0;
}

std::int32_t encodeMaxiCode(const EncodeRequest& rq, Symbol& symbol) {
    const auto& o = rq.maxiCode;
    if (o.mode < 2 || o.mode > 6) return be::BC_ERR_MAXICODE_MODE;
    auto z = newZint(BARCODE_MAXICODE);
    z->option_1 = o.mode;
    if (o.mode == 2 || o.mode == 3) {
        // The primary message: postal code, country code and class of service.
        const bool postalOk =
            o.mode == 2 ? !o.postalCode.empty() && o.postalCode.size() <= 9 && allDigits(o.postalCode)
                        : !o.postalCode.empty() && o.postalCode.size() <= 6 &&
                              std::all_of(o.postalCode.begin(), o.postalCode.end(), [](char c) {
                                  const auto u = static_cast<unsigned char>(c);
                                  return u >= 32 && u < 127;
                              });
        const bool countryOk = o.countryCode.size() == 3 && allDigits(o.countryCode);
        const bool serviceOk = o.classOfService.size() == 3 && allDigits(o.classOfService);
        if (!postalOk || !countryOk || !serviceOk) return be::BC_ERR_MAXICODE_MESSAGES;
        std::string postal = o.postalCode;
        if (o.mode == 3) postal.resize(6, ' '); // mode 3 postal codes are six characters, blank-padded
        const std::string primary = postal + o.countryCode + o.classOfService;
        std::copy(primary.begin(), primary.end(), z->primary);
        z->primary[primary.size()] = '\0';
    }
    if (auto rc = runZint(rq.symbology, *z, rq.value); rc != 0) return rc;
    readGrid(*z, Shape::MaxiCode, symbol);
    symbol.quietLeft = symbol.quietRight = 1; // 1X on every side
    return 0;
}

std::int32_t encodeDataMatrix(const EncodeRequest& rq, Symbol& symbol) {
    auto z = newZint(BARCODE_DATAMATRIX);
    z->option_3 = DM_SQUARE; // ECC 200, the smallest square size that holds the data
    if (auto rc = runZint(rq.symbology, *z, rq.value); rc != 0) return rc;
    readGrid(*z, Shape::Matrix, symbol);
    symbol.quietLeft = symbol.quietRight = 1; // 1X on every side
    return 0;
}

} // namespace

std::int32_t canonicalUpcE(const std::string& e, std::string& canonical) {
    // Expand to the UPC-A form (number system 0) by the zero-suppression rule on the last digit ...
    std::string x;
    switch (e[5]) {
    case '0':
    case '1':
    case '2':
        x = std::string("0") + e[0] + e[1] + e[5] + "0000" + e[2] + e[3] + e[4];
        break;
    case '3':
        x = std::string("0") + e[0] + e[1] + e[2] + "00000" + e[3] + e[4];
        break;
    case '4':
        x = std::string("0") + e[0] + e[1] + e[2] + e[3] + "00000" + e[4];
        break;
    default:
        x = std::string("0") + e[0] + e[1] + e[2] + e[3] + e[4] + "0000" + e[5];
        break;
    }
    // ... and compress it again canonically.
    auto zeros = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            if (x[static_cast<std::size_t>(i)] != '0') return false;
        return true;
    };
    std::string d;
    if (x[5] != '0') {
        if (!zeros(6, 9) || x[10] < '5') return be::BC_ERR_UPCE_ZERO_PLACEMENT;
        d = x.substr(1, 5) + x[10];
    } else if (x[4] == '0' && x[3] <= '2') {
        if (!zeros(6, 7)) return be::BC_ERR_UPCE_ZERO_PLACEMENT;
        d = x.substr(1, 2) + x.substr(8, 3) + x[3];
    } else if (x[4] == '0') {
        if (!zeros(6, 8)) return be::BC_ERR_UPCE_ZERO_PLACEMENT;
        d = x.substr(1, 3) + x.substr(9, 2) + '3';
    } else {
        if (!zeros(6, 9)) return be::BC_ERR_UPCE_ZERO_PLACEMENT;
        d = x.substr(1, 4) + x[10] + '4';
    }
    canonical = d;
    return 0;
}

std::int32_t encodeSymbol(const EncodeRequest& request, Symbol& symbol) {
    if (request.value.empty()) return be::BC_ERR_EMPTY_STRING;
    switch (request.symbology) {
    case 8:
        return encodePostNet(request, symbol);
    case 13:
        return encodePdf417(request, symbol);
    case 14:
        return encodeMaxiCode(request, symbol);
    case 15:
        return encodeDataMatrix(request, symbol);
    default:
        return encodeLinear(request, symbol);
    }
}

} // namespace quor::pelo
