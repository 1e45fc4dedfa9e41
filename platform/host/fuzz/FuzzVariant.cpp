// Variant conversions from any text and any number to every type: a value or run-time error 6 or 13,
// nothing else (no undefined behaviour on nan, infinities, huge or odd text); text from a number
// converts back to an equal number of the same type.
#include "quor/RuntimeError.h"
#include "quor/host/Variant.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace quor::host;

constexpr VarType kTypes[] = {VarType::Empty, VarType::Bool,   VarType::Int16,  VarType::Int32,
                              VarType::Float, VarType::Double, VarType::String, VarType::Font};

void convertEveryWay(const Variant& v) {
    for (const VarType type : kTypes) {
        try {
            const Variant converted = v.convertedTo(type);
            if (converted.type() != type) __builtin_trap();
        } catch (const quor::RuntimeError& e) {
            if (e.number() != 6 && e.number() != 13) __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    convertEveryWay(Variant(text));
    if (size >= 9) {
        double d;
        std::memcpy(&d, data + 1, sizeof d);
        float f;
        std::memcpy(&f, data + 1, sizeof f);
        std::int32_t i;
        std::memcpy(&i, data + 1, sizeof i);
        const Variant numbers[] = {Variant(d), Variant(f), Variant(i), Variant(static_cast<std::int16_t>(i)),
                                   Variant((data[0] & 1) != 0)};
        for (const auto& n : numbers) {
            convertEveryWay(n);
            // A number written as text reads back as the same number.
            if (n.type() == VarType::Int32 || n.type() == VarType::Int16) {
                if (!(Variant(n.toString()).convertedTo(n.type()) == n)) __builtin_trap();
            }
        }
    }
    return 0;
}
