/*
 * Tests the saved-form text format: PropertyBag's default-aware, case-blind storage of named
 * values, and the round trip of a SavedForm through formatSavedForm or saveSavedForm to text and
 * back through parseSavedForm or loadSavedForm. The parser must refuse damaged or oversized input
 * with kInvalidFileFormat, naming the file and line; the writer must refuse, with error 380,
 * anything the parser could not read back. Version 1 and 2 files, the three kinds of line end and
 * a leading byte order mark are read, and a failed save leaves an existing file untouched.
 */
#include "quor/host/SavedForm.h"

#include "quor/RuntimeError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace quor::host;

// write with a default stores nothing when the value equals it, names match regardless of case,
// and entries keep the order in which they were first stored.
TEST(PropertyBag, DefaultsCaseAndOrder) {
    PropertyBag bag;
    bag.write("Value", Variant("123"), Variant("123"));
    EXPECT_FALSE(bag.contains("Value")); // equal to its default: not stored
    bag.write("Symbology", Variant(std::int32_t{1}));
    bag.write("Value", Variant("9"), Variant("123"));
    bag.write("SIZE", Variant(std::int16_t{36}));
    // read finds "Value" through "value"; for an absent name such as Caption it returns the
    // default it is given.
    EXPECT_EQ(bag.read("value", Variant("123")), Variant("9"));
    EXPECT_EQ(bag.read("size"), Variant(std::int16_t{36}));
    EXPECT_EQ(bag.read("Caption", Variant(std::int32_t{1})), Variant(std::int32_t{1}));
    // Symbology, Value and SIZE, in that order: Value comes second because its first write stored
    // nothing.
    ASSERT_EQ(bag.entries().size(), 3u);
    EXPECT_EQ(bag.entries()[0].name, "Symbology");
    EXPECT_EQ(bag.entries()[1].name, "Value");
    // Writing the default again drops the older entry.
    bag.write("VALUE", Variant("123"), Variant("123"));
    EXPECT_FALSE(bag.contains("Value"));
    // equalsDefault compares numbers across widths, Int16 36 against Int32 36, and treats a string
    // that is not a number as different from 0 rather than raising.
    EXPECT_TRUE(equalsDefault(Variant(std::int16_t{36}), Variant(std::int32_t{36})));
    EXPECT_FALSE(equalsDefault(Variant("abc"), Variant(std::int32_t{0})));
}

// Every kind of value must compare equal after formatting and parsing, including quotes,
// backslashes, control characters, UTF-8, the Int16 minimum and the float and double nearest 0.1.
TEST(SavedForm, EveryTypeRoundTripsThroughTheTextFormat) {
    SavedForm form;
    form.name = "frmTest";
    SavedControl c;
    c.className = "NEMU32.ZuvEzev";
    c.name = "ZuvEzev1";
    c.extentX = 4154;
    c.extentY = 2011;
    c.left = 120;
    c.top = 4080;
    c.bag.write("text", Variant(std::string("quote\" back\\ tab\t nl\n cr\r ctl\x01 del\x7f utf8 \xC3\xA9")));
    c.bag.write("small", Variant(std::int16_t{-32768}));
    c.bag.write("big", Variant(std::int32_t{16777215}));
    c.bag.write("single", Variant(0.1f));
    c.bag.write("double", Variant(0.1));
    c.bag.write("flag", Variant(true));
    c.bag.write("nothing", Variant());
    c.bag.write("titlefont", Variant(FontValue{"DejaVu Sans", 8.25, true, false, true, true}));
    form.controls.push_back(c);
    SavedControl second = c;
    second.name = "Other";
    second.left = second.top = 0;
    form.controls.push_back(second);

    // Entries are written one per line as name, type and value, so Int32 16777215 appears as "big
    // i4 16777215".
    const std::string text = formatSavedForm(form);
    EXPECT_EQ(parseSavedForm(text), form) << text;
    EXPECT_NE(text.find("extent 4154 2011"), std::string::npos);
    EXPECT_NE(text.find("big i4 16777215"), std::string::npos);

    // The same form also goes through a temporary file, which is removed afterwards.
    const auto file = std::filesystem::temp_directory_path() / "quor_saved_form_roundtrip.qform";
    saveSavedForm(form, file);
    EXPECT_EQ(loadSavedForm(file), form);
    std::filesystem::remove(file);
}

// Each case pairs a damaged text with the line the error must name (0 when none) and a piece of
// its reason.
TEST(SavedForm, DamagedTextIsRefusedWithItsLineAndReason) {
    const std::string head = "quorform 1\nform f\ncontrol A.B c1\n    extent 1 2\n";
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 0, "empty file"},
        {"hello 1\n", 1, "not a saved form"},
        {"quorform 3\n", 1, "unsupported saved-form version"},
        {"quorform 2\nform f\n", 3, "ends before its 'endform'"},
        {"quorform 2\nform f\ncontrol A.B c1\n    extent 1 2\nend", 5, "ends before its 'endform'"},
        {"quorform 2\nform f\nendform\ncontrol A.B c1\n", 4, "after 'endform'"},
        {"quorform 2\nform f\ncontrol A.B c1\n    extent 1 2\nendform\n", 5, "before the 'end' of control"},
        {head + "    v string \"caf\xC3\"\nend\n", 5, "not valid UTF-8"},
        {head + "    v string \"\xED\xA0\x80\"\nend\n", 5, "not valid UTF-8"}, // a surrogate
        {head + "    v string \"\xC0\xAF\"\nend\n", 5, "not valid UTF-8"},     // an overlong form
        {"\xEF\xBB\xBFquorform 1\r\nform f\r\ncontrol A.B c1\r\nend\r\n", 4, "has no extent"},
        {"quorform 1\rform f\rcontrol A.B c1\rend\r", 4, "has no extent"},
        {head + "    v i4 " + std::string(100000, '7') + "\nend\n", 5, "longer than 65536 bytes"},
        {head + "    v i4 " + std::string(1000, '7') + "\nend\n", 5, "77777...' is not a whole"},
        {"quorform 1\ncontrol A.B c1\n", 2, "before the 'form' line"},
        {head + "    size i2 40000\nend\n", 5, "not a whole number in range"},
        {head + "    size i2 12x\nend\n", 5, "not a whole number"},
        {head + "    value string \"open\nend\n", 5, "unterminated string"},
        {head + "    value string \"a\\qb\"\nend\n", 5, "unknown escape"},
        {head + "    value blob 1\nend\n", 5, "unknown type 'blob'"},
        {head + "    flag bool yes\nend\n", 5, "not true or false"},
        {head + "    value string \"a\" trailing\nend\n", 5, "at the end of the line"},
        {head + "    Value i4 1\n    VALUE i4 2\nend\n", 6, "a second entry named"},
        {head + "    f font \"x\" 0\nend\n", 5, "font size must be positive"},
        {head, 5, "has no 'end'"},
        {"quorform 1\nform f\ncontrol A.B c1\nend\n", 4, "has no extent"},
        {head + "end\ncontrol A.B C1\n    extent 1 1\nend\n", 6, "a second control named"},
        {head + "end\nvalue i4 1\n", 6, "outside a control"},
    };
    // Parsing must throw for every case; the detail holds the reason and, when a line is given,
    // the file name passed in followed by that line, as in test.qform:5:.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)parseSavedForm(c.text, "test.qform");
            ADD_FAILURE() << "accepted";
        } catch (const quor::RuntimeError& e) {
            EXPECT_EQ(e.number(), kInvalidFileFormat);
            EXPECT_EQ(e.description(), "Invalid file format");
            EXPECT_NE(e.detail().find(c.reason), std::string::npos) << e.detail();
            if (c.line > 0) {
                EXPECT_NE(e.detail().find("test.qform:" + std::to_string(c.line) + ":"), std::string::npos)
                    << e.detail();
            }
        }
    }
}

// Names with spaces, an entry name starting with '-', a class or control name starting with a
// digit, and the entry names end, extent and endform are each refused with 380.
TEST(SavedForm, WhatCouldNotBeReadBackIsNotWritten) {
    const auto withControl = [](const std::string& className, const std::string& name,
                                const std::string& entry) {
        SavedForm form;
        form.name = "f";
        SavedControl c;
        c.className = className;
        c.name = name;
        c.bag.write(entry, Variant(1));
        form.controls.push_back(c);
        return form;
    };
    const SavedForm cases[] = {
        withControl("A.B", "two words", "x"), withControl("A B", "c", "x"),
        withControl("A.B", "c", "end"),       withControl("A.B", "c", "extent"),
        withControl("A.B", "c", "endform"),   withControl("A.B", "c", "-x"),
        withControl("1A.B", "c", "x"),        withControl("A.B", "1c", "x"),        withControl("A.B", "c", "1 st"),
    };
    for (const auto& form : cases) {
        try {
            (void)formatSavedForm(form);
            ADD_FAILURE() << form.controls[0].name << " " << form.controls[0].bag.entries()[0].name;
        } catch (const quor::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380);
        }
    }
    // Two controls whose names differ only in case, c and C, are refused; an entry named End is
    // still written.
    SavedForm twice = withControl("A.B", "c", "x");
    twice.controls.push_back(twice.controls[0]);
    twice.controls[1].name = "C";
    EXPECT_THROW((void)formatSavedForm(twice), quor::RuntimeError);
    EXPECT_NO_THROW((void)formatSavedForm(withControl("A.B", "c", "End")));
    // Entry names may start with a digit; they read back as written.
    const SavedForm digits = withControl("KIRP32.BarCode", "c", "2D_Rows");
    EXPECT_EQ(parseSavedForm(formatSavedForm(digits)), digits);
}

// A version 1 file may start with a # comment line, has no closing endform and may hold an entry
// named endform; it must read the same with LF, CR LF or CR line ends and with a byte order mark.
TEST(SavedForm, FilesOfEveryVersionLineEndAndByteOrderMarkRead) {
    const std::string v1 = "# written by an earlier release\nquorform 1\nform f\ncontrol NEMU32.ZuvEzev Z1\n"
                           "    extent 4154 2011\n    value string \"12345\"\n    endform i4 3\nend\n";
    const SavedForm expected = parseSavedForm(v1);
    ASSERT_EQ(expected.controls.size(), 1u);
    EXPECT_EQ(expected.controls[0].bag.read("endform"), Variant(std::int32_t{3})); // an entry in version 1
    std::string crlf, cr;
    // Builds the CR LF and lone CR copies of v1 by replacing each LF.
    for (char c : v1) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        cr += c == '\n' ? '\r' : c;
    }
    EXPECT_EQ(parseSavedForm(crlf), expected);
    EXPECT_EQ(parseSavedForm(cr), expected);
    EXPECT_EQ(parseSavedForm("\xEF\xBB\xBF" + crlf), expected);
    // What is written now is version 2 and ends with "endform"; every cut of it is refused.
    SavedForm plain = expected;
    // The entry named endform is dropped, since the writer refuses that name.
    plain.controls[0].bag = PropertyBag();
    plain.controls[0].bag.write("value", Variant("12345"));
    const std::string text = formatSavedForm(plain);
    EXPECT_NE(text.find("quorform 2\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("end\nendform\n")) << text;
    EXPECT_EQ(parseSavedForm(text), plain);
    // Every prefix, up to the one lacking only the last two characters, is refused, so a file cut
    // short is noticed.
    for (std::size_t cut = 0; cut + 1 < text.size(); ++cut)
        EXPECT_THROW((void)parseSavedForm(text.substr(0, cut)), quor::RuntimeError) << cut;
}

// Invalid UTF-8 bytes in a string are written as \x escapes while valid sequences are written as
// they are; parsing restores the exact bytes.
TEST(SavedForm, BytesThatAreNotUtf8ComeBackByteForByteThroughEscapes) {
    SavedForm form;
    form.name = "f";
    SavedControl c;
    c.className = "A.B";
    c.name = "c";
    const std::string bytes = "\xFF\xC3 caf\xC3\xA9 \xED\xA0\x80 \xF0\x9F\x98\x80 \xE2\x82";
    c.bag.write("raw", Variant(bytes));
    form.controls.push_back(c);
    const std::string text = formatSavedForm(form);
    EXPECT_NE(text.find(R"("\xFF\xC3 café \xED\xA0\x80 😀 \xE2\x82")"), std::string::npos) << text;
    EXPECT_EQ(parseSavedForm(text), form);
}

// Each limit is crossed by one: one control too many, one entry too many, a line one byte too long
// and a file one byte too large.
TEST(SavedForm, EachLimitGivesItsError) {
    const auto errorOf = [](const std::string& text) -> std::string {
        try {
            (void)parseSavedForm(text, "big.qform");
        } catch (const quor::RuntimeError& e) {
            return std::to_string(e.number()) + " " + e.detail();
        }
        return "accepted";
    };
    std::string controls = "quorform 2\nform f\n";
    for (std::size_t i = 0; i <= kMaxSavedFormControls; ++i)
        controls += "control A.B c" + std::to_string(i) + "\n extent 1 1\nend\n";
    EXPECT_NE(errorOf(controls + "endform\n").find("321 big.qform:30003: more than 10000 controls"),
              std::string::npos);

    std::string entries = "quorform 2\nform f\ncontrol A.B c\n extent 1 1\n";
    for (std::size_t i = 0; i <= kMaxSavedFormEntries; ++i)
        entries += "e" + std::to_string(i) + " empty\n";
    EXPECT_NE(errorOf(entries + "end\nendform\n")
                  .find("321 big.qform:100005: control 'c' has more than 100000 entries"),
              std::string::npos);

    const std::string line(kMaxSavedFormLine + 1, '#');
    EXPECT_NE(errorOf("quorform 2\n" + line).find("321 big.qform:2: the line is longer than 65536 bytes"),
              std::string::npos);
    EXPECT_EQ(errorOf("quorform 2\n" + line.substr(1) + "\nform f\nendform\n"), "accepted"); // at the limit

    // The file size, checked before anything is read into memory.
    const auto dir = std::filesystem::temp_directory_path() / "quor_saved_form_limit";
    std::filesystem::create_directories(dir);
    {
        // Seeking to kMaxSavedFormBytes and writing one byte gives a file of kMaxSavedFormBytes +
        // 1 bytes without building it in memory.
        std::ofstream out(dir / "huge.qform", std::ios::binary);
        out << "quorform 2\n";
        out.seekp(static_cast<std::streamoff>(kMaxSavedFormBytes));
        out << '\n';
    }
    try {
        (void)loadSavedForm(dir / "huge.qform");
        ADD_FAILURE();
    } catch (const quor::RuntimeError& e) {
        // An oversized file gives error 75, not the format error.
        EXPECT_EQ(e.number(), 75);
        EXPECT_NE(e.detail().find("larger than 16777216 bytes"), std::string::npos) << e.detail();
    }
    std::filesystem::remove_all(dir);

    // The writer refuses what the reader would refuse.
    SavedForm form;
    form.name = "f";
    SavedControl c;
    c.className = "A.B";
    c.name = "c";
    // The string alone is kMaxSavedFormLine long, so with its entry name, type and quotes the line
    // passes the limit and formatSavedForm throws 380.
    c.bag.write("long", Variant(std::string(kMaxSavedFormLine, 'x')));
    form.controls.push_back(c);
    try {
        (void)formatSavedForm(form);
        ADD_FAILURE();
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 380);
        EXPECT_NE(e.detail().find("more than 65536 bytes"), std::string::npos) << e.detail();
    }
}

TEST(SavedForm, MissingUnreadableAndUnwritableFiles) {
    // Starting from an empty folder makes the count of its entries at the end exact.
    const auto dir = std::filesystem::temp_directory_path() / "quor_saved_form_files";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A missing file gives 53, a folder 75.
    try {
        (void)loadSavedForm(dir / "missing.qform");
        ADD_FAILURE();
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 53);
    }
    try {
        (void)loadSavedForm(dir); // a folder cannot be read as a file
        ADD_FAILURE();
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
    }
    // A form that cannot be written leaves the old file as it was.
    const auto file = dir / "keep.qform";
    { std::ofstream(file) << "old content"; }
    SavedForm bad;
    bad.name = "f";
    SavedControl c;
    c.className = "A.B";
    c.name = "c";
    // An entry holding a null object reference makes saving fail.
    c.bag.write("object", Variant(static_cast<Dispatch*>(nullptr)));
    bad.controls.push_back(c);
    // After the throw the old content is still there and the folder holds only that file, so
    // nothing the failed save began is left behind.
    EXPECT_THROW(saveSavedForm(bad, file), quor::RuntimeError);
    std::ifstream in(file);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "old content");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}
