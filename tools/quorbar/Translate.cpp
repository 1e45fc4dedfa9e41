// quorbar translate / sample / error / version: the font road from the command line.
#include "Commands.h"
#include "Options.h"
#include "Text.h"

#include "quor/FontLookup.h"
#include "quor/FontText.h"
#include "quor/RuntimeError.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace quorbar {
namespace {

namespace api = quor::tavo_api;

// The face-name prefix used when --prefix is absent and for every sample.
constexpr std::string_view kBrandPrefix = "QUOR ";
// Room for any font string a command-line value can produce.
constexpr std::int32_t kLargeBuffer = 1 << 16;

// Accepts the word or its digit; the result goes to faceName as 0 to 2.
std::optional<std::int32_t> parseResolution(std::string_view text) {
    if (text == "low" || text == "0") return 0;
    if (text == "medium" || text == "1") return 1;
    if (text == "high" || text == "2") return 2;
    return std::nullopt;
}

// Lists only entries whose fontRoad() is true. Codes below 10 get an extra space, and names are
// padded to 11 columns, so the display names line up.
void symbologyList(std::ostream& out) {
    out << "Symbologies (name or code):\n";
    for (const auto& s : quor::kSymbologies)
        if (s.fontRoad())
            out << "  " << s.code << (s.code < 10 ? "   " : "  ") << s.cliName
                << std::string(11 - s.cliName.size(), ' ') << s.displayName << '\n';
}

// Gives kExitRuntime, which keeps a run-time error apart from a library refusal (kExitFailed).
int reportRuntime(const quor::RuntimeError& e, std::ostream& err) {
    err << "quorbar: run-time error " << e.number() << ": " << e.description();
    if (!e.detail().empty()) err << " (" << e.detail() << ")";
    err << '\n';
    return kExitRuntime;
}

// One translation's inputs: symbology and bytes for translate, and prefix, resolution and caption
// for faceName. textOnly picks the output form.
struct Request {
    std::int32_t symbology;
    std::string value;
    bool check;
    std::int32_t resolution;
    bool caption;
    std::string prefix;
    bool textOnly;
};

// Prints one translation; returns the library's code.
std::int32_t printTranslation(const Request& r, std::ostream& out, std::ostream& err) {
    // Translation comes first, and faceName is asked only when it succeeds. Either nonzero code is
    // printed as the library's message and returned.
    const auto t = api::translate(r.symbology, r.value, r.check, kLargeBuffer);
    if (t.code != 0) {
        err << api::errorText(t.code) << '\n';
        return t.code;
    }
    const auto face = api::faceName(r.prefix, r.symbology, r.resolution, r.caption);
    if (face.code != 0) {
        err << api::errorText(face.code) << '\n';
        return face.code;
    }
    // A face that is not installed draws letters, not bars: say so, but print the result anyway.
    if (const auto warning = quor::fonts::substitutionWarning("quorbar", face.name)) err << *warning << '\n';
    // --text prints only the UTF-8 font string, with no face name, length or hex.
    if (r.textOnly) {
        out << quor::fontStringToUtf8(t.bytes) << '\n';
        return 0;
    }
    // Length counts the font string's bytes, so it matches the number of cells in the Hex line.
    out << "Face:   " << face.name << '\n'
        << "Length: " << t.bytes.size() << '\n'
        << "Hex:    " << hexBytes(t.bytes) << '\n'
        << "Text:   " << printable(t.bytes) << '\n';
    return 0;
}

} // namespace

void helpTranslate(std::ostream& out) {
    out << "usage: quorbar translate [--check] [--resolution low|medium|high] [--caption]\n"
           "                         [--prefix TEXT] [--escapes] [--text] SYMBOLOGY VALUE\n\n"
           "Translates VALUE into the font string that prints as its bar code in the toolkit's bar\n"
           "code fonts, and names the font face to set it in.\n\n"
           "  --check         add the symbology's optional check character (Code 39, Interleaved\n"
           "                  2 of 5, Codabar, MSI's second digit; UPC-E: canonical zero suppression)\n"
           "  --resolution R  font face for low (default), medium or high printer resolution\n"
           "  --caption       the face that also draws the human-readable text\n"
           "  --prefix TEXT   face-name prefix (default \"QUOR \")\n"
           "  --escapes       VALUE may hold \\xNN for any byte and \\\\ for a backslash\n"
           "                  (Code 128: \\xB9 FNC1, \\xB2 FNC2, \\xB3 FNC3, \\xBC FNC4, \\xC7 NUL)\n"
           "  --text          print only the font string as text, in UTF-8, and a newline: each byte b\n"
           "                  as the character U+F000 + b, which draws its glyph in the bar code face\n"
           "                  in any program (paste it, or pipe it into a document or a page)\n\n"
           "VALUE is taken as Windows-1252 text. Output: the face name, the font string's length,\n"
           "its bytes in hex, and the bytes as Windows-1252 text (control bytes as \\xNN).\n"
           "When fontconfig has no font of the face's name, a warning goes to standard error.\n"
           "On failure the library's own message goes to standard error and the exit status is 1.\n\n";
    symbologyList(out);
}

// The checks run in this order: options, symbology, resolution, value conversion, NUL. Each
// failure exits with kExitUsage before the library is called.
int runTranslate(Args args, std::ostream& out, std::ostream& err) {
    Options opts(args, {"check", "caption", "escapes", "text"}, {"resolution", "prefix"});
    if (!opts.ok() || opts.positional().size() != 2) {
        // A malformed option reports the options' own message; otherwise the positional count was
        // wrong.
        err << "quorbar translate: " << (opts.ok() ? "needs SYMBOLOGY and VALUE" : opts.error())
            << " (see quorbar translate --help)\n";
        return kExitUsage;
    }
    Request r{};
    const auto symbology = quor::parseSymbology(opts.positional()[0]);
    if (!symbology) {
        err << "quorbar translate: unknown symbology '" << opts.positional()[0] << "'\n";
        symbologyList(err);
        return kExitUsage;
    }
    r.symbology = *symbology;
    // An absent --resolution reads as "low", which gives 0.
    const auto resolution = parseResolution(opts.value("resolution").value_or("low"));
    if (!resolution) {
        err << "quorbar translate: --resolution takes low, medium or high\n";
        return kExitUsage;
    }
    r.resolution = *resolution;
    std::string why;
    const auto value = toSingleByte(opts.positional()[1], opts.flag("escapes"), why);
    if (!value) {
        err << "quorbar translate: " << why << '\n';
        return kExitUsage;
    }
    // The NUL check runs after conversion because a \x00 escape can produce a NUL.
    const auto carried = withoutNul(*value, r.symbology, "VALUE", why);
    if (!carried) {
        err << "quorbar translate: " << why << '\n';
        return kExitUsage;
    }
    r.value = *carried;
    r.check = opts.flag("check");
    r.caption = opts.flag("caption");
    r.textOnly = opts.flag("text");
    r.prefix = std::string(opts.value("prefix").value_or(kBrandPrefix));
    try {
        // A nonzero library code becomes kExitFailed; a RuntimeError thrown by the library becomes
        // kExitRuntime.
        return printTranslation(r, out, err) == 0 ? kExitOk : kExitFailed;
    } catch (const quor::RuntimeError& e) {
        return reportRuntime(e, err);
    }
}

void helpSample(std::ostream& out) {
    out << "usage: quorbar sample\n\n"
           "Translates a built-in sample value of each of the twelve font symbologies, as\n"
           "'quorbar translate' would, and prints each result.\n";
}

// Translates a fixed list, one entry per symbology 1 to 12, and keeps going past failures.
int runSample(Args args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "quorbar sample: takes no arguments\n";
        return kExitUsage;
    }
    struct Sample {
        std::int32_t symbology;
        std::string_view value;
        bool check;
    };
    // Each entry fixes its value and whether the optional check character is asked for.
    static constexpr std::array kSamples{
        Sample{1, "Quor-39 a", true},
        Sample{2, "1234567", true},
        Sample{3, "A40156B", false},
        Sample{4, "80523", false},
        Sample{5, "QUOR93", false},
        Sample{6, "03600029145", false},
        Sample{7, "123450", false},
        Sample{8, "98765-4321", false},
        Sample{9, "5512345", false},
        Sample{10, "400638133393", false},
        Sample{11,
               "QUOR-128 \xB9"
               "0012345",
               false},
        Sample{12, "CODE 39", true},
    };
    try {
        int failures = 0;
        for (const auto& s : kSamples) {
            const auto* info = quor::findSymbology(s.symbology);
            // printable shows the sample's raw bytes (for example the \xB9 in entry 11) as \xNN or
            // as their Windows-1252 character.
            out << "== " << info->displayName << " (" << info->cliName << "), value \"" << printable(s.value)
                << "\"" << (s.check ? ", check" : "") << '\n';
            // Samples always use resolution 1, the caption face, the default prefix and the full
            // (not text-only) output.
            if (printTranslation(
                    {s.symbology, std::string(s.value), s.check, 1, true, std::string(kBrandPrefix), false},
                    out, err) != 0)
                ++failures;
        }
        // A single failed sample makes the exit status kExitFailed; the others are still printed.
        return failures == 0 ? kExitOk : kExitFailed;
    } catch (const quor::RuntimeError& e) {
        return reportRuntime(e, err);
    }
}

void helpError(std::ostream& out) {
    out << "usage: quorbar error CODE...\n\n"
           "Prints the toolkit's message for each error code, as BC_StrErr gives it.\n";
}

// Every argument is checked before anything is printed, so one bad argument prints no messages at
// all.
int runError(Args args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << "quorbar error: needs at least one CODE\n";
        return kExitUsage;
    }
    std::vector<std::int32_t> codes;
    for (auto a : args) {
        const auto code = quor::parseSymbology(a); // any decimal number parses here
        // Besides the parse, only digits and '-' are allowed, so a symbology name that
        // parseSymbology accepts (such as "code128") is refused here.
        if (!code || a.find_first_not_of("0123456789-") != std::string_view::npos) {
            err << "quorbar error: '" << a << "' is not a number\n";
            return kExitUsage;
        }
        codes.push_back(*code);
    }
    try {
        for (auto code : codes)
            out << code << ": " << api::errorText(code) << '\n';
        return kExitOk;
    } catch (const quor::RuntimeError& e) {
        return reportRuntime(e, err);
    }
}

void helpVersion(std::ostream& out) {
    out << "usage: quorbar version\n\n"
           "Prints the translation library's build number and the version (major.minor.revision)\n"
           "of the companion file zubo32.dll in the system directory ($QUOR_SYSTEM_DIR, else the\n"
           "folder fixed at build time); 0.0.0 when it is absent or has no version.\n";
}

// Prints the library build number and the three version parts. A RuntimeError from any of those
// calls becomes kExitRuntime.
int runVersion(Args args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "quorbar version: takes no arguments\n";
        return kExitUsage;
    }
    try {
        out << "Library build: " << api::BC_FontGetVer() << '\n'
            << "Companion:     " << api::TAVO_VersionMajor() << '.' << api::TAVO_VersionMinor() << '.'
            << api::TAVO_VersionRevision() << '\n';
        return kExitOk;
    } catch (const quor::RuntimeError& e) {
        return reportRuntime(e, err);
    }
}

} // namespace quorbar
