/*
 * Tests reading and writing the control's properties: from property bags inside saved forms, back
 * into bags, and through form files on disk, including damaged ones. State gathers nine properties
 * read through dispatch, so whole control states compare with one ==. kCreation holds the values a
 * new control takes, and formWith wraps a bag as a form with one control. Most tests use
 * TestHost(true, false), so loading the form creates the only control. sourceForm is the
 * demonstration window's saved form, found under the QUOR_NEMU_FORMS directory.
 */
#include "TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace test;

namespace {

// stateOf fills the fields by position, so the field order here must match its argument list.
struct State {
    std::string value;
    std::int32_t symbology, resolution;
    std::int16_t size;
    std::int32_t caption;
    bool checkDigit, autoSize;
    std::int32_t fore, back;
    bool operator==(const State&) const = default;
};

State stateOf(Control& c) {
    return {c.get(kValue).toString(),  c.get(kSymbology).toInt32(), c.get(kResolution).toInt32(),
            c.get(kSize).toInt16(),    c.get(kCaption).toInt32(),   c.get(kCheckDigit).toBool(),
            c.get(kAutoSize).toBool(), c.get(kForeColor).toInt32(), c.get(kBackColor).toInt32()};
}

// Value 123, Symbology 1, Resolution 1, Size 36, Caption 1, CheckDigit false, AutoSize true,
// ForeColor 0, BackColor 0xFFFFFF.
const State kCreation{"123", 1, 1, 36, 1, false, true, 0, 0xFFFFFF};

SavedForm formWith(PropertyBag bag) {
    SavedForm form;
    form.name = "frmTest";
    form.controls.push_back({"NEMU32.ZuvEzev", "ZuvEzev1", 4154, 2011, 0, 0, std::move(bag)});
    return form;
}

std::filesystem::path sourceForm() {
    return std::filesystem::path(QUOR_NEMU_FORMS) / "frmNEMU.qform";
}

} // namespace

// A bag without Resolution and Size gets defaults chosen by the Symbology read before them. No
// entry or 8 gives the creation values; 6 and 10 give Resolution 2 and Size 72.
TEST(ZuvEzevPersistence, ReadingDefaultsDependOnTheSymbologyJustRead) {
    struct Case {
        std::optional<std::int32_t> symbology;
        State expected;
    };
    const Case cases[] = {
        {std::nullopt, kCreation},
        {6, {"123", 6, 2, 72, 1, false, true, 0, 0xFFFFFF}},
        {10, {"123", 10, 2, 72, 1, false, true, 0, 0xFFFFFF}},
        {8, {"123", 8, 1, 36, 1, false, true, 0, 0xFFFFFF}},
    };
    for (const auto& c : cases) {
        // The case with no Symbology entry traces as 0.
        SCOPED_TRACE(c.symbology.value_or(0));
        TestHost host(true, false);
        PropertyBag bag;
        if (c.symbology) bag.write("Symbology", Variant(*c.symbology));
        host.form.load(formWith(bag));
        EXPECT_EQ(stateOf(host.control()), c.expected);
    }
}

// Every property is written even at its default, except Value, which is left out while it holds
// 123 and comes first once it differs.
TEST(ZuvEzevPersistence, WritingStoresEveryEntryInOrderAndOmitsTheDefaultValue) {
    TestHost host;
    PropertyBag bag;
    host.control().writeProperties(bag);
    std::vector<std::string> names;
    for (const auto& e : bag.entries())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Symbology", "Resolution", "Size", "Caption", "CheckDigit",
                                               "AutoSize", "ForeColor", "BackColor"}));
    EXPECT_EQ(bag.read("Size"), Variant(std::int16_t{36}));
    EXPECT_EQ(bag.read("Symbology"), Variant(std::int32_t{1}));
    EXPECT_EQ(bag.read("CheckDigit"), Variant(false));
    host.put(kValue, Variant("4711"));
    PropertyBag second;
    host.control().writeProperties(second);
    EXPECT_EQ(second.entries().front().name, "Value");
    EXPECT_EQ(second.read("Value"), Variant("4711"));
}

// Value 12 is too short for UPC-A, but the setters only notify while reading. The library runs
// once at the end, so one ErrNum 32500 and one error event follow the whole list.
TEST(ZuvEzevPersistence, LoadingRefreshesOnceAtTheEndAndReportsARejectedValueOnce) {
    TestHost host(true, false);
    PropertyBag bag;
    bag.write("Value", Variant("12"));
    bag.write("Symbology", Variant(std::int32_t{6})); // UPC-A needs 11 digits
    host.form.load(formWith(bag));
    EXPECT_EQ(host.errNum(), 32500);
    EXPECT_EQ(host.count(kErrorEvent), 1);
    // Every setter notified the host; the library spoke only at the end.
    // (The first notification is the new instance clearing ErrNum; the saved size comes before the
    // properties without a refresh of its own.)
    EXPECT_EQ(host.changes, (std::vector<std::string>{"ErrNum", "Value", "Symbology", "Resolution", "Size",
                                                      "Caption", "CheckDigit", "AutoSize", "ForeColor",
                                                      "BackColor", "ErrDesc", "ErrNum"}));
    EXPECT_TRUE(host.get(kAllowRefresh).toBool());
}

// Reading stops at the Size entry that cannot convert. Entries before it are applied and Caption
// after it is never read. The failure lands in ErrNum and ErrDesc with the routine name but raises
// no error event.
TEST(ZuvEzevPersistence, AnEntryThatCannotBeConvertedStopsReadingThere) {
    TestHost host(true, false);
    PropertyBag bag;
    bag.write("Value", Variant("777"));
    bag.write("Symbology", Variant(std::int32_t{3}));
    bag.write("Size", Variant("huge"));
    bag.write("Caption", Variant(std::int32_t{0}));
    host.form.load(formWith(bag));
    EXPECT_EQ(host.errNum(), 13);
    EXPECT_EQ(host.errDesc(), "Type mismatch [Details: UserControl_ReadProperties]");
    const State s = stateOf(host.control());
    EXPECT_EQ(s.value, "777");
    EXPECT_EQ(s.symbology, 3);
    EXPECT_EQ(s.resolution, 1); // read before the failure (its default)
    EXPECT_EQ(s.size, 36);      // creation value
    EXPECT_EQ(s.caption, 1);    // never read
    EXPECT_TRUE(host.get(kAllowRefresh).toBool());
    EXPECT_EQ(host.count(kErrorEvent), 0);
}

// The saved file spells property names in lower case, as in "size i2 36", and loading matches them
// regardless of case.
TEST(ZuvEzevPersistence, TheDemonstrationWindowsSavedFormLoadsWithLowerCaseNames) {
    TestHost host(true, false);
    host.form.load(sourceForm());
    EXPECT_EQ(host.form.name(), "frmNEMU");
    EXPECT_EQ(stateOf(host.control()), (State{"12345", 1, 1, 36, 1, false, true, 0, 0xFFFFFF}));
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_FALSE(host.caption().isEmpty());
    // Auto size on: the control takes the bar code's size, whatever the saved extent was.
    EXPECT_EQ(host.widget()->size(), host.label()->size());
    EXPECT_EQ(host.widget()->pos(), QPoint(8, 272)); // 120, 4080 twips
}

// A second control left at its creation values checks that each control is saved separately.
// Saving clears the modified flag, and a freshly loaded form starts unmodified.
TEST(ZuvEzevPersistence, SavedFormWrittenByTheHostLoadsBackTheSameProperties) {
    const auto file = std::filesystem::temp_directory_path() / "quor_nemu_roundtrip.qform";
    State saved;
    {
        TestHost host;
        host.form.addControl("NEMU32.ZuvEzev", "ZuvEzev2");
        host.put(kValue, Variant("98765"));
        host.put(kSymbology, Variant(3));
        host.put(kResolution, Variant(2));
        host.put(kSize, Variant(20));
        host.put(kCaption, Variant(0));
        host.put(kCheckDigit, Variant(true));
        host.put(kForeColor, Variant(0x800000));
        host.put(kBackColor, Variant(0x00FFFF));
        host.put(kAutoSize, Variant(false));
        saved = stateOf(host.control());
        EXPECT_TRUE(host.form.modified());
        host.form.save(file);
        EXPECT_FALSE(host.form.modified());
    }
    TestHost again(true, false);
    again.form.load(file);
    EXPECT_FALSE(again.form.modified());
    ASSERT_EQ(again.form.sites().size(), 2u);
    EXPECT_EQ(stateOf(again.control()), saved);
    EXPECT_EQ(stateOf(again.control("ZuvEzev2")), kCreation);
    EXPECT_EQ(again.errNum(), 0);
    std::filesystem::remove(file);
}

// Each case writes a corrupt or foreign file for a host that already holds one control with Value
// 555. Loading must throw and leave that control and its value in place.
TEST(ZuvEzevPersistence, ADamagedOrForeignFileLeavesTheFormAsItWas) {
    const auto dir = std::filesystem::temp_directory_path() / "quor_nemu_damaged";
    std::filesystem::create_directories(dir);
    std::ifstream in(sourceForm());
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        std::string text;
        int error;
    };
    // Cutting before the first "end" leaves the control block unterminated.
    std::string truncated = good.substr(0, good.find("end"));
    std::string badValue = good;
    // The search strings are 10 and 14 characters long, so each replace swaps exactly the text it
    // found.
    badValue.replace(badValue.find("size i2 36"), 10, "size i2 3x");
    std::string unknownClass = good;
    unknownClass.replace(unknownClass.find("NEMU32.ZuvEzev"), 14, "NEMU32.Missing");
    // Malformed files give 321, with the file name and a colon in the detail; an unknown class
    // gives 429; the last case is a few bytes that are no form at all.
    const Case cases[] = {{truncated, 321},
                          {badValue, 321},
                          {unknownClass, 429},
                          {"\x7f"
                           "ELF",
                           321}};
    for (const auto& c : cases) {
        TestHost host;
        host.put(kValue, Variant("555"));
        const auto file = dir / "damaged.qform";
        // The temporary ofstream flushes and closes at the end of this statement, before load
        // opens the file.
        std::ofstream(file, std::ios::trunc) << c.text;
        try {
            host.form.load(file);
            ADD_FAILURE() << c.text;
        } catch (const quor::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error);
            if (c.error == 321) {
                EXPECT_NE(e.detail().find("damaged.qform:"), std::string::npos) << e.detail();
            }
        }
        ASSERT_EQ(host.form.sites().size(), 1u);
        EXPECT_EQ(host.get(kValue), Variant("555"));
    }
    std::filesystem::remove_all(dir);
}

// A control saved with AutoSize off keeps its saved size: it reads its properties into that size and
// asks the library once, at the end of loading (each library call reports ErrNum 0 twice: the font
// string and the face name).
TEST(ZuvEzevPersistence, AFixedSizeControlReloadsAtItsSavedSizeWithOneRefresh) {
    // A hand-written form that gives only the extent, Value and AutoSize; the other properties
    // take their defaults.
    const std::string text =
        "quorform 1\nform frmTest\ncontrol NEMU32.ZuvEzev ZuvEzev1\n"
        "    extent 10583 5292\n    value string \"HELLO\"\n    autosize bool false\nend\n";
    TestHost host(true, false);
    host.form.load(parseSavedForm(text));
    QWidget* w = host.widget();
    EXPECT_EQ(w->size(), QSize(400, 200)); // 10583 x 5292 HIMETRIC at 96 dots per inch
    EXPECT_EQ(host.label()->size(), w->size());
    EXPECT_EQ(host.errNum(), 0);
    // Counting ErrNum notifications counts library calls, so any extra refresh during reading
    // would add two more.
    const auto errNumChanges = std::count(host.changes.begin(), host.changes.end(), "ErrNum");
    EXPECT_EQ(errNumChanges, 1 + 2); // creation, then one refresh
    // Saving the loaded form gives back the extent it was read with.
    const SavedForm again = host.form.save();
    EXPECT_EQ(again.controls[0].extentX, 10583);
    EXPECT_EQ(again.controls[0].extentY, 5292);
}
