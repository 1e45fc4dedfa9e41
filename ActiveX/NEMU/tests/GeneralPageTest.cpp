/*
 * Tests the General property page of the bar code control: its widgets, how it loads from a
 * selection, how a symbology choice resets dependent fields, how applyChanges writes back and
 * reports errors, and the frame that hosts the page. Each test builds a TestHost and opens the
 * page through Page, which loads the selection and clears the changed flag. The test then drives
 * the widgets as a user would. Widgets are found by object name, so renaming one in the page
 * breaks these lookups. Results are checked through the host's recorded notifications, its message
 * boxes and the control's property values.
 */
#include "TestHost.h"

#include "quor/host/PropertyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace test;

namespace {

// The General page of a control, opened on a selection, driven through its widgets.
struct Page {
    // The page is created by the control itself and has no parent widget, so the unique_ptr is its
    // only owner.
    explicit Page(TestHost& host, std::vector<Dispatch*> selection = {})
        : page(host.control().createPropertyPage("General", nullptr)) {
        // With no selection given, the host's first control is selected instead, so most tests
        // pass only the host.
        if (selection.empty()) selection.push_back(&host.control());
        page->selectionChanged(selection);
        // Loading the fields may mark the page changed; clearing the flag here lets tests check
        // changed() for their own edits only.
        page->setChanged(false);
    }
    template <class T> T* find(const char* name) { return page->findChild<T*>(name); }
    QComboBox* symbology() { return find<QComboBox>("cboSymbology"); }
    QComboBox* resolution() { return find<QComboBox>("cboResolution"); }
    QLineEdit* size() { return find<QLineEdit>("txtSize"); }
    QLineEdit* value() { return find<QLineEdit>("txtValue"); }
    QCheckBox* checkDigit() { return find<QCheckBox>("chkCheckDigit"); }
    QCheckBox* caption() { return find<QCheckBox>("chkCaption"); }
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the signal
    // is emitted by hand to run the page's symbology rule. The ASSERT returns from this helper
    // only, and the calling test goes on to fail its later checks.
    void chooseSymbology(const QString& text) {
        const int index = symbology()->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        symbology()->setCurrentIndex(index);
        emit symbology()->activated(index);
    }
    // Selecting everything first makes the typed text replace the field, and the key clicks go
    // through the edit's user-input path, so the page treats the text as a user edit.
    void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    std::unique_ptr<PropertyPage> page;
};

} // namespace

// Items are sorted alphabetically, but each carries its symbology code as item data, so the index
// and the stored code differ. For example, index 1 is Code 128 and stores 11.
TEST(GeneralPage, ControlsCaptionsSortedListAndItemCodes) {
    TestHost host;
    Page p(host);
    EXPECT_EQ(p.page->caption(), "General");
    EXPECT_EQ(p.page->sizeTwips(), QSize(5925, 3495));
    const char* sorted[] = {
        "Codabar",    "Code 128",  "Code 3 of 9 Full",   "Code 3 of 9 Standard", "Code 93",
        "EAN/JAN-13", "EAN/JAN-8", "Interleaved 2 of 5", "MSI/Plessey",          "PostNet",
        "UPC-A",      "UPC-E"};
    // codes[i] is the item data expected beside sorted[i].
    const int codes[] = {3, 11, 1, 12, 5, 10, 9, 2, 4, 8, 6, 7};
    ASSERT_EQ(p.symbology()->count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p.symbology()->itemText(i), sorted[i]);
        EXPECT_EQ(p.symbology()->itemData(i).toInt(), codes[i]);
    }
    ASSERT_EQ(p.resolution()->count(), 3);
    EXPECT_EQ(p.resolution()->itemText(2), "High");
    EXPECT_EQ(p.find<QLabel>("lblSize")->text(), "Point Si&ze:");
    // The buddy makes the Alt+Z mnemonic of the size label move the focus to the size field.
    EXPECT_EQ(p.find<QLabel>("lblSize")->buddy(), p.size());
    EXPECT_EQ(p.find<QPushButton>("cmdDefaults")->text(), "&Defaults");
    // Positions are given in twips: 120, 1020, 2325, 315 at 96 dots per inch.
    EXPECT_EQ(p.symbology()->geometry(), QRect(8, 68, 155, 21));
    // Tab order.
    const auto nextTabStop = [](QWidget* w) {
        // Steps along the focus chain, skipping labels and other widgets that do not take Tab
        // focus.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // The expected tab order starts at the value field and ends at the Defaults button.
    EXPECT_EQ(nextTabStop(p.value()), p.symbology());
    EXPECT_EQ(nextTabStop(p.symbology()), p.resolution());
    EXPECT_EQ(nextTabStop(p.resolution()), p.size());
    EXPECT_EQ(nextTabStop(p.size()), p.checkDigit());
    EXPECT_EQ(nextTabStop(p.checkDigit()), p.caption());
    EXPECT_EQ(nextTabStop(p.caption()), p.find<QPushButton>("cmdDefaults"));
    // Fields loaded from the control.
    EXPECT_EQ(p.value()->text(), "123");
    // Symbology 1 shows as Code 3 of 9 Full and resolution 1 as Medium, the creation values.
    EXPECT_EQ(p.symbology()->currentText(), "Code 3 of 9 Full");
    EXPECT_EQ(p.resolution()->currentText(), "Medium");
    EXPECT_EQ(p.size()->text(), "36");
    EXPECT_TRUE(p.caption()->isChecked());
    EXPECT_FALSE(p.checkDigit()->isChecked());
    EXPECT_EQ(p.checkDigit()->text(), "Chec&k Digit");
}

// Symbology 6 is UPC-A. Opening the page does not apply the family rule, so size and resolution
// keep the control's 36 and Medium. Caption and Check Digit are disabled for this symbology.
TEST(GeneralPage, OpeningOnUpcAKeepsTheControlsSizeAndDisablesTheBoxes) {
    TestHost host;
    host.put(kSymbology, Variant(6));
    Page p(host);
    EXPECT_EQ(p.symbology()->currentText(), "UPC-A");
    EXPECT_FALSE(p.caption()->isEnabled());
    EXPECT_FALSE(p.checkDigit()->isEnabled());
    EXPECT_EQ(p.size()->text(), "36");
    EXPECT_EQ(p.resolution()->currentText(), "Medium");
}

TEST(GeneralPage, SymbologyChangesFollowTheFamilyRule) {
    struct Step {
        const char* choose;
        const char* size;
        const char* resolution;
    };
    TestHost host;
    host.put(kSymbology, Variant(6));
    Page p(host);
    // The rule rewrites size and resolution only when a choice moves into or out of the UPC/EAN
    // family, measured from the symbology chosen before it.
    const Step steps[] = {
        {"Codabar", "36", "Medium"},  // out of the UPC/EAN family
        {"EAN/JAN-13", "72", "High"}, // into it
        {"UPC-A", "72", "High"},      // within it: unchanged
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.choose);
        // Size is set to 50 and resolution to index 0, Low, before each choice, so any value the
        // rule writes shows.
        p.type(p.size(), "50"); // something the rule would overwrite
        p.resolution()->setCurrentIndex(0);
        emit p.resolution()->activated(0);
        p.chooseSymbology(s.choose);
        // Within the family the rule leaves both fields alone, so the 50 and Low just set survive,
        // and this step's own size and resolution entries go unused.
        if (std::string(s.choose) == "UPC-A") {
            EXPECT_EQ(p.size()->text(), "50");
            EXPECT_EQ(p.resolution()->currentText(), "Low");
        } else {
            EXPECT_EQ(p.size()->text(), s.size);
            EXPECT_EQ(p.resolution()->currentText(), s.resolution);
        }
    }
    // The typed edits and the rule's writes mark the page changed.
    EXPECT_TRUE(p.page->changed());

    // PostNet sets size 9 and disables the resolution, caption and check digit widgets.
    p.chooseSymbology("PostNet");
    EXPECT_EQ(p.size()->text(), "9");
    EXPECT_FALSE(p.resolution()->isEnabled());
    EXPECT_FALSE(p.caption()->isEnabled());
    EXPECT_FALSE(p.checkDigit()->isEnabled());

    // MSI/Plessey relabels the box for two check digits and enables it. Code 93 restores the
    // single label and disables the box but keeps Caption enabled.
    p.chooseSymbology("MSI/Plessey");
    EXPECT_EQ(p.checkDigit()->text(), "2 Chec&k Digits");
    EXPECT_TRUE(p.checkDigit()->isEnabled());
    p.chooseSymbology("Code 93");
    EXPECT_EQ(p.checkDigit()->text(), "Chec&k Digit");
    EXPECT_FALSE(p.checkDigit()->isEnabled());
    EXPECT_TRUE(p.caption()->isEnabled());
}

// At design time, Caption 5 is neither value the box stands for, so the box loads unticked and
// apply writes 0. The expected notifications show the write order, then one refresh whose two
// library calls each report ErrDesc and ErrNum.
TEST(GeneralPage, ApplyWritesTheSixFieldsInOrderThenRefreshesOnce) {
    TestHost host(false);
    host.put(kCaption, Variant(5)); // neither capNone nor capBelow
    Page p(host);
    EXPECT_FALSE(p.caption()->isChecked());
    p.type(p.value(), "4711");
    p.checkDigit()->click();
    // Code 128 is written as 11, and the disabled box's tick is still written as CheckDigit true.
    p.chooseSymbology("Code 128"); // disables the box, leaves it ticked
    EXPECT_FALSE(p.checkDigit()->isEnabled());
    p.type(p.size(), "24");
    // Clearing drops the notifications from loading and editing, so only apply's own writes are
    // compared.
    host.clear();
    p.page->applyChanges();
    EXPECT_EQ(host.changes,
              (std::vector<std::string>{"CheckDigit", "Size", "Value", "Symbology", "Resolution", "Caption",
                                        "ErrDesc", "ErrNum", "ErrDesc", "ErrNum"}));
    EXPECT_EQ(host.get(kValue), Variant("4711"));
    EXPECT_EQ(host.get(kSymbology), Variant(std::int32_t{11}));
    EXPECT_EQ(host.get(kSize), Variant(std::int16_t{24}));
    EXPECT_EQ(host.get(kCaption), Variant(std::int32_t{0}));
    EXPECT_TRUE(host.get(kCheckDigit).toBool());
    EXPECT_EQ(host.errNum(), 0);
    EXPECT_TRUE(host.boxes.shown.empty());
}

// applyChanges writes the fields in the order shown above and throws at the first one that cannot
// convert. Here that is error 13 for the text "big" in Size.
TEST(GeneralPage, ASizeThatIsNotANumberFailsTheApplyAndTheControlStillRefreshes) {
    TestHost host(false);
    Page p(host);
    p.checkDigit()->click();
    p.type(p.value(), "999");
    p.type(p.size(), "big");
    try {
        p.page->applyChanges();
        FAIL();
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_TRUE(host.get(kCheckDigit).toBool()); // assigned before the failure
    EXPECT_EQ(host.get(kValue), Variant("123")); // after it: not written
    // Refresh is switched back on even though apply stopped part way.
    EXPECT_TRUE(host.get(kAllowRefresh).toBool());
    // 40000 is above 32767, the limit of the 16-bit Size, so the conversion fails with another
    // error number.
    p.type(p.size(), "40000");
    EXPECT_EQ(errorOf([&] { p.page->applyChanges(); }), 6);
}

// UPC-A refuses the three-digit value. At design time the control reports the library's error in
// its own message box, starting "Error = 32500  ", and applyChanges returns normally with no event
// raised.
TEST(GeneralPage, ALibraryErrorDuringApplyIsTheControlsOwnMessageAtDesignTime) {
    TestHost host(false);
    Page p(host);
    p.chooseSymbology("UPC-A");
    p.type(p.value(), "123");
    p.page->applyChanges(); // no error reaches the frame
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    // rfind starting at position 0 checks that the text begins with the prefix.
    EXPECT_EQ(host.boxes.shown[0].text.rfind("Error = 32500  ", 0), 0u) << host.boxes.shown[0].text;
    EXPECT_EQ(host.errNum(), 32500);
    EXPECT_TRUE(host.events.empty());
}

TEST(GeneralPage, TheTextFieldsSelectTheirTextWhenTheyGetTheFocus) {
    TestHost host;
    Page p(host);
    // The page must be shown and active for setFocus to deliver a focus-in event.
    p.page->show();
    p.page->activateWindow();
    QApplication::setActiveWindow(p.page.get());
    for (QLineEdit* edit : {p.value(), p.size()}) {
        // Moving the cursor to 0 clears any selection, so the check proves that getting the focus
        // selected the text.
        edit->setCursorPosition(0);
        edit->setFocus(Qt::TabFocusReason);
        // Focus events are queued; processing them runs the page's select-on-focus handling.
        QApplication::processEvents();
        EXPECT_EQ(edit->selectedText(), edit->text()) << edit->objectName().toStdString();
    }
}

// The second control has its own Value, 222, so any load from it or write to it would show.
TEST(GeneralPage, WithTwoControlsSelectedOnlyTheFirstIsLoadedAndChanged) {
    TestHost host;
    host.form.addControl("NEMU32.ZuvEzev", "ZuvEzev2");
    host.control("ZuvEzev2").put(kValue, Variant("222"));
    Page p(host, {&host.control("ZuvEzev1"), &host.control("ZuvEzev2")});
    EXPECT_EQ(p.value()->text(), "123");
    p.type(p.value(), "111");
    p.page->applyChanges();
    EXPECT_EQ(host.control("ZuvEzev1").get(kValue), Variant("111"));
    EXPECT_EQ(host.control("ZuvEzev2").get(kValue), Variant("222"));
}

// Every field starts away from its creation value, so Defaults must reset each one and mark the
// page changed.
TEST(GeneralPage, DefaultsRestoreTheCreationValues) {
    TestHost host;
    host.put(kSymbology, Variant(6));
    host.put(kValue, Variant("01234567890"));
    host.put(kCheckDigit, Variant(true));
    host.put(kCaption, Variant(0));
    Page p(host);
    p.find<QPushButton>("cmdDefaults")->click();
    EXPECT_EQ(p.value()->text(), "123");
    EXPECT_EQ(p.symbology()->currentText(), "Code 3 of 9 Full");
    EXPECT_EQ(p.resolution()->currentText(), "Medium");
    EXPECT_EQ(p.size()->text(), "36");
    EXPECT_FALSE(p.checkDigit()->isChecked());
    EXPECT_TRUE(p.caption()->isChecked());
    EXPECT_TRUE(p.page->changed());
}

// Design time. Apply starts disabled and any edit in a page enables it.
TEST(GeneralPage, TheFrameShowsGeneralColourAndAboutWithApplyEnabledByEdits) {
    TestHost host(false);
    PropertyFrame frame({&host.control()}, host.boxes);
    ASSERT_EQ(frame.tabs()->count(), 3);
    EXPECT_EQ(frame.tabs()->tabText(0), "General");
    EXPECT_EQ(frame.tabs()->tabText(1), "Color");
    EXPECT_EQ(frame.tabs()->tabText(2), "About");
    EXPECT_FALSE(frame.applyButton()->isEnabled());
    auto* size = frame.page("General")->findChild<QLineEdit*>("txtSize");
    size->selectAll();
    QTest::keyClicks(size, "abc");
    EXPECT_TRUE(frame.applyButton()->isEnabled());
    // OK runs apply. The Type mismatch appears in one box and the dialog is not accepted, so the
    // user can correct the field.
    frame.okButton()->click(); // the apply fails: reported, frame stays
    ASSERT_EQ(host.boxes.shown.size(), 1u);
    EXPECT_EQ(host.boxes.shown[0].text, "Type mismatch");
    EXPECT_NE(frame.result(), QDialog::Accepted);
    size->selectAll();
    QTest::keyClicks(size, "48");
    // A successful apply stores 48 and disables Apply until the next edit.
    frame.applyButton()->click();
    EXPECT_EQ(host.get(kSize), Variant(std::int16_t{48}));
    EXPECT_FALSE(frame.applyButton()->isEnabled());
    // The colour page edits ForeColor and BackColor.
    auto* colours = static_cast<PropertyPage*>(frame.tabs()->widget(1));
    colours->findChild<QPushButton*>("swatchRed")->click();
    EXPECT_TRUE(frame.applyButton()->isEnabled());
    frame.okButton()->click();
    EXPECT_EQ(host.get(kForeColor), Variant(std::int32_t{0x0000FF}));
    EXPECT_EQ(frame.result(), QDialog::Accepted);
}
