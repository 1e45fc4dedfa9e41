// The caller-side declarations against the real translation library, and what a caller sees when
// the library or one of its entries is missing.
#include "quor/LazyLibrary.h"
#include "quor/RuntimeError.h"
#include "quor/TAVO_API.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace api = quor::tavo_api;

TEST(TavoApi, BindsTheBuiltLibraryByName) {
    const auto t = api::translate(11, "AB", false);
    EXPECT_EQ(t.code, 0);
    EXPECT_EQ(t.bytes, "\xE8\xA1\xA2\xE6\xEA");
    EXPECT_EQ(api::errorText(32510), "ERROR: Too many characters for this symbology.");
    EXPECT_EQ(api::faceName("QUOR ", 11, 1, true).name, "QUOR 128 MC");
    EXPECT_EQ(api::BC_Font_ERR_INCOMPLETE_POSTNET(), 32504);
    EXPECT_EQ(api::BC_FontGetVer(), 9902110);
}

TEST(TavoApi, ToolkitBuffersAre128Bytes) {
    // 130 digits make a Code 128 string longer than the 128 bytes every caller hands over.
    const auto t = api::translate(11, std::string(300, '1'), false);
    EXPECT_EQ(t.code, 32510);
}

// Runs in a fresh process, so that the library is not loaded yet when the call is made.
int firstCallWithLibraryDir(const char* dir) {
    ::setenv("QUOR_LIBRARY_DIR", dir, 1);
    try {
        (void)api::BC_FontGetVer();
    } catch (const quor::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

TEST(TavoApiDeathTest, MissingLibraryIsARuntimeErrorOfTheFirstCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(firstCallWithLibraryDir("/nonexistent/quor")), ::testing::ExitedWithCode(53), "");
    EXPECT_EXIT(std::exit(firstCallWithLibraryDir(QUOR_BUILD_LIB_DIR)), ::testing::ExitedWithCode(0), "");
}

TEST(TavoApi, MissingEntryIsError453) {
    quor::LazyLibrary partial("PARTIAL32.DLL"); // exports BC_FontGetVer only
    quor::LazyFunction<int()> present(partial, "BC_FontGetVer");
    quor::LazyFunction<int()> absent(partial, "BC_StrErr");
    EXPECT_EQ(present(), 1);
    try {
        absent();
        FAIL() << "a missing entry must raise";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 453);
        EXPECT_EQ(e.description(), "Specified DLL function not found");
    }
}

} // namespace
