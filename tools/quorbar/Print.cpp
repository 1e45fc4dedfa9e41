// quorbar print: a symbol drawn by the engine onto a CUPS print job, at its physical size in the top
// left corner of the printable area.
#include "Commands.h"
#include "DrawJob.h"
#include "Options.h"

#include "quor/RuntimeError.h"
#include "quor/Surface.h"

#include <ostream>
#include <string>

namespace quorbar {

namespace gdi = quor::gdi;

// Writes the print command's own options, then the drawing options it shares with draw
// (helpDrawOptions), then the exit statuses.
void helpPrint(std::ostream& out) {
    out << "usage: quorbar print [OPTIONS] SYMBOLOGY VALUE\n\n"
           "Prints VALUE as a bar code on a CUPS printer, at its physical size (the bar width in mils\n"
           "and the bar height in inches as given), at the top left of the printable area.\n\n"
           "  --printer NAME       the CUPS queue (default: the default printer)\n"
           "  --dpi N              print resolution (default: the printer's own)\n"
           "  --title TEXT         the job's title (default: quorbar VALUE)\n";
    helpDrawOptions(out);
    out << "Exit status: 0 sent, 1 the engine refused the value or the printer failed (the reason is\n"
           "printed: no printer, unknown printer, job refused), 2 a usage error.\n";
}

// Runs in this order: option checks, reading the draw job, measuring, opening the printer,
// drawing, ending the document. Every usage problem returns kExitUsage before any printer is
// touched.
int runPrint(Args args, std::ostream& out, std::ostream& err) {
    Options opts(args, {QUORBAR_DRAW_FLAGS}, {QUORBAR_DRAW_VALUED, "printer", "title"});
    auto usage = [&](const std::string& why) {
        err << "quorbar print: " << why << " (see quorbar print --help)\n";
        return kExitUsage;
    };
    if (!opts.ok()) return usage(opts.error());
    if (opts.positional().size() != 2) return usage("needs SYMBOLOGY and VALUE");
    DrawJob job;
    // readDrawJob answers nullopt on success, else a reason; the reason is reported as a usage
    // error (exit 2).
    if (const auto why = readDrawJob(opts, opts.positional()[0], opts.positional()[1], job))
        return usage(*why);
    warnOfFontSubstitution("quorbar print", job, err);
    // Without --printer the name stays empty; the help text ties that case to the default printer.
    const std::string printer(opts.value("printer").value_or(""));
    try {
        // The value is checked before a job is opened, so a refused value prints no empty page.
        float w = 0, h = 0;
        if (const auto code = measureJob(job, w, h); code != 0) return reportEngineCode("print", code, err);
        const auto titleOption = opts.value("title");
        const std::string title = titleOption ? std::string(*titleOption) : "quorbar " + job.value;
        // The job's dpi (300 when --dpi is absent) is passed only when --dpi was given; otherwise
        // 0 goes in, which the help text describes as the printer's own resolution.
        auto surface = gdi::PrinterSurface::open(printer, opts.value("dpi") ? job.dpi : 0, title);
        // The resolution the surface actually got replaces the requested one, so the symbol is
        // drawn at that device's scale.
        job.dpi = surface->dpiX();
        // The engine draws through a handle, so the surface is registered for the duration of one
        // draw.
        const auto handle = gdi::registerSurface(surface);
        const auto code = drawJob(job, handle);
        // The handle is released before the draw's result is checked, so a failed draw does not
        // leave it registered.
        gdi::releaseSurface(handle);
        if (code != 0) return reportEngineCode("print", code, err);
        surface->endDocument();
        // drawnWidth and drawnHeight are the sizes the engine filled in while measuring and
        // drawing, in mils.
        out << "printed on " << surface->deviceName() << ": " << job.params.drawnWidth << " x "
            << job.params.drawnHeight << " mils at " << surface->dpiX() << " dpi\n";
        return kExitOk;
    } catch (const quor::RuntimeError& e) {
        return reportRuntimeError("print", e, err);
    }
}

} // namespace quorbar

// The entries the command line binds when it loads this module for 'quorbar print'.
extern "C" __attribute__((visibility("default"))) int
quorbar_print_run(const std::string_view* args, std::size_t count, std::ostream* out, std::ostream* err) {
    // Wraps the caller's array and count as Args; both streams are dereferenced without a check,
    // so the caller must pass valid ones.
    return quorbar::runPrint(quorbar::Args(args, count), *out, *err);
}

extern "C" __attribute__((visibility("default"))) void quorbar_print_help(std::ostream* out) {
    quorbar::helpPrint(*out);
}
