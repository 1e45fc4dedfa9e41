// A small command-line parser shared by the subcommands: "--name value", "--name=value", flags,
// and positional arguments; "--" ends the options.
#pragma once

#include "Commands.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorbar {

class Options {
  public:
    // `flags` take no value, `valued` take one. Anything else starting with "--" is an error.
    Options(Args args, std::initializer_list<std::string_view> flags,
            std::initializer_list<std::string_view> valued);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    bool flag(std::string_view name) const;
    std::optional<std::string_view> value(std::string_view name) const;
    const std::vector<std::string_view>& positional() const { return positional_; }

    // The value of a numeric option within [min, max]; nullopt when absent. A malformed value, one
    // out of the range (overflow included) and, for numbers, nan and infinities set error() and give
    // nullopt.
    std::optional<std::int64_t> integer(std::string_view name, std::int64_t min, std::int64_t max);
    std::optional<double> number(std::string_view name, double min, double max);

  private:
    std::vector<std::string_view> flagsSeen_;
    std::map<std::string, std::string_view, std::less<>> values_;
    std::vector<std::string_view> positional_;
    std::string error_;
};

} // namespace quorbar
