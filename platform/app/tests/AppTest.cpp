// The services the demonstration programs share: reading numbers as the programs' boxes do, the
// file test, the version numbers, the help book's search, the printer object without a printer.
#include "quor/app/Help.h"
#include "quor/app/Printer.h"
#include "quor/app/Program.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

using namespace quor::app;

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"12abc", 12}, {"  7", 7},     {"-3.5x", -3.5}, {"+4", 4},      {"0.75q", 0.75}, {".5", 0.5},
        {"1e3", 1000}, {"2E-1z", 0.2}, {"12e", 12},     {"12e+", 12},   {"", 0},         {"abc", 0},
        {"-", 0},      {".", 0},       {"B123", 0},     {"1.2.3", 1.2}, {"000", 0},      {"1 2", 1},
    };
    // "1.2.3" stops at the second dot, "1 2" stops at the space, and "12e+" drops the exponent
    // because no digit follows it.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.number) << '"' << c.text << '"';
}

TEST(FileExists, TellsFilesFromFoldersAndNothing) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string file = folder + "/BC_API.HLP";
    // The temporary stream writes and closes the file at the end of this statement, before the
    // checks.
    std::ofstream(file) << "x";
    EXPECT_TRUE(fileExists(file));
    // Surrounding spaces are trimmed before the lookup.
    EXPECT_TRUE(fileExists("  " + file + "  "));
    EXPECT_FALSE(fileExists(folder));
    for (const char* end : {"/", "/.", "/.."})
        EXPECT_FALSE(fileExists(folder + end)) << end;
    EXPECT_FALSE(fileExists(""));
    EXPECT_FALSE(fileExists("   "));
    EXPECT_FALSE(fileExists(folder + "/missing"));
    // A path below a regular file is an error for status, so it reads as missing.
    EXPECT_FALSE(fileExists(file + "/below-a-file"));
}

TEST(Version, TheVersionTextGivesMajorMinorRevision) {
    const ProgramInfo info{"Product", "4.07", "demo", "demo.exe", "comments"};
    // The minor part "07" reads as 7, and the revision stays 0.
    EXPECT_EQ(versionLine(info), "demo, Version: 4.7.0");
    const VersionNumbers v = versionNumbers("12.3");
    EXPECT_EQ(v.major, 12);
    EXPECT_EQ(v.minor, 3);
    EXPECT_EQ(v.revision, 0);
    const std::string block = versionBlock(info);
    EXPECT_NE(block.find("ProductName: Product\n"), std::string::npos);
    EXPECT_NE(block.find("OriginalFilename: demo.exe\n"), std::string::npos);
}

TEST(SystemError, NumberDescriptionAndExtra) {
    const quor::RuntimeError error(quor::RuntimeErrorNumber::PrinterError, "detail is not shown");
    // The detail text is not part of the result, only the number and description.
    EXPECT_EQ(systemErrorText(error), "System Error = 482 Desc = Printer error");
    EXPECT_EQ(systemErrorText(error, "\r\n\r\nmore"), "System Error = 482 Desc = Printer error\r\n\r\nmore");
    // Any other exception becomes error 51, with its what() text as the detail.
    EXPECT_EQ(asRuntimeError(std::runtime_error("boom")).detail(), "boom");
}

TEST(Help, TheFirstContentsPageFoundWinsElseTheOneBesideTheProgram) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    const std::filesystem::path bin = root / "prefix" / "bin";
    std::filesystem::create_directories(bin);
    // With no contents page anywhere, the page beside the program is still the answer, but showing
    // it throws.
    EXPECT_EQ(resolveHelpContents(bin), (bin / "help" / "index.html").lexically_normal());
    EXPECT_THROW(showHelpContents(bin), quor::RuntimeError);

    const auto installed = root / "prefix" / "share" / "doc" / "quorbar" / "help";
    std::filesystem::create_directories(installed);
    std::ofstream(installed / "index.html") << "<html></html>";
    // The installed page under share/doc is taken while the one beside the program does not exist.
    EXPECT_EQ(resolveHelpContents(bin), (installed / "index.html").lexically_normal());

    std::filesystem::create_directories(bin / "help");
    std::ofstream(bin / "help" / "index.html") << "<html></html>";
    // Once both exist, the page beside the program wins.
    EXPECT_EQ(resolveHelpContents(bin), (bin / "help" / "index.html").lexically_normal());
}

TEST(Printer, AnUnknownPrinterIs484AndItsFontsA482) {
    PrinterObject printer("No Such Printer 3c9e");
    try {
        printer.deviceName();
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 484);
    }
    try {
        printer.fontNames();
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 482);
    }
    // print() tries to open a surface on the unknown printer and fails.
    EXPECT_THROW(printer.print("text"), quor::RuntimeError);
    // With no surface open, endDocument() returns at once.
    EXPECT_NO_THROW(printer.endDocument()); // nothing started
}

TEST(OutputFolder, IsCreatedInTheUsersDocuments) {
    QTemporaryDir home;
    // Pointing HOME, and the configuration folder under it, at the temporary folder keeps the
    // documents location inside it.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    const auto folder = userOutputFolder("kirpdemo");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(folder.filename(), "kirpdemo");
    EXPECT_EQ(folder.parent_path().filename(), "Quorbar");
    // rfind at position 0 is a starts-with test.
    EXPECT_EQ(folder.string().rfind(home.path().toStdString(), 0), 0u) << folder;
}

int main(int argc, char** argv) {
    // The offscreen platform needs no display, and the last argument 0 keeps a value that is
    // already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The application object exists before any test runs, since the font database and widgets need
    // it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
