// Which characters a symbology's values may hold, and how to show each of them to a user.
#include "Exports.h"

#include "quor/Symbology.h"

#include "tavo32.h"

#include <array>
#include <cstdio>

namespace tavo {
namespace {

using quor::Symbology;

// Indexed by character code 1 to 32, with 32 shown as "SP"; entry 0 is never read, because every
// naming path here requires c >= 1. DEL (127) is handled apart.
constexpr std::array<std::string_view, 33> kControlMnemonic{
    "",    "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP"};

constexpr bool isDigit(std::uint32_t c) {
    return c >= '0' && c <= '9';
}

// How nameOf shows an accepted character; None means always as itself.
enum class Naming { None, Controls5, Controls6AndFunctions, Codabar, BlankOnly, MaxiCode };

// Pairs a symbology's acceptance test with the way its characters are shown.
struct Rule {
    bool (*valid)(std::uint32_t);
    Naming naming;
};

// NUL (0) is excluded, as it is by every test below.
constexpr bool ascii(std::uint32_t c) {
    return c >= 1 && c <= 127;
}
constexpr bool digits(std::uint32_t c) {
    return isDigit(c);
}
constexpr bool codabar(std::uint32_t c) {
    return isDigit(c) || (c >= 'A' && c <= 'D') || c == '-' || c == '$' || c == ':' || c == '/' || c == '.' ||
           c == '+';
}
constexpr bool code128(std::uint32_t c) {
    return ascii(c) || c == TAVO_C128_FNC2 || c == TAVO_C128_FNC3 || c == TAVO_C128_FNC1 ||
           c == TAVO_C128_FNC4;
}
constexpr bool code39Standard(std::uint32_t c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == ' ' || c == '$' || c == '/' ||
           c == '+' || c == '%';
}
// Any byte but NUL; the caller has already refused codes above 255.
constexpr bool anyByte(std::uint32_t c) {
    return c >= 1 && c <= 255;
}

// Returns a pointer to a static rule, or nullptr for an unknown code. The findSymbology check runs
// before the cast, so the switch only sees codes of the table; a table code with no case falls
// through to nullptr.
const Rule* ruleOf(std::int32_t symbology) {
    static constexpr Rule kAscii{ascii, Naming::Controls5};
    static constexpr Rule kDigits{digits, Naming::None};
    static constexpr Rule kCodabar{codabar, Naming::Codabar};
    static constexpr Rule kCode128{code128, Naming::Controls6AndFunctions};
    static constexpr Rule kCode39Standard{code39Standard, Naming::BlankOnly};
    static constexpr Rule kMaxiCode{anyByte, Naming::MaxiCode};
    // 22 is no symbology of the table, yet the character check has always answered it as full-ASCII
    // text; callers that ask about it keep their answers.
    constexpr std::int32_t kAsciiTextCode = 22;
    // Tested before the table lookup, which does not know 22.
    if (symbology == kAsciiTextCode) return &kAscii;
    if (quor::findSymbology(symbology) == nullptr) return nullptr;
    switch (static_cast<Symbology>(symbology)) {
    case Symbology::Code39:
    case Symbology::Code93:
    case Symbology::PDF417:
    case Symbology::DataMatrix:
        return &kAscii;
    case Symbology::Inter2of5:
    case Symbology::MSI:
    case Symbology::UPCA:
    case Symbology::UPCE:
    case Symbology::PostNet:
    case Symbology::EanJan8:
    case Symbology::EanJan13:
        return &kDigits;
    case Symbology::Codabar:
        return &kCodabar;
    case Symbology::Code128:
        return &kCode128;
    case Symbology::Code39Standard:
        return &kCode39Standard;
    case Symbology::MaxiCode:
        return &kMaxiCode;
    }
    return nullptr;
}

// Writes the display name of `c` under `naming` into `name`; returns its length, 0 when the
// character is shown as itself.
std::size_t nameOf(std::uint32_t c, Naming naming, std::array<char, 16>& name) {
    // Writes "<MNEMONIC>" padded with spaces to `width` characters. For example, with width 5,
    // "BS" gives "<BS> " (padding 5-2-2 = 1), while "TAB" gives "<TAB>" with no padding. Width 6
    // adds one more space. The longest result fits the 16-byte array.
    auto control = [&](int width) -> std::size_t {
        if (!((c >= 1 && c <= 32) || c == 127)) return 0;
        const std::string_view mnemonic = c == 127 ? "DEL" : kControlMnemonic[c];
        const int n = std::snprintf(name.data(), name.size(), "<%.*s>%*s", static_cast<int>(mnemonic.size()),
                                    mnemonic.data(), width - static_cast<int>(mnemonic.size()) - 2, "");
        return static_cast<std::size_t>(n);
    };
    // Copies without a terminator; the caller zero-fills the array and uses only the returned
    // length.
    auto literal = [&](std::string_view text) {
        text.copy(name.data(), text.size());
        return text.size();
    };
    switch (naming) {
    case Naming::None:
        return 0;
    case Naming::Controls5:
        return control(5);
    case Naming::Controls6AndFunctions:
        switch (c) {
        case 178:
            return literal("<FNC2>");
        case 179:
            return literal("<FNC3>");
        case 185:
            return literal("<FNC1>");
        case 188:
            return literal("<FNC4>");
        default:
            return control(6);
        }
    case Naming::Codabar:
        if (c >= 'A' && c <= 'D') {
            // "<SS A>" to "<SS D>" are always six characters, so the length is fixed.
            std::snprintf(name.data(), name.size(), "<SS %c>", static_cast<char>(c));
            return 6;
        }
        return 0;
    case Naming::BlankOnly:
        // Only space is named, as "<SP> ".
        return c == ' ' ? control(5) : 0;
    case Naming::MaxiCode:
        // Codes 128-159 show as their decimal number in brackets, e.g. "<150>". Other codes above
        // 127 fall to control(), which returns 0, so they are shown as themselves.
        if (c >= 128 && c <= 159)
            return static_cast<std::size_t>(std::snprintf(name.data(), name.size(), "<%u>", c));
        if (c == 160) return literal("NBSP");
        if (c == 173) return literal("<SHY>");
        return control(5);
    }
    return 0;
}

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_CharCheck(int32_t symbology, uint32_t character, int32_t withKeyCode,
                                           char* buffer, int32_t bufferSize, int32_t* textLength) {
    using namespace tavo;
    // Codes over 255 are refused before any rule is consulted.
    if (character > 255) return 0;
    const Rule* rule = ruleOf(symbology);
    if (rule == nullptr || !rule->valid(character)) return 0;

    std::array<char, 16> name{};
    std::size_t length = nameOf(character, rule->naming, name);
    // An unnamed character is its own single byte of text.
    if (length == 0) {
        name[0] = static_cast<char>(character);
        length = 1;
    } else if (withKeyCode != 0) {
        char key[12];
        // The 12-byte buffer fits the nine-character " Alt 0185" form plus its terminator.
        const int n = std::snprintf(key, sizeof key, character < 128 ? " Alt %03u" : " Alt %04u", character);
        std::string_view(key, static_cast<std::size_t>(n))
            .copy(name.data() + length, static_cast<std::size_t>(n));
        length += static_cast<std::size_t>(n);
    }
    // A null length pointer, or too little room, answers 0 with nothing written, even though the
    // character itself is valid.
    if (textLength == nullptr || roomOf(buffer, bufferSize) < length) return 0;
    copyOut(std::string_view(name.data(), length), buffer);
    *textLength = static_cast<int32_t>(length);
    return 1;
}
