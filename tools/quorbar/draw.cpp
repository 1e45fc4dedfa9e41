// quorbar draw: the drawn road from the command line. The value is drawn by the drawing engine, bound
// by name ("PELO32.DLL") like every caller, onto a memory surface saved as PNG or onto a metafile
// surface written as EMF.
#include "Commands.h"
#include "Options.h"
#include "Text.h"

#include "quor/AtomicFile.h"
#include "quor/PeloDraw_API.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace quorbar {
namespace {

namespace api = quor::pelodraw_api;
namespace gdi = quor::gdi;

struct Alignment {
    std::string_view name;
    std::int32_t code;
};
constexpr Alignment kAlignments[] = {{"none", 0},        {"below-left", 1}, {"below-center", 2},
                                     {"below-right", 3}, {"above-left", 4}, {"above-center", 5},
                                     {"above-right", 6}};

std::optional<std::int32_t> parseAlignment(std::string_view text) {
    for (const auto& a : kAlignments)
        if (a.name == text) return a.code;
    return std::nullopt;
}

// "RRGGBB" (as web colours are written) to the toolkit's 0x00BBGGRR.
std::optional<std::int32_t> parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return std::nullopt;
    const auto rgb = std::stoul(std::string(text), nullptr, 16);
    return static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

bool endsWith(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char a = s[s.size() - tail.size() + i];
        if ((a | 0x20) != (tail[i] | 0x20)) return false;
    }
    return true;
}

// Integer options fill 32-bit fields of the engine's records, which checks what they mean; numbers are
// kept well inside what those float and integer fields hold (after scaling by up to a thousand).
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr double kNumberLimit = 1e6;

// Halves to even, as the controls round the ratio and the font size.
std::int32_t roundEven(double v) {
    return static_cast<std::int32_t>(std::nearbyint(v));
}

struct Job {
    BC_DrawParams params{};
    BC_PDF417Params pdf417{0, 0, -1, 0, 0, 0};
    BC_MaxiCodeParams maxiCode{2, "", "840", "000", 0};
    BC_DataMatrixParams dataMatrix{0};
    std::string value, caption, font, postal, country, service;
};

std::int32_t drawJob(Job& job, std::int32_t handle) {
    auto& p = job.params;
    p.value = job.value.c_str();
    p.caption = job.caption.c_str();
    p.fontFace = job.font.c_str();
    job.maxiCode.postalCode = job.postal.c_str();
    job.maxiCode.countryCode = job.country.c_str();
    job.maxiCode.classOfService = job.service.c_str();
    switch (p.symbology) {
    case PELO32_SYM_PDF417:
        return api::BC_DrawPDF417(handle, &p, &job.pdf417);
    case PELO32_SYM_MAXICODE:
        return api::BC_DrawMaxiCode(handle, &p, &job.maxiCode);
    case PELO32_SYM_DATAMATRIX:
        return api::BC_DrawDataMatrix(handle, &p, &job.dataMatrix);
    default:
        return api::BC_DrawBarCode(handle, &p);
    }
}

// Draws once on a surface without a bitmap (nothing lands there) to learn the drawn size.
std::int32_t measure(Job job, int dpi, float& widthMils, float& heightMils) {
    auto probe = gdi::MemorySurface::create(dpi, dpi);
    const auto handle = gdi::registerSurface(probe);
    const auto code = drawJob(job, handle);
    gdi::releaseSurface(handle);
    widthMils = job.params.drawnWidth;
    heightMils = job.params.drawnHeight;
    return code;
}

int reportCode(std::int32_t code, std::ostream& err) {
    err << "quorbar draw: " << code << ": " << quor::tavo_api::errorText(code) << '\n';
    return kExitFailed;
}

int writePng(Job& job, int dpi, const std::string& file, std::ostream& out, std::ostream& err) {
    quor::AtomicFile output(file); // a target that cannot be written fails before any drawing
    float w = 0, h = 0;
    if (const auto code = measure(job, dpi, w, h); code != 0) return reportCode(code, err);
    const int width = static_cast<int>(std::lround(static_cast<double>(w) * dpi / 1000.0));
    const int height = static_cast<int>(std::lround(static_cast<double>(h) * dpi / 1000.0));
    auto surface = gdi::MemorySurface::create(dpi, dpi);
    if (!surface->createAndSelectBitmap(width, height)) {
        err << "quorbar draw: a " << width << " x " << height << " bitmap cannot be made\n";
        return kExitFailed;
    }
    const auto handle = gdi::registerSurface(surface);
    const auto code = drawJob(job, handle);
    gdi::releaseSurface(handle);
    if (code != 0) return reportCode(code, err);
    QImage image = surface->bitmap()->toImage();
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // Encoded in memory first: the file is then written whole or not at all.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        err << "quorbar draw: the image cannot be encoded as PNG\n";
        return kExitFailed;
    }
    output.write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    output.commit();
    out << file << ": " << width << " x " << height << " pixels at " << dpi << " dpi, "
        << job.params.drawnWidth << " x " << job.params.drawnHeight << " mils\n";
    return kExitOk;
}

int writeEmf(Job& job, int dpi, const std::string& file, std::ostream& out, std::ostream& err) {
    float w = 0, h = 0;
    if (const auto code = measure(job, dpi, w, h); code != 0) return reportCode(code, err);
    // The frame in hundredths of a millimetre: the drawn size.
    const gdi::Rect frame{0, 0, static_cast<int>(std::lround(w * 2.54)),
                          static_cast<int>(std::lround(h * 2.54))};
    auto surface = gdi::MetafileSurface::create(file, dpi, dpi, frame, "quorbar draw");
    const auto handle = gdi::registerSurface(surface);
    const auto code = drawJob(job, handle);
    gdi::releaseSurface(handle);
    if (code != 0) return reportCode(code, err); // the surface goes without close(): no file is left
    surface->close();
    out << file << ": enhanced metafile, " << job.params.drawnWidth << " x " << job.params.drawnHeight
        << " mils at " << dpi << " dpi\n";
    return kExitOk;
}

} // namespace

void helpDraw(std::ostream& out) {
    out << "usage: quorbar draw [OPTIONS] SYMBOLOGY VALUE OUTPUT\n\n"
           "Draws VALUE as a bar code with the drawing engine and writes it to OUTPUT: a PNG image\n"
           "(OUTPUT ending in .png) or an enhanced metafile (.emf), or as --format says.\n\n"
           "  --dpi N              resolution, dots per inch (default 300)\n"
           "  --format png|emf     output format (default: from OUTPUT's extension)\n"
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
           "  --escapes            VALUE may hold \\xNN for any byte and \\\\ for a backslash\n\n"
           "Whole numbers must fit 32 bits and other numbers lie within -1000000 to 1000000 (else a\n"
           "usage error); what the engine refuses of them is an engine error.\n"
           "Symbologies: every name of 'quorbar translate --help', and pdf417, maxicode, datamatrix.\n"
           "On an engine error its code and the toolkit's message go to standard error (exit 1)\n"
           "and no file is written. OUTPUT is written whole or not at all: a file that cannot be\n"
           "written (no such folder, no space, read-only, not a regular file) is reported with the\n"
           "system's reason (exit 4) and an existing OUTPUT is left as it was.\n";
}

namespace {

// Every step below answers an empty string when it took its options, else why it could not.
using Why = std::string;

// The numeric options, read in one place (a malformed one leaves the options not ok).
struct Sizes {
    std::int64_t dpi, rotation, upcPercent;
    double barWidth, barHeight, ratio, fontSize;
    std::optional<double> upcHeight;
};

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
    p.checkDigit = check ? -1 : 0;
    p.ratio = roundEven(z.ratio * 10);
    p.rotation = static_cast<std::int32_t>(z.rotation / 90);
    if (quor::isUpcEanFamily(p.symbology)) {
        p.barWidth = static_cast<float>(z.upcPercent);
        p.upcAutoHeight = z.upcHeight ? 0.0f : 1.0f;
        p.barHeight = static_cast<float>(z.upcHeight.value_or(0.5) * 1000.0);
    } else {
        p.barWidth = static_cast<float>(z.barWidth);
        p.barHeight = static_cast<float>(z.barHeight * 1000.0);
        p.upcAutoHeight = 0.0f;
    }
}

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
Why takeCaption(Options& opts, double fontSize, Job& job) {
    auto& p = job.params;
    Why why;
    if (auto caption = opts.value("caption")) {
        const auto c = toSingleByte(*caption, opts.flag("escapes"), why);
        if (!c) return why;
        job.caption = *c;
    } else {
        job.caption = job.value;
    }
    if (auto align = opts.value("align")) {
        const auto a = parseAlignment(*align);
        if (!a)
            return "--align takes none, below-left, below-center, below-right, above-left, "
                   "above-center or above-right";
        p.alignment = *a;
    }
    job.font = std::string(opts.value("font").value_or("QUOR OCR B"));
    p.fontSize = roundEven(fontSize);
    p.fontStyle = (opts.flag("bold") ? PELO32_STYLE_BOLD : 0) |
                  (opts.flag("italic") ? PELO32_STYLE_ITALIC : 0) |
                  (opts.flag("underline") ? PELO32_STYLE_UNDERLINE : 0) |
                  (opts.flag("strikeout") ? PELO32_STYLE_STRIKEOUT : 0);
    return {};
}

// The two-dimensional symbologies' own options.
void takeTwoDimensional(Options& opts, Job& job) {
    job.pdf417.rows = static_cast<std::int32_t>(opts.integer("pdf-rows", kInt32Min, kInt32Max).value_or(0));
    job.pdf417.columns =
        static_cast<std::int32_t>(opts.integer("pdf-cols", kInt32Min, kInt32Max).value_or(0));
    job.pdf417.errorLevel =
        static_cast<std::int32_t>(opts.integer("pdf-level", kInt32Min, kInt32Max).value_or(-1));
    job.pdf417.truncate = opts.flag("pdf-truncate") ? -1 : 0;
    job.maxiCode.mode =
        static_cast<std::int32_t>(opts.integer("maxi-mode", kInt32Min, kInt32Max).value_or(2));
    job.postal = std::string(opts.value("maxi-postal").value_or(""));
    job.country = std::string(opts.value("maxi-country").value_or("840"));
    job.service = std::string(opts.value("maxi-service").value_or("000"));
}

int writeJob(Job& job, int dpi, const std::string& format, const std::string& file, std::ostream& out,
             std::ostream& err) {
    try {
        return format == "png" ? writePng(job, dpi, file, out, err) : writeEmf(job, dpi, file, out, err);
    } catch (const quor::FileError& e) {
        err << "quorbar draw: cannot write " << e.detail() << '\n';
        return kExitFile;
    } catch (const quor::RuntimeError& e) {
        err << "quorbar draw: run-time error " << e.number() << ": " << e.description();
        if (!e.detail().empty()) err << " (" << e.detail() << ")";
        err << '\n';
        return kExitRuntime;
    }
}

} // namespace

int runDraw(Args args, std::ostream& out, std::ostream& err) {
    Options opts(args, {"check", "bold", "italic", "underline", "strikeout", "pdf-truncate", "escapes"},
                 {"dpi",       "format",      "bar-width",     "bar-height",  "ratio",    "rotation",
                  "bar-color", "background",  "caption-color", "caption",     "align",    "font",
                  "font-size", "upc-percent", "upc-height",    "pdf-rows",    "pdf-cols", "pdf-level",
                  "maxi-mode", "maxi-postal", "maxi-country",  "maxi-service"});
    auto usage = [&](const std::string& why) {
        err << "quorbar draw: " << why << " (see quorbar draw --help)\n";
        return kExitUsage;
    };
    if (!opts.ok()) return usage(opts.error());
    if (opts.positional().size() != 3) return usage("needs SYMBOLOGY, VALUE and OUTPUT");
    const auto symbology = quor::parseSymbology(opts.positional()[0]);
    if (!symbology) return usage("unknown symbology '" + std::string(opts.positional()[0]) + "'");
    std::string why;
    const auto value = toSingleByte(opts.positional()[1], opts.flag("escapes"), why);
    if (!value) return usage(why);
    const std::string file(opts.positional()[2]);
    const std::string format(opts.value("format").value_or(endsWith(file, ".emf") ? "emf" : "png"));
    if (format != "png" && format != "emf") return usage("--format takes png or emf");

    Job job;
    job.value = *value;
    auto& p = job.params;
    p = api::defaultParams();
    p.symbology = *symbology;
    const Sizes sizes = readSizes(opts);
    if (!opts.ok()) return usage(opts.error());
    if (sizes.dpi < 1 || sizes.dpi > 10000) return usage("--dpi takes 1 to 10000");
    if (sizes.rotation % 90 != 0 || sizes.rotation < 0 || sizes.rotation > 270)
        return usage("--rotation takes 0, 90, 180 or 270");
    applySizes(sizes, opts.flag("check"), p);
    if (why = takeColors(opts, p); !why.empty()) return usage(why);
    if (why = takeCaption(opts, sizes.fontSize, job); !why.empty()) return usage(why);
    takeTwoDimensional(opts, job);
    if (!opts.ok()) return usage(opts.error());
    return writeJob(job, static_cast<int>(sizes.dpi), format, file, out, err);
}

} // namespace quorbar
