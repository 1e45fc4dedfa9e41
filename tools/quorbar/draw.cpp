// quorbar draw: the drawn road from the command line. The value is drawn by the drawing engine, bound
// by name ("PELO32.DLL") like every caller, and written in one of the file formats (Output.cpp).
#include "Commands.h"
#include "DrawJob.h"
#include "Options.h"
#include "Output.h"
#include "Text.h"

#include "quor/FontLookup.h"
#include "quor/PeloDraw_API.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace quorbar {
namespace {

namespace api = quor::pelodraw_api;
namespace gdi = quor::gdi;

// Pairs an --align name with the engine's alignment code, 0 to 6.
struct Alignment {
    std::string_view name;
    std::int32_t code;
};
constexpr Alignment kAlignments[] = {{"none", 0},        {"below-left", 1}, {"below-center", 2},
                                     {"below-right", 3}, {"above-left", 4}, {"above-center", 5},
                                     {"above-right", 6}};

// A linear, case-sensitive exact match; "Below-Left" is refused.
std::optional<std::int32_t> parseAlignment(std::string_view text) {
    for (const auto& a : kAlignments)
        if (a.name == text) return a.code;
    return std::nullopt;
}

// "RRGGBB" (as web colours are written) to the toolkit's 0x00BBGGRR.
std::optional<std::int32_t> parseColor(std::string_view text) {
    // One leading '#' is allowed, so "#FF8000" and "FF8000" are the same.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Exactly six hex digits, so stoul cannot throw and the value fits in 24 bits.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    const auto rgb = std::stoul(std::string(text), nullptr, 16);
    // Swaps the red and blue bytes: "FF8000" is 0xFF8000, which gives 0xFF | 0x8000 | 0 =
    // 0x0080FF.
    return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// Integer options fill 32-bit fields of the engine's records, which checks what they mean; numbers are
// kept well inside what those float and integer fields hold (after scaling by up to a thousand).
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
// Bounds the floating options, so bar height times 1000 stays within 1e9.
constexpr double kNumberLimit = 1e6;

// Halves to even, as the controls round the ratio and the font size.
std::int32_t roundEven(double v) {
    // nearbyint follows the current rounding mode, which is round-half-to-even by default: 2.5
    // becomes 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace

// Shared by the draw and print help texts, which both read these options through readDrawJob.
void helpDrawOptions(std::ostream& out) {
    out << "  --dpi N              resolution, dots per inch (default 300)\n"
           "  --check              add the symbology's optional check character\n"
           "  --bar-width MILS     narrow bar or module width (default 22)\n"
           "  --bar-height INCHES  bar height (default 0.5); PDF417: height of all rows together\n"
           "  --ratio R            wide-to-narrow ratio 2.0 to 3.0 (default 2.5)\n"
           "  --rotation DEG       0, 90, 180 or 270, counter-clockwise (default 0)\n"
           "  --bar-color RRGGBB   bar colour (default 000000)\n"
           "  --background RRGGBB  background colour (default FFFFFF)\n"
           "  --caption-color RRGGBB\n"
           "  --caption TEXT       caption text (default: the value)\n"
           "  --align A            none, below-left, below-center (default), below-right,\n"
           "                       above-left, above-center or above-right\n"
           "  --font FACE          caption font family (default \"QUOR OCR B\")\n"
           "  --font-size PT       caption size in points (default 12)\n"
           "  --bold --italic --underline --strikeout\n"
           "  --upc-percent P      UPC/EAN size in percent of nominal, 80 to 200 (default 100)\n"
           "  --upc-height INCHES  UPC/EAN bar height instead of the nominal one\n"
           "  --pdf-rows N         PDF417 rows 3 to 90 (default automatic)\n"
           "  --pdf-cols N         PDF417 data columns 1 to 30 (default automatic)\n"
           "  --pdf-level N        PDF417 error-correction level 0 to 8 (default automatic)\n"
           "  --pdf-truncate       truncated PDF417\n"
           "  --maxi-mode N        MaxiCode mode 2 to 6 (default 2)\n"
           "  --maxi-postal TEXT   MaxiCode postal code (modes 2 and 3)\n"
           "  --maxi-country NNN   MaxiCode country code (default 840)\n"
           "  --maxi-service NNN   MaxiCode class of service (default 000)\n"
           "  --escapes            VALUE may hold \\xNN for any byte and \\\\ for a backslash\n"
           "\n"
           "Whole numbers must fit 32 bits and other numbers lie within -1000000 to 1000000 (else a\n"
           "usage error); what the engine refuses of them is an engine error.\n"
           "Symbologies: the names 'quorbar list' prints (code128, ean13, pdf417, ...).\n";
}

// Writes the draw-only usage and batch syntax, then the shared drawing options, then the exit
// statuses.
void helpDraw(std::ostream& out) {
    out << "usage: quorbar draw [OPTIONS] SYMBOLOGY VALUE OUTPUT\n"
           "       quorbar draw [OPTIONS] --batch FILE\n\n"
           "Draws VALUE as a bar code with the drawing engine and writes it to OUTPUT (- for standard\n"
           "output) as PNG, BMP (1-bit black and white, or 4-bit in the symbol's colours), EMF, SVG or\n"
           "PDF (vector, at the symbol's physical size). The format is --format's, else OUTPUT's\n"
           "extension; a format that is neither given nor known is refused (exit 2) and no file is\n"
           "written. Files are replaced whole or not at all.\n\n"
           "  --format F           png, bmp, emf, svg or pdf\n"
           "  --batch FILE         draw one symbol per line of FILE (- for standard input):\n"
           "                       SYMBOLOGY VALUE OUTPUT [OPTIONS], fields separated by blanks,\n"
           "                       \"...\" or '...' around a field with blanks; the options given\n"
           "                       before apply to every line; blank lines and # comments skipped.\n"
           "                       A bad line is reported with its number, the others are drawn;\n"
           "                       the exit status is 0 only when every line was drawn.\n";
    helpDrawOptions(out);
    out << "On an engine error its code and the toolkit's message go to standard error (exit 1)\n"
           "and no file is written; a file that cannot be written (no such folder, no space, read-only,\n"
           "not a regular file) is named with the system's reason (exit 4) and an existing OUTPUT is\n"
           "left as it was.\n";
}

namespace {

// Every step below answers an empty string when it took its options, else why it could not.
using Why = std::string;

// The numeric options, read in one place (a malformed one leaves the options not ok).
struct Sizes {
    // Kept as 64-bit or double so readDrawJob can check ranges before narrowing to the engine's
    // 32-bit fields.
    std::int64_t dpi, rotation, upcPercent;
    double barWidth, barHeight, ratio, fontSize;
    std::optional<double> upcHeight;
};

// Each getter takes its own bounds and answers empty when the option is absent. A malformed or
// out-of-range value leaves opts not ok, which the caller checks after this returns; the value_or
// defaults only cover absence.
Sizes readSizes(Options& opts) {
    Sizes z{};
    z.dpi = opts.integer("dpi", 1, 10000).value_or(300);
    z.barWidth = opts.number("bar-width", -kNumberLimit, kNumberLimit).value_or(22.0);
    z.barHeight = opts.number("bar-height", -kNumberLimit, kNumberLimit).value_or(0.5);
    z.ratio = opts.number("ratio", -kNumberLimit, kNumberLimit).value_or(2.5);
    z.rotation = opts.integer("rotation", 0, 270).value_or(0);
    z.fontSize = opts.number("font-size", -kNumberLimit, kNumberLimit).value_or(12.0);
    z.upcPercent = opts.integer("upc-percent", kInt32Min, kInt32Max).value_or(100);
    z.upcHeight = opts.number("upc-height", -kNumberLimit, kNumberLimit);
    return z;
}

// Bar sizes: UPC/EAN symbols are sized in percent of nominal, the others by narrow bar and height.
void applySizes(const Sizes& z, bool check, BC_DrawParams& p) {
    // The flag is stored as -1 when asked for and 0 otherwise; the PDF417 truncate flag uses the
    // same pair.
    p.checkDigit = check ? -1 : 0;
    // The ratio goes in tenths: 2.5 gives 25, and 2.25 gives 22.5, which rounds to 22.
    p.ratio = roundEven(z.ratio * 10);
    // Degrees become quarter turns: 270 gives 3. readDrawJob has already refused anything that is
    // not a multiple of 90.
    p.rotation = static_cast<std::int32_t>(z.rotation / 90);
    // For UPC/EAN, barWidth carries the percent of nominal (100 by default). Automatic height is
    // on (1) unless --upc-height is given, and barHeight is in thousandths of an inch: 0.75 gives
    // 750.
    if (quor::isUpcEanFamily(p.symbology)) {
        p.barWidth = static_cast<float>(z.upcPercent);
        p.upcAutoHeight = z.upcHeight ? 0.0f : 1.0f;
        p.barHeight = static_cast<float>(z.upcHeight.value_or(0.5) * 1000.0);
    } else {
        p.barWidth = static_cast<float>(z.barWidth);
        // Inches become thousandths: the default 0.5 gives 500.
        p.barHeight = static_cast<float>(z.barHeight * 1000.0);
        p.upcAutoHeight = 0.0f;
    }
}

// Each given colour overwrites its field; absent ones keep defaultParams' values. The first bad
// colour stops the loop, with the earlier fields already written.
Why takeColors(Options& opts, BC_DrawParams& p) {
    for (auto [name, field] :
         {std::pair{"bar-color", &p.barColor}, std::pair{"background", &p.backgroundColor},
          std::pair{"caption-color", &p.captionColor}}) {
        if (auto text = opts.value(name)) {
            const auto c = parseColor(*text);
            if (!c) return std::string("--") + name + " takes RRGGBB in hexadecimal";
            *field = *c;
        }
    }
    return {};
}

// The caption's text (the value unless given), placement and font.
Why takeCaption(Options& opts, double fontSize, DrawJob& job) {
    // Fills job.caption, and alignment, font size and style in params; an absent --align keeps the
    // default alignment.
    auto& p = job.params;
    Why why;
    if (auto caption = opts.value("caption")) {
        // The caption uses the same --escapes setting as VALUE. Symbology 0 in withoutNul refuses
        // any NUL, even where the value itself could carry one.
        const auto c = toSingleByte(*caption, opts.flag("escapes"), why);
        if (!c) return why;
        const auto carried = withoutNul(*c, 0, "--caption", why);
        if (!carried) return why;
        job.caption = *carried;
    } else {
        // Without --caption, the caption is the already converted value, after any NUL
        // replacement.
        job.caption = job.value;
    }
    if (auto align = opts.value("align")) {
        const auto a = parseAlignment(*align);
        if (!a)
            return "--align takes none, below-left, below-center, below-right, above-left, "
                   "above-center or above-right";
        p.alignment = *a;
    }
    // Used only when --font is absent; warnOfFontSubstitution checks this name.
    job.font = std::string(opts.value("font").value_or("QUOR OCR B"));
    // The point size is rounded to a whole number, half to even: 12.5 gives 12.
    p.fontSize = roundEven(fontSize);
    // The style flags are OR'd together, so any combination of the four can be given.
    p.fontStyle = (opts.flag("bold") ? PELO32_STYLE_BOLD : 0) |
                  (opts.flag("italic") ? PELO32_STYLE_ITALIC : 0) |
                  (opts.flag("underline") ? PELO32_STYLE_UNDERLINE : 0) |
                  (opts.flag("strikeout") ? PELO32_STYLE_STRIKEOUT : 0);
    return {};
}

// The two-dimensional symbologies' own options.
void takeTwoDimensional(Options& opts, DrawJob& job) {
    // Any 32-bit value is taken here and the engine judges its meaning. The defaults are 0 rows
    // and 0 columns (automatic, per the help) and error level -1; parse failures surface through
    // opts.ok() in readDrawJob.
    job.pdf417.rows = static_cast<std::int32_t>(opts.integer("pdf-rows", kInt32Min, kInt32Max).value_or(0));
    job.pdf417.columns =
        static_cast<std::int32_t>(opts.integer("pdf-cols", kInt32Min, kInt32Max).value_or(0));
    job.pdf417.errorLevel =
        static_cast<std::int32_t>(opts.integer("pdf-level", kInt32Min, kInt32Max).value_or(-1));
    job.pdf417.truncate = opts.flag("pdf-truncate") ? -1 : 0;
    job.maxiCode.mode =
        static_cast<std::int32_t>(opts.integer("maxi-mode", kInt32Min, kInt32Max).value_or(2));
    // The postal, country and service codes stay as text; absent ones take "", "840" and "000".
    job.postal = std::string(opts.value("maxi-postal").value_or(""));
    job.country = std::string(opts.value("maxi-country").value_or("840"));
    job.service = std::string(opts.value("maxi-service").value_or("000"));
}

} // namespace

void warnOfFontSubstitution(std::string_view command, const DrawJob& job, std::ostream& err) {
    // Alignment 0 ("none") draws no caption, so the caption font is never used and no warning is
    // given.
    if (job.params.alignment == 0) return; // no caption
    if (const auto warning = quor::fonts::substitutionWarning(command, job.font)) err << *warning << '\n';
}

// The steps run in this order: symbology, value bytes, engine defaults, sizes, range checks,
// colours, caption, two-dimensional options. It answers nullopt with `job` filled, or the first
// reason; `job` may be partly filled on failure.
std::optional<std::string> readDrawJob(Options& opts, std::string_view symbologyName,
                                       std::string_view valueText, DrawJob& job) {
    const auto symbology = quor::parseSymbology(symbologyName);
    if (!symbology) return "unknown symbology '" + std::string(symbologyName) + "' (see quorbar list)";
    std::string why;
    const auto bytes = toSingleByte(valueText, opts.flag("escapes"), why);
    if (!bytes) return why;
    const auto value = withoutNul(*bytes, *symbology, "VALUE", why);
    if (!value) return why;
    // The value is stored before takeCaption, which copies it when no --caption is given.
    job.value = *value;
    auto& p = job.params;
    // The defaults must come first: every later step overwrites only the fields its options set.
    p = api::defaultParams();
    p.symbology = *symbology;
    const Sizes sizes = readSizes(opts);
    // A malformed or out-of-range number from readSizes is reported here, before the range
    // messages below.
    if (!opts.ok()) return opts.error();
    if (sizes.dpi < 1 || sizes.dpi > 10000) return std::string("--dpi takes 1 to 10000");
    // Catches values that fall within 0 to 270 but are not quarter turns, such as 45.
    if (sizes.rotation % 90 != 0 || sizes.rotation < 0 || sizes.rotation > 270)
        return std::string("--rotation takes 0, 90, 180 or 270");
    applySizes(sizes, opts.flag("check"), p);
    if (why = takeColors(opts, p); !why.empty()) return why;
    if (why = takeCaption(opts, sizes.fontSize, job); !why.empty()) return why;
    takeTwoDimensional(opts, job);
    // Picks up integer parse failures from takeTwoDimensional.
    if (!opts.ok()) return opts.error();
    // Narrowing is exact because dpi was checked to lie between 1 and 10000.
    job.dpi = static_cast<int>(sizes.dpi);
    return std::nullopt;
}

namespace {

// One symbol: the whole command line of a single drawing.
int drawOnce(Args args, std::ostream& out, std::ostream& err) {
    // The format is chosen before the job is read, so a bad OUTPUT or --format is refused without
    // looking at the drawing options.
    Options opts(args, {QUORBAR_DRAW_FLAGS}, {QUORBAR_DRAW_VALUED, "format"});
    auto usage = [&](const std::string& why) {
        err << "quorbar draw: " << why << " (see quorbar draw --help)\n";
        return kExitUsage;
    };
    if (!opts.ok()) return usage(opts.error());
    if (opts.positional().size() != 3) return usage("needs SYMBOLOGY, VALUE and OUTPUT");
    // OUTPUT is the third positional; "-" means standard output for chooseFormat and writeDrawing.
    const std::string file(opts.positional()[2]);
    const auto format = chooseFormat(opts.value("format"), file);
    if (!format.format) return usage(format.why);
    DrawJob job;
    if (const auto why = readDrawJob(opts, opts.positional()[0], opts.positional()[1], job))
        return usage(*why);
    warnOfFontSubstitution("quorbar draw", job, err);
    return writeDrawing(job, *format.format, file, out, err);
}

// A batch line split into fields: blanks separate them; "..." (with \" and \\ inside) or '...'
// keeps blanks in one. Empty when a quote is left open.
std::optional<std::vector<std::string>> splitLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // Trailing blanks end the scan, and a blank line gives an empty vector.
        if (i >= line.size()) return fields;
        std::string field;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            const char c = line[i++];
            if (c == '"' || c == '\'') {
                bool closed = false;
                while (i < line.size()) {
                    const char d = line[i++];
                    if (d == c) {
                        closed = true;
                        break;
                    }
                    if (c == '"' && d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                        field.push_back(line[i++]);
                    else
                        field.push_back(d);
                }
                // One unclosed quote fails the whole line, even if fields before it were complete.
                if (!closed) return std::nullopt;
            } else {
                field.push_back(c);
            }
        }
        fields.push_back(std::move(field));
    }
}

// Every line of `in` drawn as one symbol: "SYMBOLOGY VALUE OUTPUT [OPTIONS]", after the options of the
// command line (a line's own options win). Blank lines and lines starting with # are skipped. A bad
// line is reported with its number and the others are still drawn.
int drawBatch(std::istream& in, Args common, std::ostream& out, std::ostream& err) {
    std::string line;
    int lineNumber = 0, drawn = 0, failed = 0;
    // Collects drawOnce's messages for one line so they can be given the line number; str({})
    // empties it before each line.
    std::ostringstream lineErr;
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto first = line.find_first_not_of(" \t\r");
        // Lines of only blanks, or whose first non-blank is '#', are skipped but still counted for
        // numbering.
        if (first == std::string::npos || line[first] == '#') continue;
        const auto fields = splitLine(line);
        int rc = kExitUsage;
        lineErr.str({});
        if (!fields) {
            lineErr << "quorbar draw: a quote is not closed\n";
        } else {
            // The command line's options come first, then the line's fields. The views point into
            // `common` and `*fields`, which both outlive the drawOnce call.
            std::vector<std::string_view> args(common.begin(), common.end());
            args.insert(args.end(), fields->begin(), fields->end());
            rc = drawOnce(Args(args.data(), args.size()), out, lineErr);
        }
        // A line that succeeds skips the copy below, so anything it wrote to lineErr (such as a
        // font warning) is not shown.
        if (rc == kExitOk) {
            ++drawn;
            continue;
        }
        ++failed;
        // The command's own message, told apart by the line it came from.
        std::istringstream messages(lineErr.str());
        for (std::string m; std::getline(messages, m);) {
            if (m.starts_with("quorbar draw: ")) m.erase(0, 14);
            err << "quorbar draw: line " << lineNumber << ": " << m << '\n';
        }
    }
    // bad() tells a read error apart from the end of input; in that case no summary is printed.
    if (in.bad()) {
        err << "quorbar draw: the batch could not be read after line " << lineNumber << '\n';
        return kExitFailed;
    }
    err << "quorbar draw: " << drawn << " drawn, " << failed << " failed\n";
    return failed == 0 ? kExitOk : kExitFailed;
}

} // namespace

// Removes --batch and its value from the arguments and keeps the rest as the options shared by
// every batch line.
int runDraw(Args args, std::ostream& out, std::ostream& err) {
    // --batch FILE (or -): the other options of the command line apply to every line.
    std::vector<std::string_view> common;
    std::optional<std::string_view> batch;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--" stops the scan: it and everything after it are kept as they are, so a "--batch"
        // after it stays an ordinary argument.
        if (args[i] == "--") {
            common.insert(common.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        if (args[i] == "--batch") {
            if (i + 1 >= args.size()) {
                err << "quorbar draw: option --batch needs a value (see quorbar draw --help)\n";
                return kExitUsage;
            }
            // --batch takes the next argument even if it begins with "--".
            batch = args[++i];
        } else if (args[i].starts_with("--batch=")) {
            batch = args[i].substr(8);
        } else {
            common.push_back(args[i]);
        }
    }
    // Without --batch, the untouched arguments go to a single drawing and `common` is not used.
    if (!batch) return drawOnce(args, out, err);
    if (*batch == "-") return drawBatch(std::cin, Args(common.data(), common.size()), out, err);
    std::ifstream file{std::string(*batch)};
    // A batch file that cannot be opened gives kExitFailed, not the file exit status the help text
    // gives for an unwritable OUTPUT.
    if (!file) {
        err << "quorbar draw: cannot read " << *batch << '\n';
        return kExitFailed;
    }
    return drawBatch(file, Args(common.data(), common.size()), out, err);
}

} // namespace quorbar

// The entries the command line binds when it loads this module for 'quorbar draw'.
extern "C" __attribute__((visibility("default"))) int
quorbar_draw_run(const std::string_view* args, std::size_t count, std::ostream* out, std::ostream* err) {
    // Wraps the caller's array and count as Args for runDraw; both streams are dereferenced
    // without a check, so the caller must pass valid ones.
    return quorbar::runDraw(quorbar::Args(args, count), *out, *err);
}

extern "C" __attribute__((visibility("default"))) void quorbar_draw_help(std::ostream* out) {
    quorbar::helpDraw(*out);
}
