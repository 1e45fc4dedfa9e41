// Every symbology the readers know, drawn at 96, 300 and 600 dpi in the four rotations, decodes to
// the value (with the check characters the symbology carries).
#include "Cases.h"
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelotest {
namespace {

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesAtEveryResolutionAndRotation) {
    const auto& c = GetParam();
    for (int dpi : {96, 300, 600}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            auto p = paramsFor(c, rotation);
            const auto d = drawOnCanvas(p, dpi, c.extras);
            ASSERT_EQ(d.code, 0) << c.name << " at " << dpi << " dpi, rotation " << rotation;
            const auto text = decode(*d.bitmap, c.format, c.pure, c.symbology == 1);
            ASSERT_TRUE(text.has_value()) << c.name << " at " << dpi << " dpi, rotation " << rotation;
            EXPECT_EQ(*text, c.expected) << c.name << " at " << dpi << " dpi, rotation " << rotation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, DecodeTest, ::testing::ValuesIn(decodeCases()),
                         [](const auto& param) { return param.param.name; });

} // namespace
} // namespace pelotest

namespace pelotest {
namespace {

// MaxiCode: modes 2 and 3 carry the postal code, country code and class of service as the primary
// message, which the reader puts in front of the secondary message, each field ended by a group
// separator; mode 4 carries the value alone.
struct MaxiCase {
    int mode;
    const char* postal;
    std::string value;
    std::string expected;
};

class MaxiCodeDecodeTest : public ::testing::TestWithParam<MaxiCase> {};

TEST_P(MaxiCodeDecodeTest, DecodesAtEveryResolutionAndRotation) {
    const auto& c = GetParam();
    for (int dpi : {96, 300, 600}) {
        for (int rotation = 0; rotation < 4; ++rotation) {
            auto p = quor::pelodraw_api::defaultParams();
            p.symbology = PELO32_SYM_MAXICODE;
            p.value = c.value.c_str();
            p.barWidth = 37.0f; // about the standard's module, 1.11 inch across
            p.rotation = rotation;
            Extras extras;
            extras.maxiCode = BC_MaxiCodeParams{c.mode, c.postal, "840", "001", 0};
            const auto d = drawOnCanvas(p, dpi, extras);
            ASSERT_EQ(d.code, 0) << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
            const auto text = decodeUpright(*d.bitmap, rotation, ZXing::BarcodeFormat::MaxiCode, true);
            ASSERT_TRUE(text.has_value())
                << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
            EXPECT_EQ(*text, c.expected)
                << "mode " << c.mode << " at " << dpi << " dpi, rotation " << rotation;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MaxiCodeDecodeTest,
                         ::testing::Values(MaxiCase{2, "152382802", "Structured carrier message",
                                                    "152382802\x1D"
                                                    "840\x1D"
                                                    "001\x1DStructured carrier message"},
                                           MaxiCase{3, "B1050", "Mode three, alphanumeric postal code",
                                                    "B1050 \x1D"
                                                    "840\x1D"
                                                    "001\x1DMode three, alphanumeric postal code"},
                                           MaxiCase{4, "", "Standard symbol, mode 4",
                                                    "Standard symbol, mode 4"},
                                           MaxiCase{5, "", "Full ECC, mode 5", "Full ECC, mode 5"},
                                           MaxiCase{6, "", "Reader programming", "Reader programming"}));

} // namespace
} // namespace pelotest
