// The output side of `draw`: the engine is called twice, once to measure and once onto the surface
// of the format asked for; the finished bytes go to a file (replaced whole, or not at all) or to
// standard output.
#include "Output.h"

#include "quor/AtomicFile.h"
#include "quor/PeloDraw_API.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"
#include "quor/TAVO_API.h"
#include "quor/VectorSurfaces.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace quorbar {

namespace api = quor::pelodraw_api;
namespace gdi = quor::gdi;

namespace {

// This list appears in every message about an unknown or undetermined format.
constexpr std::string_view kFormatList = "png, bmp, emf, svg or pdf";

// A handle for the duration of one draw.
class Registered {
  public:
    // The surface is registered on construction and released on destruction, so the handle is
    // freed on every return and every exception. Copying is deleted so that release runs only
    // once.
    explicit Registered(std::shared_ptr<gdi::Surface> s) : handle_(gdi::registerSurface(std::move(s))) {}
    ~Registered() { gdi::releaseSurface(handle_); }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;
    std::int32_t handle() const { return handle_; }

  private:
    std::int32_t handle_;
};

// The surface stays registered only while the job is drawn. Callers keep their own pointer to read
// the result afterwards, as the bitmap, SVG and PDF cases do.
std::int32_t drawOn(DrawJob& job, std::shared_ptr<gdi::Surface> surface) {
    const Registered r(std::move(surface));
    return drawJob(job, r.handle());
}

// An EMF document's bytes: the metafile surface writes files only, so it writes one in a private
// folder that is removed again.
std::vector<std::uint8_t> emfBytes(DrawJob& job, float w, float h, std::int32_t& code) {
    // TMPDIR is used when it is set and not empty, otherwise /tmp. mkdtemp rewrites the X's in
    // place, so `name` then holds the new folder's path.
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/quorbar-XXXXXX";
    char* folder = name.data();
    if (!::mkdtemp(folder))
        throw quor::RuntimeError(quor::RuntimeErrorNumber::PathFileAccessError,
                                 std::string("temporary folder: ") + std::strerror(errno));
    const std::string file = std::string(folder) + "/symbol.emf";
    std::vector<std::uint8_t> bytes;
    try {
        // Multiplying mils by 2.54 gives hundredths of a millimetre: 1000 mils, one inch, becomes
        // 2540.
        const gdi::Rect frame{0, 0, static_cast<int>(std::lround(w * 2.54)),
                              static_cast<int>(std::lround(h * 2.54))};
        auto surface = gdi::MetafileSurface::create(file, job.dpi, job.dpi, frame, "quorbar draw");
        code = drawOn(job, surface);
        // The surface is closed before the file is read back. On an engine code no bytes are read,
        // and the caller reports the code.
        if (code == 0) {
            surface->close();
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
    } catch (...) {
        std::remove(file.c_str());
        ::rmdir(folder);
        throw;
    }
    std::remove(file.c_str());
    ::rmdir(folder);
    return bytes;
}

// Writes to the descriptor directly. It retries after EINTR and carries on after short writes, and
// a write of zero bytes is reported as EIO so the loop cannot spin.
bool writeStandardOutput(const std::vector<std::uint8_t>& bytes, std::ostream& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            err << "quorbar draw: standard output: " << std::strerror(n < 0 ? errno : EIO) << '\n';
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// The engine's parameter blocks hold C string pointers. They are pointed at this job's own strings
// just before each draw, because measureJob draws a copy whose strings live elsewhere.
std::int32_t drawJob(DrawJob& job, std::int32_t handle) {
    auto& p = job.params;
    p.value = job.value.c_str();
    p.caption = job.caption.c_str();
    p.fontFace = job.font.c_str();
    job.maxiCode.postalCode = job.postal.c_str();
    job.maxiCode.countryCode = job.country.c_str();
    job.maxiCode.classOfService = job.service.c_str();
    // PDF417, MaxiCode and Data Matrix have engine entries that take their extra parameter blocks;
    // every other symbology goes through BC_DrawBarCode.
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

// The job is taken by value, so the measuring draw leaves the caller's job untouched. The size is
// read from drawnWidth and drawnHeight in the copy's params after the draw.
std::int32_t measureJob(DrawJob job, float& widthMils, float& heightMils) {
    const auto code = drawOn(job, gdi::MemorySurface::create(job.dpi, job.dpi));
    widthMils = job.params.drawnWidth;
    heightMils = job.params.drawnHeight;
    return code;
}

int reportEngineCode(std::string_view command, std::int32_t code, std::ostream& err) {
    err << "quorbar " << command << ": " << code << ": " << quor::tavo_api::errorText(code) << '\n';
    return kExitFailed;
}

int reportRuntimeError(std::string_view command, const quor::RuntimeError& e, std::ostream& err) {
    err << "quorbar " << command << ": ";
    // A file or printer the user named: the reason is what matters.
    const bool fileError = e.number() == static_cast<int>(quor::RuntimeErrorNumber::PathFileAccessError);
    const bool userError = fileError ||
                           e.number() == static_cast<int>(quor::RuntimeErrorNumber::PrinterError) ||
                           e.number() == static_cast<int>(quor::RuntimeErrorNumber::PrinterInformation);
    if (userError && !e.detail().empty())
        err << e.detail() << " (run-time error " << e.number() << ": " << e.description() << ")\n";
    else {
        err << "run-time error " << e.number() << ": " << e.description();
        if (!e.detail().empty()) err << " (" << e.detail() << ")";
        err << '\n';
    }
    // A path or file access error exits 4, a printer error exits 1, and any other run-time error
    // exits 3. A user error with detail prints the detail first; without detail it falls back to
    // the generic form.
    return fileError ? kExitFile : userError ? kExitFailed : kExitRuntime;
}

// The checks run in order: an OUTPUT that looks like an option is refused, then --format decides
// when given, then "-" requires --format, and finally the format is taken from the path's name.
FormatChoice chooseFormat(std::optional<std::string_view> formatOption, std::string_view output) {
    // Only "-" itself means standard output. A name like "-o" is refused, so a mistyped option is
    // not written as a file.
    if (output.size() > 1 && output.front() == '-')
        return {std::nullopt, "OUTPUT '" + std::string(output) + "' looks like an option; write ./" +
                                  std::string(output) + " for a file of that name"};
    if (formatOption) {
        if (const auto f = gdi::parseFileFormat(*formatOption)) return {f, {}};
        return {std::nullopt, "unknown format '" + std::string(*formatOption) + "': --format takes " +
                                  std::string(kFormatList)};
    }
    if (output == "-")
        return {std::nullopt, "standard output needs --format (" + std::string(kFormatList) + ")"};
    if (const auto f = gdi::fileFormatOfPath(output)) return {f, {}};
    return {std::nullopt, "cannot tell the format of '" + std::string(output) +
                              "' from its name: give --format (" + std::string(kFormatList) + ")"};
}

// The order is fixed: open the target, measure, draw onto the surface of the chosen format, and
// only then write and commit the complete bytes.
int writeDrawing(DrawJob& job, gdi::FileFormat format, const std::string& output, std::ostream& out,
                 std::ostream& err) {
    try {
        // A target that cannot be written fails before any drawing.
        std::optional<quor::AtomicFile> file;
        // For "-" no file is made and `file` stays empty; file-> is reached below only when the
        // output is a path.
        if (output != "-") file.emplace(output);
        float w = 0, h = 0;
        // An engine code from the measuring draw is reported before any surface for the output
        // format is made.
        if (const auto code = measureJob(job, w, h); code != 0) return reportEngineCode("draw", code, err);
        std::vector<std::uint8_t> bytes;
        std::int32_t code = 0;
        std::string what;
        switch (format) {
        case gdi::FileFormat::Png:
        case gdi::FileFormat::Bmp: {
            // Pixels come from mils: 2000 mils at 300 dpi is 2000 * 300 / 1000 = 600 pixels,
            // rounded to the nearest whole pixel.
            const int width = static_cast<int>(std::lround(static_cast<double>(w) * job.dpi / 1000.0));
            const int height = static_cast<int>(std::lround(static_cast<double>(h) * job.dpi / 1000.0));
            auto surface = gdi::MemorySurface::create(job.dpi, job.dpi);
            const auto bitmap = surface->createAndSelectBitmap(width, height);
            // When the bitmap cannot be made, the command exits 1 and names the size it tried.
            if (!bitmap) {
                err << "quorbar draw: a " << width << " x " << height << " bitmap cannot be made\n";
                return kExitFailed;
            }
            code = drawOn(job, surface);
            if (code != 0) break;
            const auto& p = job.params;
            bytes = format == gdi::FileFormat::Png
                        ? gdi::encodePng(*bitmap, job.dpi, job.dpi)
                        : gdi::encodeBmp(*bitmap, {static_cast<gdi::Color>(p.barColor),
                                                   static_cast<gdi::Color>(p.backgroundColor),
                                                   static_cast<gdi::Color>(p.captionColor)});
            what = std::to_string(width) + " x " + std::to_string(height) + " pixels at " +
                   std::to_string(job.dpi) + " dpi";
            break;
        }
        case gdi::FileFormat::Emf:
            bytes = emfBytes(job, w, h, code);
            what = "enhanced metafile at " + std::to_string(job.dpi) + " dpi";
            break;
        case gdi::FileFormat::Svg: {
            // The SVG and PDF surfaces get the measured w and h. Their bytes are finished even
            // after an engine code, which is then reported below.
            auto surface = gdi::SvgSurface::create({}, job.dpi, job.dpi, w, h);
            code = drawOn(job, surface);
            bytes = surface->finish();
            what = "SVG";
            break;
        }
        case gdi::FileFormat::Pdf: {
            auto surface = gdi::PdfSurface::create({}, job.dpi, w, h);
            code = drawOn(job, surface);
            bytes = surface->finish();
            what = "PDF page";
            break;
        }
        }
        // An engine code from the second draw exits 1 before anything is written.
        if (code != 0) return reportEngineCode("draw", code, err);
        // A failure on standard output exits 4, the same as a file error.
        if (output == "-") return writeStandardOutput(bytes, err) ? kExitOk : kExitFile;
        file->write(bytes);
        file->commit();
        // The summary is printed only for a file, so standard output carries the document alone.
        out << output << ": " << what << ", " << job.params.drawnWidth << " x " << job.params.drawnHeight
            << " mils\n";
        return kExitOk;
    } catch (const quor::RuntimeError& e) {
        return reportRuntimeError("draw", e, err);
    }
}

} // namespace quorbar
