/*
 * Tests Variant's conversions: to Int16 it rounds halves to the even neighbour and raises 6 when
 * the result is out of range and 13 when the value cannot be read as a number; booleans convert to
 * -1 and 0, and numbers and text convert both ways.
 */
#include "quor/host/Variant.h"

#include "quor/RuntimeError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using quor::RuntimeError;
using quor::host::FontValue;
using quor::host::Variant;
using quor::host::VarType;

namespace {

// Returns the number of the RuntimeError f raises, or 0 when it raises none.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Variant, ToInt16RoundsHalvesToEvenAndRaisesOverflowAndTypeMismatch) {
    struct Case {
        Variant in;
        std::optional<std::int16_t> out; // nullopt: an error
        int error;
    };
    // Halves go to the even integer: 2.5 to 2, 3.5 to 4, -2.5 to -2, and -32768.5 to -32768, which
    // stays in range while -32769 overflows. Strings are trimmed and may be decimal, exponent or
    // &H hex; &HFFFF, as a 16-bit pattern, is -1.
    const Case cases[] = {
        {Variant(2.5), 2, 0},
        {Variant(3.5), 4, 0},
        {Variant(-2.5), -2, 0},
        {Variant(0.5), 0, 0},
        {Variant(1.5f), 2, 0},
        {Variant("12.5"), 12, 0},
        {Variant(" 36 "), 36, 0},
        {Variant("-32768"), -32768, 0},
        {Variant("32767"), 32767, 0},
        {Variant("32768"), {}, 6},
        {Variant(std::int32_t{40000}), {}, 6},
        {Variant(-32768.5), -32768, 0},
        {Variant(-32769.0), {}, 6},
        {Variant("abc"), {}, 13},
        {Variant(""), {}, 13},
        {Variant("12abc"), {}, 13},
        {Variant("&HFFFF"), -1, 0},
        {Variant("1e3"), 1000, 0},
        {Variant(true), -1, 0},
        {Variant(false), 0, 0},
        {Variant(), 0, 0},
        {Variant("True"), -1, 0},
        {Variant(FontValue{}), {}, 13},
        {Variant("inf"), {}, 13},
    };
    for (const auto& c : cases) {
        // A failure is labelled with the string, or with the numeric type code for other values.
        SCOPED_TRACE(c.in.type() == VarType::String ? c.in.toString()
                                                    : std::to_string(static_cast<int>(c.in.type())));
        if (c.out) {
            EXPECT_EQ(c.in.toInt16(), *c.out);
        } else {
            EXPECT_EQ(errorOf([&] { (void)c.in.toInt16(); }), c.error);
        }
    }
}

TEST(Variant, BooleansAreMinusOneAndZeroAndTextRoundTrips) {
    EXPECT_EQ(Variant(true).toInt32(), -1);
    EXPECT_EQ(Variant(false).toInt32(), 0);
    EXPECT_TRUE(Variant(std::int16_t{-1}).toBool());
    EXPECT_TRUE(Variant(std::int32_t{7}).toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant("false ").toBool() == false);
    EXPECT_EQ(errorOf([] { (void)Variant("maybe").toBool(); }), 13);
    EXPECT_EQ(Variant(true).toString(), "True");
    EXPECT_EQ(Variant(std::int16_t{36}).toString(), "36");
    // Floating values print without extra digits: the double 0.1 and the float 8.25.
    EXPECT_EQ(Variant(0.1).toString(), "0.1");
    EXPECT_EQ(Variant(8.25f).toString(), "8.25");
    EXPECT_EQ(Variant(std::int32_t{16777215}).convertedTo(VarType::String), Variant("16777215"));
    EXPECT_EQ(Variant("16777215").convertedTo(VarType::Int32), Variant(std::int32_t{16777215}));
    // A value too large for the target gives 6: 1e300 as a float, 3e9 as an Int32.
    EXPECT_EQ(errorOf([] { (void)Variant(1e300).toFloat(); }), 6);
    EXPECT_EQ(errorOf([] { (void)Variant(3e9).toInt32(); }), 6);
}
