// The value type that crosses the dispatch interface, the property bag and the saved-form file:
// one of a small set of automation types, with the conversions controls and property pages rely on.
// Conversions follow the automation rules: booleans are -1 and 0, floating point rounds halves to
// even, a number that does not fit raises run-time error 6 ("Overflow") and text that is not a
// number where one is needed raises 13 ("Type mismatch").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace quor::host {

class Dispatch;

// A font as properties and property bags hold it.
struct FontValue {
    std::string name = "Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool operator==(const FontValue&) const = default;
};

enum class VarType { Empty, Bool, Int16, Int32, Float, Double, String, Font, Object };

// The name a saved-form file and the type information use for a type ("i2", "string", ...).
std::string_view varTypeName(VarType type) noexcept;

class Variant {
  public:
    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(float value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::string_view value) : value_(std::string(value)) {}
    Variant(FontValue value) : value_(std::move(value)) {}
    // A reference to an object the caller keeps alive (the extender's container, a selected control).
    Variant(Dispatch* object) : value_(std::shared_ptr<Dispatch>(object, [](Dispatch*) {})) {}
    // A reference that shares ownership of the object (a font object handed from owner to owner).
    Variant(std::shared_ptr<Dispatch> object) : value_(std::move(object)) {}

    VarType type() const noexcept { return static_cast<VarType>(value_.index()); }
    bool isEmpty() const noexcept { return type() == VarType::Empty; }

    // Conversions; each throws quor::RuntimeError 6 or 13 as described above.
    bool toBool() const;
    std::int16_t toInt16() const;
    std::int32_t toInt32() const;
    float toFloat() const;
    double toDouble() const;
    std::string toString() const;
    // A font value, or the current attributes of a font object.
    FontValue toFont() const;
    Dispatch* toObject() const;
    std::shared_ptr<Dispatch> toObjectReference() const;

    // The same value converted to another type.
    Variant convertedTo(VarType type) const;

    // Same type and same value (an Int16 3 and an Int32 3 are different values here).
    bool operator==(const Variant& other) const = default;

  private:
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, float, double, std::string, FontValue,
                 std::shared_ptr<Dispatch>>
        value_;
};

// Automation booleans: true is -1, false is 0.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// Rounds to the nearest integer, halves to even; raises 6 when the result is outside [low, high].
std::int64_t roundToInteger(double value, std::int64_t low, std::int64_t high);

// Parses text as a number the way automation does: blanks around it, a sign, digits with an optional
// fraction and exponent, or "&H" hexadecimal. Raises 13 for anything else.
double parseNumber(std::string_view text);

} // namespace quor::host
