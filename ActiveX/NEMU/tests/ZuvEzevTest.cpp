/*
 * Tests the bar code control through its dispatch interface: creation defaults, how library errors
 * reach ErrNum, events and design-time message boxes, deferred refresh, host vetoes, sizing, mouse
 * events, type information and the control factory. Each test builds a TestHost, usually clears
 * its records after setup, then puts properties and compares the recorded notifications, events
 * and boxes. translated runs the library's translation so captions can be compared with the
 * expected font string. catalogue gives the library's error text in the trimmed form that ErrDesc
 * holds.
 */
#include "TestHost.h"

#include "quor/FontText.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"

#include <QFont>
#include <QFontInfo>
#include <QTest>

#include <gtest/gtest.h>

using namespace test;

namespace {

// Expects the library to accept the input, then converts the font bytes to UTF-8, the form the
// caption and GetTranslatedString are compared against.
std::string translated(std::int32_t symbology, const std::string& value, bool check = false) {
    const auto t = quor::tavo_api::translate(symbology, value, check);
    EXPECT_EQ(t.code, 0);
    return quor::fontStringToUtf8(t.bytes);
}

// Strips spaces from both ends of the library's text, matching ErrDesc and the text after "Error =
// N  " in design-time boxes.
std::string catalogue(std::int32_t code) {
    std::string text = quor::tavo_api::errorText(code);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

} // namespace

// Run by the test nemu32_label_without_fonts, with the system's fonts only.
TEST(ZuvEzevWithoutFonts, ASubstitutedFaceShowsTheBytesAsWindows1252Characters) {
    // When the bar code face is installed, Qt reports it by name and no substitution can be
    // observed.
    if (QFontInfo(QFont("QUOR 39 MC")).family() == "QUOR 39 MC")
        GTEST_SKIP() << "the bar code faces are installed";
    TestHost host;
    const auto t = quor::tavo_api::translate(1, "123", false);
    // With another face, the caption is the bytes read as Windows-1252, while GetTranslatedString
    // still returns the font-string conversion.
    EXPECT_EQ(host.caption().toStdString(), quor::win1252ToUtf8(t.bytes));
    EXPECT_GT(host.label()->width(), 0);
    EXPECT_EQ(host.control().call(kGetTranslatedString), Variant(translated(1, "123")));
}

TEST(ZuvEzev, NewControlTakesItsDefaultsAndShowsThemSizedToTheBarCode) {
    TestHost host;
    EXPECT_EQ(host.get(kValue), Variant("123"));
    EXPECT_EQ(host.get(kSymbology), Variant(std::int32_t{1}));
    EXPECT_EQ(host.get(kResolution), Variant(std::int32_t{1}));
    EXPECT_EQ(host.get(kSize), Variant(std::int16_t{36}));
    EXPECT_EQ(host.get(kCaption), Variant(std::int32_t{1}));
    EXPECT_EQ(host.get(kCheckDigit).toInt32(), 0);
    EXPECT_EQ(host.get(kAutoSize).toInt32(), -1); // automation true
    EXPECT_EQ(host.get(kForeColor), Variant(std::int32_t{0}));
    EXPECT_EQ(host.get(kBackColor), Variant(std::int32_t{0xFFFFFF}));
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.errDesc(), "");
    EXPECT_TRUE(host.get(kAllowRefresh).toBool());

    EXPECT_EQ(host.caption().toStdString(), translated(1, "123"));
    EXPECT_EQ(host.control().call(kGetFontFaceName), Variant("QUOR 39 MC"));
    EXPECT_EQ(host.control().call(kGetTranslatedString), Variant(translated(1, "123")));
    const QFont font = host.label()->font();
    EXPECT_EQ(font.family(), "QUOR 39 MC");
    EXPECT_EQ(font.pointSizeF(), 36.0);
    EXPECT_FALSE(font.bold() || font.italic() || font.underline() || font.strikeOut());
    // With AutoSize on, the control is exactly the label's size.
    EXPECT_EQ(host.widget()->size(), host.label()->size());
    EXPECT_GT(host.label()->width(), 0);
    EXPECT_EQ(host.count(kChange), 0);
}

// Code 13 is refused by the library. The put stores and notifies, then reports 32511 while the
// label keeps its old caption and font.
TEST(ZuvEzev, RejectedSymbologyAtRunTimeKeepsTheBarCodeAndRaisesErrorEventOnce) {
    TestHost host;
    const QString before = host.caption();
    const QFont fontBefore = host.label()->font();
    host.clear();
    host.put(kSymbology, Variant(13));
    EXPECT_EQ(host.errNum(), 32511);
    EXPECT_EQ(host.errDesc(), catalogue(32511));
    EXPECT_FALSE(host.errDesc().empty());
    EXPECT_EQ(host.caption(), before);
    EXPECT_EQ(host.label()->font(), fontBefore);
    ASSERT_EQ(host.count(kErrorEvent), 1);
    // The event's arguments are the error number and the trimmed text.
    EXPECT_EQ(host.events[0].args[0], Variant(std::int32_t{32511}));
    EXPECT_EQ(host.events[0].args[1], Variant(catalogue(32511)));
    EXPECT_TRUE(host.boxes.shown.empty());
    // The property's own notification comes first, then ErrDesc before ErrNum.
    EXPECT_EQ(host.changes, (std::vector<std::string>{"Symbology", "ErrDesc", "ErrNum"}));
    // The handler scribbled over its arguments; the control kept its own values.
    EXPECT_EQ(host.errNum(), 32511);

    host.clear();
    // A symbology the library accepts clears both error properties and raises no event.
    host.put(kSymbology, Variant(1));
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.errDesc(), "");
    EXPECT_EQ(host.caption().toStdString(), translated(1, "123"));
    EXPECT_EQ(host.count(kErrorEvent), 0);
}

// At design time the same refusal appears once as "Error = 32511  " plus the text, with no title
// and an OK button only, and no event.
TEST(ZuvEzev, DesignTimeReportsLibraryErrorsInOneMessageBoxAndNoEvent) {
    TestHost host(false);
    host.clear();
    host.put(kSymbology, Variant(13));
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    EXPECT_EQ(host.boxes.shown[0].text, "Error = 32511  " + catalogue(32511));
    EXPECT_EQ(host.boxes.shown[0].title, "");
    EXPECT_EQ(host.boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(host.events.empty());
}

// Puts to ErrNum and ErrDesc leave 32511 stored and send no notification. Only design time
// explains the refusal, with one box per put, in put order.
TEST(ZuvEzev, ReadOnlyErrorPropertiesRefuseQuietlyAtRunTimeAndWithAMessageAtDesignTime) {
    for (bool runTime : {true, false}) {
        SCOPED_TRACE(runTime);
        TestHost host(runTime);
        host.put(kSymbology, Variant(13));
        host.clear();
        host.put(kErrNum, Variant(5));
        host.put(kErrDesc, Variant("mine"));
        EXPECT_EQ(host.errNum(), 32511);
        EXPECT_EQ(host.errDesc(), catalogue(32511));
        EXPECT_TRUE(host.changes.empty());
        if (runTime) {
            EXPECT_TRUE(host.boxes.shown.empty());
        } else {
            ASSERT_EQ(host.boxes.shown.size(), 2u);
            EXPECT_EQ(host.boxes.shown[0].text, "Error, the 'ErrNum' property is read-only");
            EXPECT_EQ(host.boxes.shown[1].text, "Error, the 'ErrDesc' property is read-only");
        }
    }
}

// With AllowRefresh false, setters store and notify without calling the library, so even a Value
// that UPC-A refuses leaves ErrNum 0. RefreshNow calls the library once, reports the error once
// and turns AllowRefresh back on; the refused value leaves the old caption.
TEST(ZuvEzev, AllowRefreshOffDefersTheLibraryUntilRefreshNow) {
    TestHost host;
    const QString before = host.caption();
    host.put(kAllowRefresh, Variant(false));
    host.clear();
    host.put(kValue, Variant("abc")); // letters: UPC-A refuses them
    host.put(kSymbology, Variant(6));
    EXPECT_EQ(host.caption(), before);
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.changes, (std::vector<std::string>{"Value", "Symbology"}));
    host.control().call(kRefreshNow);
    EXPECT_NE(host.errNum(), 0);
    EXPECT_EQ(host.count(kErrorEvent), 1);
    EXPECT_TRUE(host.get(kAllowRefresh).toBool());
    EXPECT_EQ(host.caption(), before);
}

TEST(ZuvEzev, HostVetoOfValueChangesNothingAndReportsNothing) {
    TestHost host;
    host.vetoValue = true;
    host.clear();
    host.put(kValue, Variant("999"));
    EXPECT_EQ(host.get(kValue), Variant("123"));
    EXPECT_TRUE(host.changes.empty());
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(host.errNum(), 0);
}

// Each case sets the symbology first, then a Value that fails at its own stage. 200 letters
// overflow the 128-byte font string, U+0151 has no Windows-1252 byte, and symbology 2 refuses a
// letter; each gives its code, its catalogue text and one event.
TEST(ZuvEzev, ValuesTheLibraryOrTheCodePageCannotTake) {
    struct Case {
        std::int32_t symbology;
        std::string value;
        std::int32_t code;
    };
    const Case cases[] = {
        {12, std::string(200, 'A'), 32510}, // the font string would not fit 128 bytes
        {1, "caf\xC3\xA9 \xC5\x91", 32505}, // U+0151 has no Windows-1252 byte
        {2, "12a4", 32507},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TestHost host;
        const QString before = host.caption();
        host.put(kSymbology, Variant(c.symbology));
        host.clear();
        host.put(kValue, Variant(c.value));
        EXPECT_EQ(host.errNum(), c.code);
        EXPECT_EQ(host.errDesc(), catalogue(c.code));
        EXPECT_EQ(host.count(kErrorEvent), 1);
    }
}

// The label must show each & as a character rather than as a mnemonic marker, so the caption
// equals the whole font string.
TEST(ZuvEzev, EveryByteOfTheFontStringReachesTheLabelAmpersandsIncluded) {
    TestHost host;
    host.put(kSymbology, Variant(11)); // Code 128 takes any ASCII
    host.put(kValue, Variant("A&B&&C"));
    ASSERT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.caption().toStdString(), translated(11, "A&B&&C"));
    EXPECT_EQ(host.control().call(kGetTranslatedString).toString(), translated(11, "A&B&&C"));
}

// Extender sizes are in the container's ScaleMode, twips by default at 15 per pixel, so 6000 twips
// give 400 pixels; the tolerance of 15 allows one pixel of rounding.
TEST(ZuvEzev, AutoSizeFollowsTheLabelAndOtherwiseTheLabelFillsTheControl) {
    TestHost host;
    Dispatch& extender = host.form.site("ZuvEzev1")->extender();
    for (const char* value : {"1", "123456789012"}) {
        host.put(kValue, Variant(value));
        EXPECT_EQ(host.widget()->size(), host.label()->size()) << value;
    }
    host.put(kAutoSize, Variant(false));
    extender.put("Width", Variant(6000.0f)); // twips
    extender.put("Height", Variant(3000.0f));
    EXPECT_EQ(host.widget()->width(), 400); // 96 dots per inch on the offscreen screen
    EXPECT_EQ(host.label()->size(), host.widget()->size());
    EXPECT_NEAR(extender.get("Width").toDouble(), 6000.0, 15.0);
    EXPECT_EQ(extender.get("Name"), Variant("ZuvEzev1"));
    Dispatch* container = extender.get("Container").toObject();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->get("ScaleMode"), Variant(std::int16_t{1}));
    container->call("Refresh");
    // Mode 7 is refused with 380.
    EXPECT_EQ(errorOf([&] { container->put("ScaleMode", Variant(7)); }), 380);
    // Inches: 400 dots at 96 dots per inch.
    container->put("ScaleMode", Variant(std::int16_t{5}));
    // In inches, mode 5, the 400-pixel width reads as 400/96; setting 2.5 inches gives 2.5 x 96 =
    // 240 pixels.
    EXPECT_FLOAT_EQ(extender.get("Width").toFloat(), 400.0f / 96.0f);
    extender.put("Width", Variant(2.5f));
    EXPECT_EQ(host.widget()->width(), 240);
    // Back to twips, the mode the container started in.
    container->put("ScaleMode", Variant(std::int16_t{1}));
}

// A click on the label reaches the control as MouseDown, MouseUp and Click, with MouseDown first.
// Button and shift are 16-bit codes, and x is in twips, the centre's pixel x times 15.
TEST(ZuvEzev, AClickOnTheBarCodeRaisesClickOnceAndChangeNever) {
    TestHost host;
    host.clear();
    const QPoint inside(host.label()->width() / 2, host.label()->height() / 2);
    QTest::mouseClick(host.label(), Qt::LeftButton, Qt::ShiftModifier, inside);
    EXPECT_EQ(host.count(kClick), 1);
    EXPECT_EQ(host.count(kMouseDown), 1);
    EXPECT_EQ(host.count(kMouseUp), 1);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.front().id, kMouseDown);
    EXPECT_EQ(host.events.front().args[0], Variant(std::int16_t{1}));            // left button
    EXPECT_EQ(host.events.front().args[1], Variant(std::int16_t{1}));            // shift
    EXPECT_NEAR(host.events.front().args[2].toDouble(), inside.x() * 15.0, 1.0); // twips
    host.clear();
    // A move to (1, 2) gives a y of 2 x 15 = 30 twips in argument 3.
    QTest::mouseMove(host.widget(), QPoint(1, 2));
    ASSERT_EQ(host.count(kMouseMove), 1);
    EXPECT_EQ(host.events[0].args[3].toDouble(), 30.0); // 2 pixels at 96 dots per inch, in twips
    host.clear();
    QTest::mouseDClick(host.widget(), Qt::LeftButton, {}, inside);
    // A double click raises DblClick, and no mouse action raises Change.
    EXPECT_EQ(host.count(kDblClick), 1);
    EXPECT_EQ(host.count(kChange), 0);
}

// Size 0 converts and is stored, then the refresh fails with 380. At run time this lands only in
// ErrNum and ErrDesc, with InternalRefresh as the routine, and raises no event or box.
TEST(ZuvEzev, RunTimeFailuresLandInErrNumWithTheRoutineName) {
    TestHost host;
    host.clear();
    host.put(kSize, Variant(0)); // no label font has size 0
    EXPECT_EQ(host.errNum(), 380);
    EXPECT_EQ(host.errDesc(), "Invalid property value [Details: InternalRefresh]");
    EXPECT_EQ(host.count(kErrorEvent), 0);
    EXPECT_TRUE(host.boxes.shown.empty());
    host.put(kSize, Variant(24));
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.label()->font().pointSizeF(), 24.0);
    // A conversion the dispatch interface cannot make reaches the caller; nothing is stored.
    EXPECT_EQ(errorOf([&] { host.put(kSize, Variant("big")); }), 13);
    // 40000 is above the 32767 limit of the 16-bit Size.
    EXPECT_EQ(errorOf([&] { host.put(kSize, Variant(40000)); }), 6);
    EXPECT_EQ(host.get(kSize), Variant(std::int16_t{24}));
    // Out-of-range codes are stored unchanged and judged by the library. A refused face name
    // leaves the new caption in the previous font.
    const QFont font = host.label()->font();
    // With refresh deferred, both puts reach the library in one RefreshNow. Resolution 9 stays
    // stored as given, and the library reports it as 32511.
    host.put(kAllowRefresh, Variant(false));
    host.put(kValue, Variant("NEW"));
    host.put(kResolution, Variant(9));
    host.control().call(kRefreshNow);
    EXPECT_EQ(host.get(kResolution), Variant(std::int32_t{9}));
    EXPECT_EQ(host.errNum(), 32511);
    EXPECT_EQ(host.caption().toStdString(), translated(1, "NEW"));
    EXPECT_EQ(host.label()->font(), font);
}

// Name lookup ignores case, and the counts pin the interface at twelve properties, four methods
// and seven events.
TEST(ZuvEzev, TypeInformationListsTheInterface) {
    TestHost host;
    const TypeInfo& info = host.control().typeInfo();
    EXPECT_EQ(info.libraryName, "NEMU32");
    EXPECT_EQ(info.libraryHelp, "QUOR Bar Code Font Control (4.6)");
    EXPECT_EQ(info.progId, "NEMU32.ZuvEzev");
    EXPECT_EQ(info.interfaceName, "_ZuvEzev");
    EXPECT_EQ(info.eventInterface, "__ZuvEzev");
    EXPECT_EQ(info.properties.size(), 12u);
    EXPECT_EQ(info.methods.size(), 4u);
    EXPECT_EQ(info.events.size(), 7u);
    EXPECT_EQ(info.idOfName("vALUE"), kValue);
    EXPECT_EQ(info.idOfName("refreshnow"), kRefreshNow);
    // Only Value carries the binding and request-edit flags; AllowRefresh is hidden and Size has
    // no flags.
    EXPECT_EQ(info.property(kValue)->flags,
              kBindable | kRequestEdit | kDisplayBind | kDefaultBind | kUiDefault);
    EXPECT_EQ(info.property(kAllowRefresh)->flags, kHidden);
    EXPECT_EQ(info.property(kSize)->flags, kNoFlags);
    EXPECT_EQ(info.property(kAutoSize)->help.substr(info.property(kAutoSize)->help.size() - 2), "\r\n");
    EXPECT_EQ(info.property(kSymbology)->typeName, "SymbologyConstants");
    EXPECT_EQ(info.event(kErrorEvent)->params.size(), 2u);
    EXPECT_EQ(info.event(kMouseDown)->params[2].type, VarType::Float);
    const EnumInfo* sym = info.enumeration("SymbologyConstants");
    ASSERT_NE(sym, nullptr);
    EXPECT_EQ(sym->members.size(), 12u);
    EXPECT_EQ(sym->members.back().name, "symCode39Standard");
    EXPECT_EQ(sym->members.back().value, 12);
    EXPECT_EQ(info.propertyPages, (std::vector<std::string>{"General", "StandardColor", "QXC_About"}));
}

// An unknown class gives 429 with its name in the detail and leaves no site behind. Class names
// match regardless of case, and so do control names, so LOWER collides with Lower. A name
// containing a space is also refused with 380.
TEST(ControlFactory, UnknownClassInAnExistingLibraryIsAClearError) {
    TestHost host(true, false);
    try {
        host.form.addControl("NEMU32.NoSuchControl", "x");
        FAIL();
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_NE(e.detail().find("NoSuchControl"), std::string::npos) << e.detail();
    }
    EXPECT_TRUE(host.form.sites().empty());
    host.form.addControl("nemu32.zuvezev", "Lower");
    EXPECT_EQ(errorOf([&] { host.form.addControl("NEMU32.ZuvEzev", "LOWER"); }), 380); // in use
    EXPECT_EQ(errorOf([&] { host.form.addControl("NEMU32.ZuvEzev", "two words"); }), 380);
    EXPECT_EQ(host.control("Lower").typeInfo().progId, "NEMU32.ZuvEzev");
}

// The host throws while being told of ErrDesc during the error report. The control stores the
// host's error in ErrDesc with Set_ErrDesc as the routine, then still stores 32511 and raises one
// event, so reporting does not start over.
TEST(ZuvEzev, AHostWhoseChangeNotificationFailsCannotTrapTheControlInALoop) {
    TestHost host;
    host.form.site("ZuvEzev1")->onPropertyChanged = [](std::string_view name) {
        if (name == "ErrDesc") throw quor::RuntimeError(quor::RuntimeErrorNumber::PathFileAccessError);
    };
    host.put(kSymbology, Variant(13)); // the error report itself fails in the host
    // Set_ErrDesc trapped the host's failure and returned; the report went on to store the code.
    EXPECT_EQ(host.errDesc(), "Path/File access error [Details: Set_ErrDesc]");
    EXPECT_EQ(host.errNum(), 32511);
    EXPECT_EQ(host.count(kErrorEvent), 1);
}
