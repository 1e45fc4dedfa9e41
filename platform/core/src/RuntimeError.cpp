/*
 * Gives each classic error number its standard text and builds the what() string from number,
 * description and detail; the enum constructor looks the text up and delegates to the explicit
 * one.
 */
#include "quor/RuntimeError.h"

#include <array>
#include <utility>

namespace quor {
namespace {

struct NumberedText {
    int number;
    std::string_view text;
};

constexpr std::array kDescriptions{
    NumberedText{6, "Overflow"},
    NumberedText{13, "Type mismatch"},
    NumberedText{53, "File not found"},
    NumberedText{58, "File already exists"},
    NumberedText{75, "Path/File access error"},
    NumberedText{380, "Invalid property value"},
    NumberedText{453, "Specified DLL function not found"},
    NumberedText{482, "Printer error"},
    NumberedText{484, "Problem getting printer information"},
};

// For example, 53 with detail "a.txt" gives "Run-time error 53: File not found (a.txt)"; an empty
// detail adds no parentheses.
std::string composeWhat(int number, const std::string& description, const std::string& detail) {
    std::string what = "Run-time error " + std::to_string(number) + ": " + description;
    if (!detail.empty()) what += " (" + detail + ")";
    return what;
}

} // namespace

// A linear search of the nine entries; a number not listed gives an empty view, and an error built
// from it has an empty description.
std::string_view runtimeErrorDescription(int number) noexcept {
    for (const auto& entry : kDescriptions)
        if (entry.number == number) return entry.text;
    return {};
}

RuntimeError::RuntimeError(RuntimeErrorNumber number, std::string detail)
    : RuntimeError(static_cast<int>(number), std::string(runtimeErrorDescription(static_cast<int>(number))),
                   std::move(detail)) {}

// The base is built before the members, so composeWhat reads description and detail before they
// are moved away.
RuntimeError::RuntimeError(int number, std::string description, std::string detail)
    : std::runtime_error(composeWhat(number, description, detail)), number_(number),
      description_(std::move(description)), detail_(std::move(detail)) {}

} // namespace quor
