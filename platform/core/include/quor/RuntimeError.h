// The run-time error that toolkit code raises and its callers trap: a classic error number with its
// description, as callers of the controls and libraries expect to see them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace quor {

enum class RuntimeErrorNumber : int {
    Overflow = 6,
    TypeMismatch = 13,
    FileNotFound = 53,
    FileAlreadyExists = 58,
    PathFileAccessError = 75,
    InvalidPropertyValue = 380,
    DllFunctionNotFound = 453,
    PrinterError = 482,
    PrinterInformation = 484,
};

// The standard description of a classic run-time error number ("Overflow", "Type mismatch", ...);
// an empty view for a number outside the set above.
std::string_view runtimeErrorDescription(int number) noexcept;

class RuntimeError : public std::runtime_error {
  public:
    // An error with the standard description of its number.
    explicit RuntimeError(RuntimeErrorNumber number, std::string detail = {});
    // An error with a description of the raiser's own (controls raise library codes this way).
    RuntimeError(int number, std::string description, std::string detail = {});

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    // What went wrong underneath (the loader's message, a file name); not part of the description.
    const std::string& detail() const noexcept { return detail_; }

  private:
    int number_;
    std::string description_;
    std::string detail_;
};

} // namespace quor
