#include "Encode.h"

#include "Code128Patterns.h"

#include "Code128Glyphs.h"
#include "Encoders.h"
#include "UpcEanPatterns.h"

#include "quor/BC_Errors.h"
#include "quor/Symbology.h"

#include "tavo32.h"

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

// Every value of a font symbology goes through the translation library's own encoder first, so the
// drawn road refuses what the font road refuses, with the same codes; its font string also gives
// the symbol characters where libzint cannot place them.
std::int32_t validate(const EncodeRequest& rq, tavo::GlyphString& glyphs) {
    return tavo::encodeValue(rq.symbology, rq.value, rq.checkDigit, glyphs);
}

// Codabar for libzint: the start and stop letters the library chose, in upper case, around the data.
std::string codabarForZint(std::string_view v) {
    const auto upper = [](char c) { return static_cast<char>(c >= 'a' ? c - 32 : c); };
    const tavo::CodabarFrame f = tavo::codabarFrame(v);
    std::string out(1, upper(f.start));
    out.append(v.substr(f.from, f.to - f.from));
    out.push_back(upper(f.stop));
    return out;
}

// Code 128 for libzint: bytes 1 to 127 are data and 199 stands for NUL (which a terminated string
// cannot hold). The function characters (178, 179, 185, 188) libzint 2.11 cannot place.
bool hasCode128Function(std::string_view v) {
    return std::any_of(v.begin(), v.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c == TAVO_C128_FNC1 || c == TAVO_C128_FNC2 || c == TAVO_C128_FNC3 || c == TAVO_C128_FNC4;
    });
}

std::string code128ForZint(std::string_view v) {
    std::string out(v);
    std::replace(out.begin(), out.end(), static_cast<char>(TAVO_C128_NUL), '\0');
    return out;
}

// A value with function characters is drawn from the symbol characters of the library's font
// string (the symbol the font road prints), by the published patterns.
std::int32_t symbolFromCode128Glyphs(std::string_view glyphs, Symbol& symbol) {
    symbol = Symbol{};
    symbol.shape = Shape::Linear;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const int value = tavo::code128::kValueOfGlyph[static_cast<unsigned char>(glyphs[i])];
        const bool last = i + 1 == glyphs.size();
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
        switch (static_cast<Symbology>(symbology)) {
        case Symbology::PDF417:
            return be::BC_ERR_PDF417_CAPACITY;
        case Symbology::MaxiCode:
            return be::BC_ERR_MAXICODE_CAPACITY;
        case Symbology::DataMatrix:
            return be::BC_ERR_DATAMATRIX_SIZE;
        default:
            return be::BC_ERR_TOO_MANY_CHARACTERS;
        }
    }
    if (symbology == codeOf(Symbology::MaxiCode) && zintCode == ZINT_ERROR_INVALID_DATA)
        return be::BC_ERR_MAXICODE_MESSAGES;
    return be::BC_ERR_INVALID_SYMBOL;
}

std::int32_t runZint(int symbology, zint_symbol& z, std::string_view data) {
    const int rc = ZBarcode_Encode(&z, reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc >= ZINT_ERROR) return mapZintError(symbology, rc);
    // PDF417 with rows or columns that cannot hold the data: libzint grows the symbol and warns; the
    // caller asked for that shape, so it is a capacity error.
    if (symbology == codeOf(Symbology::PDF417) && rc == ZINT_WARN_INVALID_OPTION)
        return be::BC_ERR_PDF417_CAPACITY;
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

// How each linear font symbology goes to libzint, with its quiet zones in narrow bars (UPC/EAN: 5
// after an add-on) and, for the UPC/EAN family, the library's name of its kind.
struct LinearForm {
    Symbology symbology;
    int zint;
    Quiet quiet;
    tavo::UpcEanKind upcEan;
};

// clang-format off
constexpr std::array kLinearForms{
    LinearForm{Symbology::Code39,         BARCODE_EXCODE39,    {10, 10}, {}},
    LinearForm{Symbology::Code39Standard, BARCODE_CODE39,      {10, 10}, {}},
    LinearForm{Symbology::Inter2of5,      BARCODE_C25INTER,    {10, 10}, {}},
    LinearForm{Symbology::Codabar,        BARCODE_CODABAR,     {10, 10}, {}},
    LinearForm{Symbology::MSI,            BARCODE_MSI_PLESSEY, {10, 10}, {}},
    LinearForm{Symbology::Code93,         BARCODE_CODE93,      {10, 10}, {}},
    LinearForm{Symbology::Code128,        BARCODE_CODE128,     {10, 10}, {}},
    LinearForm{Symbology::UPCA,           BARCODE_UPCA,        {9, 9},   tavo::UpcEanKind::UpcA},
    LinearForm{Symbology::UPCE,           BARCODE_UPCE,        {9, 7},   tavo::UpcEanKind::UpcE},
    LinearForm{Symbology::EanJan8,        BARCODE_EANX,        {7, 7},   tavo::UpcEanKind::Ean8},
    LinearForm{Symbology::EanJan13,       BARCODE_EANX,        {11, 7},  tavo::UpcEanKind::Ean13},
};
// clang-format on

const LinearForm& linearForm(Symbology s) {
    return *std::find_if(kLinearForms.begin(), kLinearForms.end(),
                         [s](const LinearForm& f) { return f.symbology == s; });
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
    r.mainModules = symbology == codeOf(Symbology::UPCE)      ? 51
                    : symbology == codeOf(Symbology::EanJan8) ? 67
                                                              : 95;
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

// libzint's input for a checked UPC/EAN value: the main digits and the add-on after a plus.
// UPC-E follows the translation library's rule: with the check flag the six digits are re-derived
// canonically; without it they are drawn as given (`upcEDigits`), even when they are not the canonical
// zero suppression of their UPC-A number (120453 for 120450), which libzint refuses. libzint then
// encodes the canonical form, which has the same UPC-A number and so the same check digit and parity,
// and the given digits replace its six symbol characters.
std::int32_t upcEanForZint(const EncodeRequest& rq, const LinearForm& form, std::string& data, Quiet& quiet,
                           std::string& upcEDigits) {
    const std::string_view v = rq.value;
    const std::size_t base = tavo::upcEanMainDigits(form.upcEan);
    std::string main(v.substr(0, base));
    const std::string_view addOn = v.substr(base);
    if (form.upcEan == tavo::UpcEanKind::UpcE) {
        std::string canonical;
        if (const auto rc = tavo::canonicalUpcE(main, canonical); rc != 0) return rc;
        upcEDigits = rq.checkDigit ? canonical : main;
        main = canonical;
    }
    data = addOn.empty() ? main : main + "+" + std::string(addOn);
    if (!addOn.empty()) quiet.right = 5;
    return 0;
}

std::int32_t encodeLinear(const EncodeRequest& rq, const tavo::GlyphString& glyphs, Symbol& symbol) {
    const auto& info = symbologyInfo(static_cast<Symbology>(rq.symbology));
    const std::string_view v = rq.value;
    const LinearForm& form = linearForm(info.id());
    std::string data(v);
    Quiet quiet = form.quiet;
    // libzint's check option: 1 adds the optional check character; MSI's first mod-10 check digit is
    // part of the symbology and the check flag adds a second one.
    int option2 = info.check == CheckFlag::Appends && rq.checkDigit ? 1 : 0;
    if (info.check == CheckFlag::AppendsSecond) option2 = rq.checkDigit ? 2 : 1;

    std::string upcEDigits; // UPC-E: the six digits to draw
    if (info.upcEan()) {
        if (const auto rc = upcEanForZint(rq, form, data, quiet, upcEDigits); rc != 0) return rc;
    } else if (info.id() == Symbology::Codabar) {
        data = codabarForZint(v);
    } else if (info.id() == Symbology::Code128) {
        if (hasCode128Function(v)) return symbolFromCode128Glyphs(glyphs.view(), symbol);
        data = code128ForZint(v);
    }

    auto z = newZint(form.zint);
    z->option_2 = option2;
    if (const auto rc = runZint(rq.symbology, *z, data); rc != 0) return rc;
    std::string text(reinterpret_cast<const char*>(z->text));
    if (!upcEDigits.empty() && text.size() >= 8) {
        drawUpcEDigits(*z, upcEDigits, text[7] - '0');
        text.replace(1, 6, upcEDigits);
    }
    readLinear(*z, info.twoWidth(), symbol);
    symbol.quietLeft = quiet.left;
    symbol.quietRight = quiet.right;
    if (info.upcEan()) symbol.retail = retailDigits(rq.symbology, text, symbol);
    return 0;
}

// PostNet for libzint: the digits of the library's font string, between its frame bars and before
// its check digit (libzint adds its own).
std::int32_t encodePostNet(const EncodeRequest& rq, const tavo::GlyphString& glyphs, Symbol& symbol) {
    const std::string_view digits = glyphs.view().substr(1, glyphs.size() - 3);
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

std::int32_t encodeSymbol(const EncodeRequest& request, Symbol& symbol) {
    if (request.value.empty()) return be::BC_ERR_EMPTY_STRING;
    const auto* info = findSymbology(request.symbology);
    if (info == nullptr) return be::BC_ERR_INVALID_SYMBOLOGY;
    switch (info->id()) {
    case Symbology::PDF417:
        return encodePdf417(request, symbol);
    case Symbology::MaxiCode:
        return encodeMaxiCode(request, symbol);
    case Symbology::DataMatrix:
        return encodeDataMatrix(request, symbol);
    default:
        break;
    }
    tavo::GlyphString glyphs;
    if (const auto rc = validate(request, glyphs); rc != 0) return rc;
    if (info->id() == Symbology::PostNet) return encodePostNet(request, glyphs, symbol);
    return encodeLinear(request, glyphs, symbol);
}

} // namespace quor::pelo
