// The platform stand-ins: run-time errors, library names, the code page and symbology names.
#include "quor/LazyLibrary.h"
#include "quor/RuntimeError.h"
#include "quor/Symbology.h"
#include "quor/FontText.h"
#include "quor/Win1252.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeError, StandardDescriptions) {
    // Each row pairs an enumerator with its fixed description. The detail must pass through
    // unchanged.
    const std::pair<quor::RuntimeErrorNumber, const char*> rows[] = {
        {quor::RuntimeErrorNumber::Overflow, "Overflow"},
        {quor::RuntimeErrorNumber::TypeMismatch, "Type mismatch"},
        {quor::RuntimeErrorNumber::FileNotFound, "File not found"},
        {quor::RuntimeErrorNumber::FileAlreadyExists, "File already exists"},
        {quor::RuntimeErrorNumber::PathFileAccessError, "Path/File access error"},
        {quor::RuntimeErrorNumber::InvalidPropertyValue, "Invalid property value"},
        {quor::RuntimeErrorNumber::DllFunctionNotFound, "Specified DLL function not found"},
        {quor::RuntimeErrorNumber::PrinterError, "Printer error"},
        {quor::RuntimeErrorNumber::PrinterInformation, "Problem getting printer information"},
    };
    for (const auto& [number, text] : rows) {
        const quor::RuntimeError e(number, "detail");
        EXPECT_EQ(e.number(), static_cast<int>(number));
        EXPECT_EQ(e.description(), text);
        EXPECT_EQ(e.detail(), "detail");
    }
}

TEST(LazyLibrary, WindowsNamesMapToSharedObjects) {
    // Each name loses any folder and its .dll extension in any case, is lowercased, and gets the
    // lib prefix and the .so suffix. A bare name like nemu32 still gets both added.
    EXPECT_EQ(quor::sharedObjectName("TAVO32.DLL"), "libtavo32.so");
    EXPECT_EQ(quor::sharedObjectName("Pelo32.dll"), "libpelo32.so");
    EXPECT_EQ(quor::sharedObjectName("C:\\WINDOWS\\SYSTEM\\KIRP32.DLL"), "libkirp32.so");
    EXPECT_EQ(quor::sharedObjectName("nemu32"), "libnemu32.so");
}

TEST(LazyLibrary, MissingLibraryIsError53EveryTime) {
    // Constructing the library and the function must not raise. The error comes on each call, and
    // the loop checks that the second call raises 53 again.
    quor::LazyLibrary missing("NOSUCH32.DLL");
    quor::LazyFunction<int()> fn(missing, "Anything");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            fn();
            FAIL() << "a missing library must raise";
        } catch (const quor::RuntimeError& e) {
            EXPECT_EQ(e.number(), 53);
            EXPECT_EQ(e.description(), "File not found");
            EXPECT_NE(e.detail().find("NOSUCH32.DLL"), std::string::npos);
        }
    }
}

TEST(Win1252, EveryByteRoundTrips) {
    // All 256 bytes must round-trip. A duplicate table entry would send its later byte back as the
    // earlier one and fail here.
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = quor::win1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(quor::unicodeToWin1252(cp), static_cast<unsigned char>(b)) << b;
    }
    EXPECT_EQ(quor::win1252ToUnicode(0x80), U'\u20AC');
    EXPECT_EQ(quor::win1252ToUnicode(0x81), U'\u0081');
    // 0xE8 stands for itself and takes two UTF-8 bytes. 0x80 maps to U+20AC and takes three.
    EXPECT_EQ(quor::win1252ToUtf8("\xE8\x80"), "\xC3\xA8\xE2\x82\xAC");
    // U+0100 is outside both identity ranges and not in the table, so it has no byte.
    EXPECT_FALSE(quor::unicodeToWin1252(U'\u0100').has_value());
}

TEST(FontText, EveryByteIsItsPrivateUseCharacterAndBack) {
    // The string holds every byte value, NUL included, so its length comes from size() and not
    // from a terminator.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::u32string wide = quor::fontStringToUtf32(all);
    const std::string utf8 = quor::fontStringToUtf8(all);
    ASSERT_EQ(wide.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(wide[static_cast<std::size_t>(b)], U'\uF000' + static_cast<char32_t>(b));
    // The UTF-8 is the one any encoder gives for those characters.
    EXPECT_EQ(quor::fontStringToUtf8(std::string_view("\x00\x41\xAD\xFF", 4)), "\uF000\uF041\uF0AD\uF0FF");
    EXPECT_EQ(quor::fontStringFromUtf32(wide), all);
    EXPECT_EQ(quor::fontStringFromUtf8(utf8), all);
    EXPECT_EQ(quor::fontStringFromUtf8(""), "");
    // Refused inputs: characters outside U+F000–U+F0FF, a truncated sequence, and a sequence whose
    // third byte is not a continuation byte.
    for (const char* bad : {"A", "\uF100", "\u00AD", "\xEF\x80", "\xEF\x84\x80", "\xEF\x80\x41"})
        EXPECT_FALSE(quor::fontStringFromUtf8(bad).has_value()) << bad;
    // U+EFFF lies just below the range, so the reverse conversion has no byte for it.
    EXPECT_FALSE(quor::fontStringFromUtf32(U"\uEFFF").has_value());
}

TEST(Symbology, ParsedByNameConstantOrCode) {
    // A symbology can be given as a name in any case, as a constant name, or as a decimal code. An
    // unknown name gives no value, and the table holds 15 entries.
    EXPECT_EQ(quor::parseSymbology("code128"), 11);
    EXPECT_EQ(quor::parseSymbology("CODE128"), 11);
    EXPECT_EQ(quor::parseSymbology("symEanJan13"), 10);
    EXPECT_EQ(quor::parseSymbology("15"), 15);
    EXPECT_FALSE(quor::parseSymbology("code129").has_value());
    EXPECT_EQ(quor::kSymbologies.size(), 15u);
}

} // namespace
