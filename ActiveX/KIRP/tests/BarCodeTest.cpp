// The drawn control as a host sees it: its type information, its defaults, the puts' rules, the
// methods, the events, the error reporting, the symbol it shows (decoded by zxing-cpp or measured
// against the published patterns) and the automatic sizing.
#include "KirpHost.h"

#include "quor/host/ControlFactory.h"
#include "quor/host/FontObject.h"
#include "quor/host/PropertyBag.h"

#include <QTest>

#include <limits>

#include <gtest/gtest.h>

using namespace kirptest;

// Checks by name what the host would see: properties and methods are looked up by name, and help
// text, type names, events, enumerations and pages are compared exactly.
TEST(BarCode, TypeInformationPublishesTheInterfaceEventsEnumerationsAndPages) {
    KirpHost host;
    const TypeInfo& t = host.control().typeInfo();
    EXPECT_EQ(t.progId, "KIRP32.BarCode");
    EXPECT_EQ(t.libraryHelp, "QUOR Bar Code Drawing Control (4.6)");
    EXPECT_EQ(t.interfaceName, "_BarCode");
    EXPECT_EQ(t.eventInterface, "__BarCode");
    struct Member {
        const char* name;
        DispId id;
    };
    for (const Member m : {Member{"Value", kValue},
                           {"CaptionValue", kCaptionValue},
                           {"ErrDesc", kErrDesc},
                           {"ErrNum", kErrNum},
                           {"PDF417_Rows", kPDF417Rows},
                           {"Ratio", kRatio},
                           {"CaptionColor", kCaptionColor},
                           {"MaxiCode_ClassOfService", kMaxiCodeClassOfService},
                           {"Render", kRender},
                           {"ShowAboutBox", kShowAboutBox},
                           {"WriteFile", kWriteFile},
                           {"GetSymName", kGetSymName},
                           {"RefreshOff", kRefreshOff}})
        EXPECT_EQ(t.idOfName(m.name), m.id) << m.name;
    // One entry per row in BarCode::properties().
    EXPECT_EQ(t.properties.size(), 30u);
    EXPECT_EQ(t.property(kRatio)->help,
              "Specifies the wide-to-narrow bar ratio in 0.1 increments.  Valid range is 2.0 to 3.0.");
    EXPECT_EQ(t.property(kPDF417Rows)->typeName, "PDF417_Rows_Const");
    EXPECT_EQ(t.property(kBarColor)->typeName, "OLE_COLOR");
    EXPECT_EQ(t.property(kCaptionFont)->typeName, "StdFont");
    std::vector<std::string> events;
    for (const auto& e : t.events)
        events.push_back(std::to_string(e.id) + e.name);
    EXPECT_EQ(events, (std::vector<std::string>{"1Click", "2DblClick", "3MouseMove", "4MouseDown", "5MouseUp",
                                                "6KeyDown", "7KeyPress", "8KeyUp", "9ErrorEvent"}));
    ASSERT_EQ(t.enums.size(), 8u);
    // Rows_Auto plus the 88 values from 3 to 90.
    EXPECT_EQ(t.enumeration("PDF417_Rows_Const")->members.size(), 89u);
    EXPECT_EQ(t.enumeration("PDF417_ECLvl_Const")->members.front().value, -1);
    EXPECT_EQ(t.enumeration("SymbologyConstants")->members.back().name, "symDataMatrix");
    EXPECT_EQ(t.propertyPages, (std::vector<std::string>{"QBC_General", "QBC_Caption", "StandardFont",
                                                         "StandardColor", "QBC_About"}));
}

// KirpHost(false) puts the form in design mode, the only mode in which the shpBack border is
// visible; setUserMode(true) hides it.
TEST(BarCode, ANewControlDrawsCode39OfItsDefaultsAndTheDesignBorderShowsOnlyAtDesignTime) {
    KirpHost host(false);
    Control& c = host.control();
    EXPECT_EQ(c.get(kValue), Variant("123"));
    EXPECT_EQ(c.get(kAlignment), Variant(std::int32_t{2}));
    EXPECT_EQ(c.get(kRatio), Variant(2.5f));
    EXPECT_EQ(c.get(kBarWidth), Variant(22.0));
    EXPECT_EQ(c.get(kMaxiCodeCountryCode), Variant("840"));
    EXPECT_EQ(c.get(kPDF417ErrLvl), Variant(std::int32_t{-1}));
    const FontValue font = c.get(kCaptionFont).toFont();
    EXPECT_EQ(font.name, "QUOR OCR B");
    EXPECT_EQ(font.size, 12.0);
    c.call(kRefreshNow);
    EXPECT_EQ(host.errNum(), 0) << host.errDesc();
    EXPECT_GT(c.get(kDrawnWidth).toFloat(), 0.0f);
    // The symbol the control shows is handed to zxing-cpp and must decode as Code 39 "123", the
    // defaults.
    EXPECT_EQ(decode(shownSymbol(c), ZXing::BarcodeFormat::Code39), "123");
    QWidget* border = host.widget()->findChild<QWidget*>("shpBack");
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(border->isVisible());
    EXPECT_EQ(border->geometry(), host.widget()->rect());
    host.form.setUserMode(true);
    EXPECT_FALSE(border->isVisible());
}

// RefreshOff holds repaints while the case's properties are put one by one, so no half-set
// combination is drawn. RefreshOn releases them, and AutoSize then fits the widget.
TEST(BarCode, EverySymbologyShowsAValueThatReadsBack) {
    for (const auto& sc : symbologyCases()) {
        SCOPED_TRACE(sc.symbology);
        KirpHost host;
        Control& c = host.control();
        c.call(kRefreshOff);
        c.put(kSymbology, Variant(sc.symbology));
        c.put(kValue, Variant(sc.value));
        c.put(kBarWidth, Variant(sc.barWidth));
        for (const auto& [id, value] : sc.extra)
            c.put(id, value);
        c.call(kRefreshOn);
        c.put(kAutoSize, Variant(true)); // the form passes the probe: the control fits the symbol
        EXPECT_EQ(host.errNum(), 0) << host.errDesc();
        EXPECT_EQ(checkSymbol(sc, shownSymbol(c)), "");
    }
}

// Runs once at design time and once at run time: the stored value and the notification are the
// same, and only the message box differs.
TEST(BarCode, RatioTakesOnlyTenthsFromTwoToThreeAndComplainsOnlyAtDesignTime) {
    for (bool runTime : {false, true}) {
        KirpHost host(runTime);
        host.clear();
        host.put(kRatio, Variant(2.05f));
        EXPECT_EQ(host.get(kRatio), Variant(2.5f));
        EXPECT_EQ(host.changes.front(), "Ratio");
        EXPECT_GE(host.drawings(), 1); // it repaints all the same
        if (runTime) {
            EXPECT_TRUE(host.boxes.shown.empty());
        } else {
            ASSERT_EQ(host.boxes.shown.size(), 1u);
            EXPECT_EQ(host.boxes.shown[0].text,
                      "Error, valid range for 'Ratio' is 2.0 to 3.0, specified in 0.1 increments");
        }
        host.put(kRatio, Variant(2.1f));
        EXPECT_EQ(host.get(kRatio), Variant(2.1f));
        host.put(kRatio, Variant(2.1)); // a double that is 2.1 as a 32-bit float
        EXPECT_EQ(host.get(kRatio), Variant(2.1f));
    }
}

// At design time each read-only put shows its own box, and both fields keep their values.
TEST(BarCode, ErrNumAndErrDescAreReadOnlyAndValueAsksTheHostFirst) {
    KirpHost host(false);
    host.put(kErrNum, Variant(std::int16_t{5}));
    host.put(kErrDesc, Variant("x"));
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_EQ(host.errDesc(), "");
    ASSERT_EQ(host.boxes.shown.size(), 2u);
    EXPECT_EQ(host.boxes.shown[0].text, "Error, the 'ErrNum' property is read-only");
    EXPECT_EQ(host.boxes.shown[1].text, "Error, the 'ErrDesc' property is read-only");
    // With vetoValue set the host refuses the edit, so Value stays "123".
    host.vetoValue = true;
    host.put(kValue, Variant("999"));
    EXPECT_EQ(host.get(kValue), Variant("123"));
}

// Each put notifies under the row's notify name, not its property name.
TEST(BarCode, NotificationsNameTheSavedKeysAndNarrowingFailsWithTheRoutineLabel) {
    KirpHost host;
    const std::pair<DispId, const char*> cases[] = {{kPDF417Rows, "2D_Rows"},
                                                    {kPDF417Cols, "2D_Cols"},
                                                    {kPDF417ErrLvl, "2D_ErrLvl"},
                                                    {kPDF417Truncate, "2D_Truncate"},
                                                    {kMaxiCodePostalCode, "MaxiCode_Postalcode"},
                                                    {kBarColor, "BarColor"}};
    for (const auto& [id, name] : cases) {
        host.clear();
        host.put(id, id == kMaxiCodePostalCode ? Variant("1") : Variant(std::int32_t{0}));
        ASSERT_FALSE(host.changes.empty());
        EXPECT_EQ(host.changes.front(), name);
    }
    // 40000 does not fit the 16-bit field, so the put fails with Overflow (6) and the field keeps
    // 0.
    host.put(kPDF417Rows, Variant(std::int32_t{40000}));
    EXPECT_EQ(host.errNum(), 6);
    EXPECT_EQ(host.errDesc(), "Overflow [Details: 2D_Rows]");
    EXPECT_EQ(host.get(kPDF417Rows), Variant(std::int32_t{0}));
}

// Each of the four non-numbers is tried on each of the five sizes: error 380 every time, and the
// old value kept.
TEST(BarCode, ASizeThatIsNotANumberIsRefusedSoTheControlStillSavesAndReloads) {
    KirpHost host;
    const DispId measures[] = {kBarWidth, kBarHeight, kUPCBarHeight, kDrawnWidth, kDrawnHeight};
    const Variant notNumbers[] = {Variant(std::numeric_limits<float>::quiet_NaN()),
                                  Variant(std::numeric_limits<float>::infinity()),
                                  Variant(-std::numeric_limits<double>::infinity()),
                                  Variant(std::numeric_limits<double>::quiet_NaN())};
    for (const DispId id : measures) {
        const Variant before = host.get(id);
        const std::string name = host.control().typeInfo().property(id)->name;
        for (const Variant& value : notNumbers) {
            host.put(id, value);
            EXPECT_EQ(host.errNum(), 380) << name << " " << value.toString();
            EXPECT_EQ(host.errDesc(), "Invalid property value [Details: " + name + "]");
            EXPECT_EQ(host.get(id), before) << name;
        }
    }
    // Any finite size is taken as it is, however odd.
    host.put(kBarHeight, Variant(-3.5f));
    EXPECT_EQ(host.get(kBarHeight), Variant(-3.5f));
    // Save, load into a fresh control and save again; equal bags show that every stored size
    // survives the round trip.
    PropertyBag saved;
    host.control().writeProperties(saved);
    KirpHost other;
    other.control().readProperties(saved);
    PropertyBag again;
    other.control().writeProperties(again);
    EXPECT_EQ(again, saved);
}

// Codes 0 and 16 lie outside 1 to 15. The UPC set 6, 7, 9 and 10 is UPC-A, UPC-E, EAN/JAN-8 and
// EAN/JAN-13; bar size is expected not to apply only to 8, PostNet.
TEST(BarCode, MethodsAnswerBySymbology) {
    KirpHost host;
    Control& c = host.control();
    for (std::int32_t s = 0; s <= 16; ++s) {
        c.call(kRefreshOff);
        c.put(kSymbology, Variant(s));
        const bool upc = s == 6 || s == 7 || s == 9 || s == 10;
        const bool twoWidths = !(s == 5 || upc || s == 8 || s == 11 || s == 13 || s == 14 || s == 15);
        EXPECT_EQ(c.call(kIsAUPC).toBool(), upc) << s;
        EXPECT_EQ(c.call(kDoesBarSizeApply).toBool(), s != 8) << s;
        EXPECT_EQ(c.call(kDoesRatioApply).toBool(), twoWidths) << s;
        EXPECT_EQ(c.call(kDoesChkDigitApply).toBool(), twoWidths) << s;
    }
    const std::pair<std::int32_t, const char*> names[] = {{0, "?"},
                                                          {1, "Code 39 Full"},
                                                          {2, "Interleaved 2of5"},
                                                          {12, "Code 39 Standard"},
                                                          {13, "PFD417"},
                                                          {15, "Data Matrix"},
                                                          {16, "?"}};
    for (const auto& [s, name] : names) {
        c.put(kSymbology, Variant(s));
        EXPECT_EQ(c.call(kGetSymName), Variant(name)) << s;
    }
}

// While RefreshOff is in force a put draws nothing and DrawnWidth keeps its old value until
// RefreshNow.
TEST(BarCode, RefreshOffHoldsRepaintsUntilRefreshNowAndFontChangesWaitForARepaint) {
    KirpHost host;
    Control& c = host.control();
    c.call(kRefreshNow);
    const float narrow = c.get(kDrawnWidth).toFloat();
    c.call(kRefreshOff);
    host.clear();
    c.put(kBarWidth, Variant(30.0));
    EXPECT_EQ(host.drawings(), 0);
    EXPECT_EQ(c.get(kDrawnWidth).toFloat(), narrow);
    c.call(kRefreshNow);
    EXPECT_EQ(host.drawings(), 1);
    const float wide = c.get(kDrawnWidth).toFloat();
    EXPECT_GT(wide, narrow);
    // The font object is the control's own: a change made through it shows at the next repaint.
    auto* font = dynamic_cast<FontObject*>(c.get(kCaptionFont).toObject());
    ASSERT_NE(font, nullptr);
    c.call(kRefreshOn);
    const float height = c.get(kDrawnHeight).toFloat();
    font->put("Size", Variant(36.0));
    EXPECT_EQ(c.get(kDrawnHeight).toFloat(), height);
    c.call(kRefreshNow);
    EXPECT_GT(c.get(kDrawnHeight).toFloat(), height);
}

// UPC-A (6) cannot take "12AB", so the engine reports a code of 32500 or more. At run time this
// raises ErrorEvent with the code as int16; at design time it shows "Error = code  description"
// instead.
TEST(BarCode, EngineErrorsRaiseErrorEventAtRunTimeAndAMessageAtDesignTime) {
    for (bool runTime : {true, false}) {
        KirpHost host(runTime);
        Control& c = host.control();
        c.call(kRefreshNow);
        const float width = c.get(kDrawnWidth).toFloat();
        host.clear();
        c.put(kSymbology, Variant(std::int32_t{6}));
        c.put(kValue, Variant("12AB"));
        const std::int32_t code = host.errNum();
        EXPECT_GE(code, 32500);
        EXPECT_FALSE(host.errDesc().empty());
        EXPECT_EQ(c.get(kDrawnWidth).toFloat(), width); // the last good size stays
        if (runTime) {
            ASSERT_GE(host.count(kErrorEvent), 1);
            EXPECT_EQ(host.events.back().args[0], Variant(static_cast<std::int16_t>(code)));
            EXPECT_EQ(host.events.back().args[1], Variant(host.errDesc()));
            EXPECT_TRUE(host.boxes.shown.empty());
        } else {
            EXPECT_EQ(host.count(kErrorEvent), 0);
            ASSERT_FALSE(host.boxes.shown.empty());
            EXPECT_EQ(host.boxes.shown.back().text,
                      "Error = " + std::to_string(code) + "  " + host.errDesc());
        }
        // An unknown surface is the engine's 32515, through the same path.
        host.clear();
        c.put(kSymbology, Variant(std::int32_t{1}));
        // 987654 is not a surface the engine knows, so Render reports 32515 through the same error
        // path.
        std::array<Variant, 1> args{Variant(std::int32_t{987654})};
        c.call(kRender, args);
        EXPECT_EQ(host.errNum(), 32515);
        EXPECT_EQ(host.errDesc(), "ERROR: Invalid device context specified.");
    }
}

// Clearing Value neither repaints nor changes the last drawn width.
TEST(BarCode, AnEmptyValueDrawsNothingAndChangesNothing) {
    KirpHost host;
    Control& c = host.control();
    c.call(kRefreshNow);
    const float width = c.get(kDrawnWidth).toFloat();
    host.clear();
    c.put(kValue, Variant(""));
    EXPECT_EQ(host.drawings(), 0);
    EXPECT_EQ(c.get(kDrawnWidth).toFloat(), width);
}

// At this display 10 pixels come to 150 twips. Setting the container's ScaleMode to 3 makes the
// next events report pixels, so Y is 40.
TEST(BarCode, MouseAndKeyEventsReachTheHostInItsUnits) {
    KirpHost host;
    QWidget* w = host.widget();
    host.clear();
    QTest::mouseClick(w, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    EXPECT_EQ(host.count(kMouseDown), 1);
    EXPECT_EQ(host.count(kMouseUp), 1);
    EXPECT_EQ(host.count(kClick), 1);
    ASSERT_EQ(host.events.front().id, kMouseDown);
    EXPECT_EQ(host.events.front().args[0], Variant(std::int16_t{1}));
    EXPECT_EQ(host.events.front().args[1], Variant(std::int16_t{1}));
    EXPECT_NEAR(host.events.front().args[2].toDouble(), 150.0, 0.5); // twips
    host.form.site("BarCode1")
        ->extender()
        .get("Container")
        .toObject()
        ->put("ScaleMode", Variant(std::int16_t{3}));
    host.clear();
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(host.count(kDblClick), 1);
    QTest::mouseMove(w, QPoint(30, 40));
    ASSERT_GE(host.count(kMouseMove), 1);
    EXPECT_EQ(host.events.back().args[3], Variant(40.0f)); // pixels
    host.clear();
    // Shift reports key code 16 and 'A' key code 65, each with the Shift mask 1; KeyPress carries
    // the character 'A'.
    QTest::keyClick(w, 'A', Qt::ShiftModifier); // shift down, A down and up, shift up
    std::vector<DispId> order;
    for (const auto& e : host.events)
        order.push_back(e.id);
    EXPECT_EQ(order, (std::vector<DispId>{kKeyDown, kKeyDown, kKeyPress, kKeyUp, kKeyUp}));
    ASSERT_EQ(host.events.size(), 5u);
    EXPECT_EQ(host.events[0].args[0], Variant(std::int16_t{16}));
    EXPECT_EQ(host.events[1].args[0], Variant(std::int16_t{65}));
    EXPECT_EQ(host.events[1].args[1], Variant(std::int16_t{1}));
    EXPECT_EQ(host.events[2].args[0], Variant(std::int16_t{'A'}));
    EXPECT_EQ(host.events[3].args[0], Variant(std::int16_t{65}));
}
