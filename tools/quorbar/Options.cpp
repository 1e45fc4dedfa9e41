/*
 * Parses a subcommand's arguments once, in the constructor, and answers lookups afterwards.
 * Parsing stops at the first unknown option, or at a valued option that has no value, and records
 * error_. integer and number convert a stored value only when asked, and keep only the first
 * error, so a caller can read several options and still report one message.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace quorbar {

// Options, values and positionals are kept as string_views into `args`, so the caller's strings
// must outlive this object.
Options::Options(Args args, std::initializer_list<std::string_view> flags,
                 std::initializer_list<std::string_view> valued) {
    auto known = [](std::initializer_list<std::string_view> list, std::string_view name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        // Words without a leading "--" are positional, including "-" and "-x". The first bare "--"
        // ends the options, and any later "--" is kept as positional.
        if (optionsEnded || !a.starts_with("--") || a.size() == 2) {
            if (a == "--" && !optionsEnded) {
                optionsEnded = true;
                continue;
            }
            positional_.push_back(a);
            continue;
        }
        std::string_view name = a.substr(2);
        std::optional<std::string_view> inlineValue;
        // The split is at the first '=', so "--caption=a=b" gives the value "a=b".
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // A flag written with "=value" is not taken as a flag. Unless the same name is also
        // valued, it is reported as unknown.
        if (known(flags, name) && !inlineValue) {
            flagsSeen_.push_back(name);
        } else if (known(valued, name)) {
            if (inlineValue) {
                // A repeated valued option keeps its last value.
                values_[std::string(name)] = *inlineValue;
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with "--".
                values_[std::string(name)] = args[++i];
            } else {
                error_ = "option --" + std::string(name) + " needs a value";
                return;
            }
        } else {
            error_ = "unknown option --" + std::string(name);
            return;
        }
    }
}

bool Options::flag(std::string_view name) const {
    return std::find(flagsSeen_.begin(), flagsSeen_.end(), name) != flagsSeen_.end();
}

std::optional<std::string_view> Options::value(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::int64_t> Options::integer(std::string_view name, std::int64_t min, std::int64_t max) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec == std::errc{} && end == text->data() + text->size() && v >= min && v <= max) return v;
    // Overflow counts as out of range, not malformed: from_chars reports result_out_of_range and
    // consumes all the digits. A leading '+' is rejected by from_chars as malformed.
    const bool malformed = ec == std::errc::invalid_argument || end != text->data() + text->size();
    if (error_.empty())
        error_ = "option --" + std::string(name) + " takes a whole number from " + std::to_string(min) +
                 " to " + std::to_string(max) + (malformed ? ", not '" : ": '") + std::string(*text) + "'" +
                 (malformed ? "" : " is out of range");
    return std::nullopt;
}

std::optional<double> Options::number(std::string_view name, double min, double max) {
    const auto text = value(name);
    if (!text) return std::nullopt;
    double v = 0;
    // Plain decimal notation only: from_chars in general format also reads "nan" and "inf".
    const bool plain = !text->empty() && text->find_first_not_of("0123456789.eE+-") == std::string_view::npos;
    // Exponents are accepted, so "1e3" reads as 1000. A leading '+' passes the character check
    // above, but from_chars still refuses it.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (plain && ec == std::errc{} && end == text->data() + text->size() && std::isfinite(v) && v >= min &&
        v <= max)
        return v;
    if (error_.empty()) {
        std::ostringstream range;
        // Twelve significant digits let bounds such as 0.001 print exactly, rather than at the
        // stream's default precision.
        range << std::setprecision(12) << min << " to " << max;
        error_ = "option --" + std::string(name) + " takes a number from " + range.str() + ", not '" +
                 std::string(*text) + "'";
    }
    return std::nullopt;
}

} // namespace quorbar
