#include "quor/host/Variant.h"

#include "quor/RuntimeError.h"
#include "quor/host/FontObject.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quor::host {
namespace {

[[noreturn]] void overflow() {
    throw RuntimeError(RuntimeErrorNumber::Overflow);
}
[[noreturn]] void typeMismatch() {
    throw RuntimeError(RuntimeErrorNumber::TypeMismatch);
}

// Compares byte by byte with tolower on unsigned char, so strings of different lengths never match
// and, in the default C locale, only ASCII letters fold.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Only spaces and tabs are stripped; newlines and other whitespace remain and later make
// parseNumber reject the text.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// %G chooses fixed or exponent form and drops trailing zeros; for example 1e20 with 15 digits
// prints as 1E+20, and 0.5 prints as 0.5.
std::string formatFloating(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
    return buffer;
}

} // namespace

std::string_view varTypeName(VarType type) noexcept {
    switch (type) {
    case VarType::Empty:
        return "empty";
    case VarType::Bool:
        return "bool";
    case VarType::Int16:
        return "i2";
    case VarType::Int32:
        return "i4";
    case VarType::Float:
        return "r4";
    case VarType::Double:
        return "r8";
    case VarType::String:
        return "string";
    case VarType::Font:
        return "font";
    case VarType::Object:
        return "object";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// Non-finite input overflows, and so does a result outside [low, high] after rounding. With the
// Int16 range, 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and overflows;
// both 41.5 and 42.5 become 42.
std::int64_t roundToInteger(double value, std::int64_t low, std::int64_t high) {
    if (!std::isfinite(value)) overflow();
    const double rounded = std::nearbyint(value); // the default rounding mode: halves to even
    if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high)) overflow();
    return static_cast<std::int64_t>(rounded);
}

double parseNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) typeMismatch();
    // At least one digit must follow the prefix. A bare "&H" falls through to the decimal path and
    // fails there, because '&' is not a digit.
    if (text.size() > 2 && text[0] == '&' && (text[1] == 'H' || text[1] == 'h')) {
        std::uint64_t bits = 0;
        const auto digits = text.substr(2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
        // A value wider than 32 bits overflows, whether from_chars itself ran out of range or the
        // result merely exceeds 0xFFFFFFFF; for example &H100000000 overflows.
        if (error == std::errc::result_out_of_range || (error == std::errc{} && bits > 0xFFFFFFFFu))
            overflow();
        if (error != std::errc{} || end != digits.data() + digits.size()) typeMismatch();
        // Up to four digits are a 16-bit, up to eight a 32-bit two's complement value.
        if (digits.size() <= 4) return static_cast<double>(static_cast<std::int16_t>(bits));
        // The digit count, not the value, chooses the width: &HFFFF gives -1, &H0000FFFF gives
        // 65535 and &HFFFFFFFF gives -1.
        return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)));
    }
    std::string_view body = text;
    bool negative = false;
    // Only one sign is removed here; a second one, as in "--5", leaves a sign at the front and is
    // refused below.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // from_chars accepts neither a leading '+' nor "inf"/"nan" spelled out below, which we refuse.
    if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.'))
        typeMismatch();
    double value = 0;
    const auto [end, error] =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // A magnitude too large for a double is an overflow, not a type mismatch.
    if (error == std::errc::result_out_of_range) overflow();
    // Trailing text such as "12abc" or "1.2.3" stops from_chars before the end, which makes it a
    // type mismatch.
    if (error != std::errc{} || end != body.data() + body.size()) typeMismatch();
    return negative ? -value : value;
}

bool Variant::toBool() const {
    switch (type()) {
    case VarType::Empty:
        return false;
    case VarType::Bool:
        return std::get<bool>(value_);
    case VarType::String: {
        const auto text = trimmed(std::get<std::string>(value_));
        if (equalsIgnoringCase(text, "True")) return true;
        if (equalsIgnoringCase(text, "False")) return false;
        return parseNumber(text) != 0.0;
    }
    case VarType::Font:
    case VarType::Object:
        // typeMismatch never returns, so these cases never fall into the default.
        typeMismatch();
    default:
        return toDouble() != 0.0;
    }
}

double Variant::toDouble() const {
    switch (type()) {
    case VarType::Empty:
        return 0.0;
    case VarType::Bool:
        // True converts to -1, not 1, and the string "True" below matches that.
        return std::get<bool>(value_) ? -1.0 : 0.0;
    case VarType::Int16:
        return std::get<std::int16_t>(value_);
    case VarType::Int32:
        return std::get<std::int32_t>(value_);
    case VarType::Float:
        return static_cast<double>(std::get<float>(value_));
    case VarType::Double:
        return std::get<double>(value_);
    case VarType::String: {
        const auto text = trimmed(std::get<std::string>(value_));
        if (equalsIgnoringCase(text, "True")) return -1.0;
        if (equalsIgnoringCase(text, "False")) return 0.0;
        return parseNumber(text);
    }
    case VarType::Font:
    case VarType::Object:
        break;
    }
    typeMismatch();
}

std::int16_t Variant::toInt16() const {
    if (type() == VarType::Int16) return std::get<std::int16_t>(value_);
    return static_cast<std::int16_t>(roundToInteger(toDouble(), std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

std::int32_t Variant::toInt32() const {
    if (type() == VarType::Int32) return std::get<std::int32_t>(value_);
    return static_cast<std::int32_t>(roundToInteger(toDouble(), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

float Variant::toFloat() const {
    if (type() == VarType::Float) return std::get<float>(value_);
    const double value = toDouble();
    // Only finite values beyond float's range overflow; an infinity or NaN held as a Double is
    // cast through unchanged.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        overflow();
    return static_cast<float>(value);
}

std::string Variant::toString() const {
    switch (type()) {
    case VarType::Empty:
        return {};
    case VarType::Bool:
        return std::get<bool>(value_) ? "True" : "False";
    case VarType::Int16:
        return std::to_string(std::get<std::int16_t>(value_));
    case VarType::Int32:
        return std::to_string(std::get<std::int32_t>(value_));
    case VarType::Float:
        // Floats print with 7 significant digits, so 0.1f shows as 0.1 rather than the extra
        // digits of its widened double; doubles use 15.
        return formatFloating(static_cast<double>(std::get<float>(value_)), 7);
    case VarType::Double:
        return formatFloating(std::get<double>(value_), 15);
    case VarType::String:
        return std::get<std::string>(value_);
    case VarType::Font:
        return std::get<FontValue>(value_).name; // a font's default property is its name
    case VarType::Object:
        break;
    }
    typeMismatch();
}

FontValue Variant::toFont() const {
    if (type() == VarType::Font) return std::get<FontValue>(value_);
    // An object converts only when it is a FontObject; any other object, including an empty
    // reference, is a type mismatch.
    if (type() == VarType::Object)
        if (const auto* font =
                dynamic_cast<const FontObject*>(std::get<std::shared_ptr<Dispatch>>(value_).get()))
            return font->value();
    typeMismatch();
}

// Returns a pointer that does not own the object, so something else must keep the object alive
// while the pointer is in use.
Dispatch* Variant::toObject() const {
    return toObjectReference().get();
}

std::shared_ptr<Dispatch> Variant::toObjectReference() const {
    // Empty reads as a null reference, so an unset value can be passed where an object is
    // expected.
    if (type() == VarType::Empty) return nullptr;
    if (type() != VarType::Object) typeMismatch();
    return std::get<std::shared_ptr<Dispatch>>(value_);
}

Variant Variant::convertedTo(VarType target) const {
    if (target == type()) return *this; // an object reference keeps its ownership
    switch (target) {
    // Each other target reuses the matching to* conversion and its errors; Empty discards the
    // value without any check.
    case VarType::Empty:
        return {};
    case VarType::Bool:
        return Variant(toBool());
    case VarType::Int16:
        return Variant(toInt16());
    case VarType::Int32:
        return Variant(toInt32());
    case VarType::Float:
        return Variant(toFloat());
    case VarType::Double:
        return Variant(toDouble());
    case VarType::String:
        return Variant(toString());
    case VarType::Font:
        return Variant(toFont());
    case VarType::Object:
        // Goes through toObject, so only an Empty source gets here without throwing, and it
        // becomes a null object.
        return Variant(toObject());
    }
    typeMismatch();
}

} // namespace quor::host
