// What `draw` and `print` share: the drawing options, read into one job for the drawing engine, and
// the engine's entries called for the job's symbology.
#pragma once

#include "Commands.h"
#include "Options.h"

#include "pelo32.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quor {
class RuntimeError;
}

namespace quorbar {

// The options of every command that draws (their values are read by readDrawJob).
#define QUORBAR_DRAW_FLAGS "check", "bold", "italic", "underline", "strikeout", "pdf-truncate", "escapes"
#define QUORBAR_DRAW_VALUED                                                                                  \
    "dpi", "bar-width", "bar-height", "ratio", "rotation", "bar-color", "background", "caption-color",       \
        "caption", "align", "font", "font-size", "upc-percent", "upc-height", "pdf-rows", "pdf-cols",        \
        "pdf-level", "maxi-mode", "maxi-postal", "maxi-country", "maxi-service"

struct DrawJob {
    BC_DrawParams params{};
    BC_PDF417Params pdf417{0, 0, -1, 0, 0, 0};
    BC_MaxiCodeParams maxiCode{2, "", "840", "000", 0};
    BC_DataMatrixParams dataMatrix{0};
    std::string value, caption, font, postal, country, service;
    int dpi = 300;
};

// Fills `job` from the drawing options, the symbology's name and the value; the reason when the
// command line is wrong (a usage error).
std::optional<std::string> readDrawJob(Options& opts, std::string_view symbology, std::string_view value,
                                       DrawJob& job);

// Warns on `err` when the caption's font face is not installed and another is drawn in its place.
void warnOfFontSubstitution(std::string_view command, const DrawJob& job, std::ostream& err);

// Draws the job onto a surface through the engine entry of its symbology; 0 or the engine's code.
std::int32_t drawJob(DrawJob& job, std::int32_t handle);

// Draws once on a surface without a bitmap (nothing lands there) to learn the drawn size in mils.
std::int32_t measureJob(DrawJob job, float& widthMils, float& heightMils);

// The help lines of the drawing options.
void helpDrawOptions(std::ostream& out);

// Reports an engine code with the toolkit's message (exit 1), a run-time error (exit 3; a file or
// printer error exits 1).
int reportEngineCode(std::string_view command, std::int32_t code, std::ostream& err);
int reportRuntimeError(std::string_view command, const quor::RuntimeError& e, std::ostream& err);

} // namespace quorbar
