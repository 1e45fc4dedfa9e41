// Writing a drawn symbol in the format asked for, to a file or to standard output.
#pragma once

#include "DrawJob.h"

#include "quor/FileFormats.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace quorbar {

struct FormatChoice {
    std::optional<quor::gdi::FileFormat> format;
    std::string why; // when there is no format
};

// The format named by --format, else the one of OUTPUT's extension; never a guess: a name that is
// not a format, standard output ("-") or a file name without a known extension and no --format give
// the reason instead. An OUTPUT that looks like an option ("-x") is refused too.
FormatChoice chooseFormat(std::optional<std::string_view> formatOption, std::string_view output);

// Measures and draws `job` and writes it to `output` ("-": standard output) in `format`.
int writeDrawing(DrawJob& job, quor::gdi::FileFormat format, const std::string& output, std::ostream& out,
                 std::ostream& err);

} // namespace quorbar
