// The pages QBC_General and QBC_Caption driven through their widgets inside the property frame, as a
// developer edits a control at design time.
#include "KirpHost.h"

#include "quor/Symbology.h"
#include "quor/host/PropertyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace kirptest;

namespace {

// Reports the missing object's name as a failure but still returns it, possibly null, so callers
// that dereference it end the test there.
template <class W> W* child(QWidget* page, const char* name) {
    W* w = page->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices; emitting it
    // runs the page's handlers as a click on the list would.
    emit box->activated(index);
}

void typeInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    // Cleared first, then typed key by key, so the edit sees typed input rather than a
    // programmatic setText.
    QTest::keyClicks(edit, text);
}

bool shown(QWidget* page, const char* name) {
    // isHidden reads the widget's own hidden flag, so the answer does not depend on whether the
    // page's tab is the one on screen.
    return !child<QWidget>(page, name)->isHidden();
}

} // namespace

TEST(BarCodePages, TheFrameShowsTheFivePagesInOrder) {
    // Design time, as when a developer opens the property pages on a placed control.
    KirpHost host(false);
    PropertyFrame frame({&host.control()}, host.boxes);
    QStringList tabs;
    for (int i = 0; i < frame.tabs()->count(); ++i)
        tabs << frame.tabs()->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"General", "Caption", "Font", "Color", "About"}));
    // Nothing is edited yet, so there is nothing to apply.
    EXPECT_FALSE(frame.applyButton()->isEnabled());
}

TEST(BarCodePages, GeneralShowsTheGroupsOfTheSymbologyAndAppliesEveryField) {
    KirpHost host(false);
    Control& c = host.control();
    // Set before the frame opens, so the page must load 3 from the control rather than showing its
    // own default.
    c.put(kPDF417Rows, Variant(std::int32_t{3}));
    PropertyFrame frame({&c}, host.boxes);
    QWidget* page = frame.page("General");
    ASSERT_NE(page, nullptr);
    auto* symbology = child<QComboBox>(page, "cboSymbology");
    EXPECT_EQ(symbology->count(), 15);
    EXPECT_EQ(symbology->currentText(), "Code 3 of 9 Full");
    EXPECT_EQ(child<QComboBox>(page, "cboRatio")->currentText(), "2.5 : 1");
    EXPECT_EQ(child<QComboBox>(page, "cboPDF417_Rows")->currentText(), "3");
    EXPECT_EQ(child<QComboBox>(page, "cboPDF417_Cols")->currentText(), "Auto");
    EXPECT_EQ(child<QComboBox>(page, "cboPDF417_ErrLvl")->currentText(), "Auto");
    EXPECT_EQ(child<QLineEdit>(page, "txtBarWidth")->text(), "22");
    EXPECT_EQ(child<QLineEdit>(page, "txtBarHeight")->text(), "0.5");
    EXPECT_TRUE(shown(page, "fraSizeNormal") && shown(page, "cboRatio") && shown(page, "chkCheckDigit"));
    EXPECT_FALSE(shown(page, "fraUPCDetails") || shown(page, "fraMaxiCode") || shown(page, "cboPDF417_Rows"));

    struct Visibility {
        int index;
        bool sizeNormal, upc, maxi, ratio, check, pdf, barHeight;
    };
    // List indices are symbology minus one: index 7 is PostNet (8), 13 MaxiCode (14), 14 Data
    // Matrix (15), 12 PDF417 (13), 5 UPC-A (6).
    for (const Visibility v : {Visibility{7, false, false, false, false, false, false, true},   // PostNet
                               Visibility{13, false, false, true, false, false, false, true},   // MaxiCode
                               Visibility{14, true, false, false, false, false, false, false},  // Data Matrix
                               Visibility{12, true, false, false, false, false, true, true},    // PDF417
                               Visibility{5, false, true, false, false, false, false, true}}) { // UPC-A
        choose(symbology, v.index);
        SCOPED_TRACE(symbology->currentText().toStdString());
        EXPECT_EQ(shown(page, "fraSizeNormal"), v.sizeNormal);
        EXPECT_EQ(shown(page, "fraUPCDetails"), v.upc);
        EXPECT_EQ(shown(page, "fraMaxiCode"), v.maxi);
        EXPECT_EQ(shown(page, "cboRatio"), v.ratio);
        EXPECT_EQ(shown(page, "chkCheckDigit"), v.check);
        EXPECT_EQ(shown(page, "cboPDF417_Rows"), v.pdf);
        EXPECT_EQ(shown(page, "txtBarHeight"), v.barHeight);
    }
    // The UPC frame takes the place of the normal size frame, at the same position.
    EXPECT_EQ(child<QWidget>(page, "fraUPCDetails")->pos(), child<QWidget>(page, "fraSizeNormal")->pos());
    EXPECT_TRUE(frame.applyButton()->isEnabled());

    // Back to Code 128 with edits in several fields; 15.5 followed by letters applies 15.5.
    choose(symbology, 10);
    typeInto(child<QLineEdit>(page, "txtBCValue"), "Applied 128");
    typeInto(child<QLineEdit>(page, "txtBarWidth"), "15.5mm");
    typeInto(child<QLineEdit>(page, "txtBarHeight"), "tall");
    // Index 0 is "Auto", so index 1 is error level 0.
    choose(child<QComboBox>(page, "cboPDF417_ErrLvl"), 1); // level 0
    choose(child<QComboBox>(page, "cboRotation"), 2);
    // Cleared so that only what Apply changes is recorded.
    host.clear();
    frame.applyButton()->click();
    EXPECT_EQ(c.get(kValue), Variant("Applied 128"));
    EXPECT_EQ(c.get(kSymbology), Variant(std::int32_t{11}));
    EXPECT_EQ(c.get(kBarWidth), Variant(15.5));
    EXPECT_EQ(c.get(kBarHeight), Variant(0.0f));
    EXPECT_EQ(c.get(kPDF417ErrLvl), Variant(std::int32_t{0}));
    // Untouched fields keep what the page loaded: rows 3 and "Auto" columns as 0.
    EXPECT_EQ(c.get(kPDF417Rows), Variant(std::int32_t{3}));
    EXPECT_EQ(c.get(kPDF417Cols), Variant(std::int32_t{0}));
    EXPECT_EQ(c.get(kRotation), Variant(std::int32_t{2}));
    // Apply turns itself off again until the next edit.
    EXPECT_FALSE(frame.applyButton()->isEnabled());
}

TEST(BarCodePages, GeneralAppliesToEverySelectedControlAndLoadsTheFirst) {
    KirpHost host(false);
    Site& second = host.form.addControl("KIRP32.BarCode", "BarCode2");
    second.control().put(kValue, Variant("SECOND"));
    host.control().put(kValue, Variant("FIRST"));
    // Two controls selected; the page shows the first one's values.
    PropertyFrame frame({&host.control(), &second.control()}, host.boxes);
    QWidget* page = frame.page("General");
    EXPECT_EQ(child<QLineEdit>(page, "txtBCValue")->text(), "FIRST");
    auto* upcHeight = child<QCheckBox>(page, "chkUPCHeight");
    // The UPC height field stays disabled until the override box is checked.
    EXPECT_FALSE(child<QLineEdit>(page, "txtUPCHeight")->isEnabled());
    upcHeight->click();
    EXPECT_TRUE(child<QLineEdit>(page, "txtUPCHeight")->isEnabled());
    typeInto(child<QLineEdit>(page, "txtBCValue"), "BOTH");
    frame.applyButton()->click();
    for (Control* c : {&host.control(), &second.control()}) {
        EXPECT_EQ(c->get(kValue), Variant("BOTH"));
        // Apply sets both controls, including the override that was switched on through the first
        // control's page.
        EXPECT_EQ(c->get(kUPCOverrideHeight), Variant(true));
    }
}

TEST(BarCodePages, CaptionEditsTheCaptionAndShowsANoticeWhereNoneApplies) {
    KirpHost host(false);
    Control& c = host.control();
    // Alignment 0 loads as "No Caption" on the page.
    c.put(kAlignment, Variant(std::int32_t{0}));
    {
        PropertyFrame frame({&c}, host.boxes);
        QWidget* page = frame.page("Caption");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(shown(page, "fraTop"));
        EXPECT_FALSE(shown(page, "lblCaptionNA"));
        EXPECT_FALSE(shown(page, "lblRetailNote"));
        EXPECT_EQ(child<QComboBox>(page, "cboAlign")->currentText(), "No Caption");
        EXPECT_FALSE(child<QLineEdit>(page, "txtSpecify")->isEnabled());
        // Choosing a caption of its own enables the text field; the "same as the barcode" choice
        // leaves it off.
        child<QRadioButton>(page, "optSpecify")->click();
        EXPECT_TRUE(child<QLineEdit>(page, "txtSpecify")->isEnabled());
        typeInto(child<QLineEdit>(page, "txtSpecify"), "Own caption");
        choose(child<QComboBox>(page, "cboAlign"), 5);
        host.clear();
        frame.applyButton()->click();
        EXPECT_EQ(c.get(kCaptionSameAsBC), Variant(false));
        EXPECT_EQ(c.get(kCaptionValue), Variant("Own caption"));
        EXPECT_EQ(c.get(kAlignment), Variant(std::int32_t{5}));
        // Three properties change, yet the control draws only once for the whole Apply.
        EXPECT_EQ(host.drawings(), 1); // one repaint, after all three are set
    }
    // The notice for every symbology without caption settings; the retail note for the UPC/EAN
    // family only (drawn in the standard layout, where the caption's text and font are not used).
    const struct {
        std::int32_t symbology;
        const char* value;
    } cases[] = {{6, "03600029145"}, {7, "0123456"}, {9, "1234567"}, {10, "590123412345"},
                 {13, "PDF"},        {14, "MAXI"},   {15, "DM"},     {11, "CODE128"}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.symbology);
        c.put(kSymbology, Variant(t.symbology));
        c.put(kValue, Variant(t.value));
        const bool retail = quor::isUpcEanFamily(t.symbology);
        const bool none = retail || t.symbology >= 13;
        // A new frame per case, opened after the puts, so the page lays itself out for the
        // symbology just set.
        PropertyFrame frame({&c}, host.boxes);
        QWidget* page = frame.page("Caption");
        EXPECT_EQ(shown(page, "fraTop"), !none);
        EXPECT_EQ(shown(page, "lblCaptionNA"), none);
        EXPECT_EQ(child<QLabel>(page, "lblCaptionNA")->text(),
                  "Caption settings are not applicable for the given symbology.");
        EXPECT_EQ(shown(page, "lblRetailNote"), retail);
        if (retail) {
            auto* note = child<QLabel>(page, "lblRetailNote");
            EXPECT_TRUE(note->text().contains("standard retail layout"));
            // Below the notice, not over it.
            EXPECT_GE(note->y(), child<QLabel>(page, "lblCaptionNA")->geometry().bottom());
        }
    }
}
