// Whether a font family is installed, as fontconfig (and through it Qt, GTK and LibreOffice) sees it.
// Text stacks never fail on a family they do not have: they quietly substitute another one, which for
// a bar code face draws letters instead of bars and for a caption face a different typeface. The
// toolkit's programs ask here first and say so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quor::fonts {

// The family fontconfig uses for a request of `family` when that is another family (empty when it
// finds no font at all); nullopt when `family` itself is installed.
std::optional<std::string> substitutedFamily(std::string_view family);

// The warning line a program prints on standard error when `family` is substituted, e.g.
//   quorbar: warning: font "QUOR 39 M" is not installed; fontconfig substitutes "DejaVu Sans"
// nullopt when the family is installed.
std::optional<std::string> substitutionWarning(std::string_view program, std::string_view family);

} // namespace quor::fonts
