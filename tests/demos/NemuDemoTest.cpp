// nemudemo driven through its widgets: ZuvEzev1 from the saved form, the load, every handler, the
// control's errors, each symbology chosen in the window's list read back from the control, help,
// About, printing through CUPS and without a printer.
#include "FormWindow.h"
#include "Support.h"

#include "quor/FontText.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace quor;
using namespace quor::nemudemo;
namespace api = quor::tavo_api;

namespace {

// The same kind of harness as in the other demo. The boxes are declared before the window so they
// exist when the window takes them, and each box gets `answer`. The printer name is empty unless a
// test passes one.
struct Window {
    explicit Window(host::MessageResult answer = host::MessageResult::Yes, std::string printer = {})
        : boxes(answer), window(boxes, std::move(printer)) {
        window.show();
        QApplication::processEvents();
    }
    // clear empties the box first. For an empty text no keys follow, so the handler sees only the
    // emptied box.
    void type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // The size list is editable, so typed sizes go into its line edit.
    void typeSize(const QString& text) { type(window.cboSize()->lineEdit(), text); }
    host::Variant get(const char* name) { return window.zuvEzev1().get(name); }
    // The control's own hidden flag, which the error test expects to be set on errors and on an
    // empty value.
    bool controlShown() { return !window.zuvEzev1().widget()->isHidden(); }
    // Chooses the entry of cboSym for a code as a user does: opens the list and picks it.
    void chooseSymbology(std::int32_t code) {
        QComboBox* list = window.cboSym();
        // The list is sorted by text, so the entry is found by the code stored with it: code 11
        // (Code 128) is at index 1, after Codabar.
        const int index = list->findData(code);
        ASSERT_GE(index, 0) << code;
        list->setFocus();
        // Home, then Down index times: each key press selects and runs the click handler.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), index);
    }
    host::RecordingMessageBoxes boxes;
    FormWindow window;
};

// The face name the API derives for a symbology, resolution and caption setting, under the "QUOR "
// prefix.
std::string face(int symbology, int resolution, bool caption) {
    return api::faceName("QUOR ", symbology, resolution, caption).name;
}

// The same URL catcher as in the other demo. The slot is called by name, hence Q_OBJECT and the
// moc include at the end.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(NemuDemo, LoadsTheSavedFormAndShows123) {
    Window w;
    FormWindow& win = w.window;
    EXPECT_EQ(win.windowTitle(), "QUOR ZuvEzev ActiveX (NEMU32.OCX) Demo");
    // The load overwrote the saved value "12345" with the text box's "123".
    EXPECT_EQ(w.get("Value").toString(), "123");
    EXPECT_EQ(w.get("Size").toInt32(), 36);
    EXPECT_EQ(w.get("Symbology").toInt32(), 1);
    EXPECT_EQ(w.get("Resolution").toInt32(), 1);
    EXPECT_EQ(w.get("Caption").toInt32(), 1);
    EXPECT_FALSE(w.get("CheckDigit").toBool());
    EXPECT_TRUE(w.controlShown());
    EXPECT_EQ(win.cboSize()->currentText(), "36");
    // 93 entries are every whole size from 8 to 100 (100 - 8 + 1).
    ASSERT_EQ(win.cboSize()->count(), 93);
    EXPECT_EQ(win.cboSize()->itemText(0), "8");
    EXPECT_EQ(win.cboSize()->itemText(92), "100");
    // The symbology list is sorted by text; each entry carries its code.
    const QStringList sorted{"Codabar",
                             "Code 128",
                             "Code 3 of 9 Full",
                             "Code 3 of 9 Standard",
                             "Code 93",
                             "Ean/Jan 13",
                             "Ean/Jan 8",
                             "Inter 2 of 5",
                             "MSI",
                             "PostNet",
                             "UPC-A",
                             "UPC-E"};
    ASSERT_EQ(win.cboSym()->count(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(win.cboSym()->itemText(i), sorted[i]);
    EXPECT_EQ(win.cboSym()->currentText(), "Code 3 of 9 Full");
    // The item data holds the code; Code 3 of 9 Full is 1.
    EXPECT_EQ(win.cboSym()->currentData().toInt(), 1);
    EXPECT_TRUE(win.optRes(1)->isChecked());
    EXPECT_TRUE(win.chkCheckDigit()->isEnabled());
    EXPECT_FALSE(win.chkCheckDigit()->isChecked());
    EXPECT_TRUE(win.chkCaption()->isChecked());
    EXPECT_EQ(win.lblError()->text(), "No Errors.");
    EXPECT_EQ(win.lblFontName()->text(), "Using font : 'QUOR 39 MC'");
    EXPECT_EQ(win.txtInput()->text(), "123");
    EXPECT_EQ(win.findChild<QWidget*>("Frame3")->property("title").toString(),
              "ZuvEzev ActiveX Properties :");
    EXPECT_EQ(win.findChild<QLabel*>("Label2")->text(), "ZuvEzev ActiveX Control :");
    EXPECT_EQ(win.mnuHelpFile()->text(), "&Contents...");
    EXPECT_TRUE(w.boxes.shown.empty());
    // The symbol shown reads back.
    EXPECT_EQ(demo_test::readSymbol(demo_test::grabForReading(win.zuvEzev1().widget()), 1), "123");
}

TEST(NemuDemo, EveryHandlerWritesItsProperty) {
    Window w;
    FormWindow& win = w.window;
    w.chooseSymbology(11);
    EXPECT_EQ(w.get("Symbology").toInt32(), 11);
    // face(11, 1, true) matches the state at that point: resolution 1 and caption on, both from
    // the load.
    EXPECT_EQ(win.lblFontName()->text().toStdString(), "Using font : '" + face(11, 1, true) + "'");
    demo_test::click(win.optRes(2));
    EXPECT_EQ(w.get("Resolution").toInt32(), 2);
    demo_test::click(win.optRes(0));
    EXPECT_EQ(w.get("Resolution").toInt32(), 0);
    demo_test::click(win.chkCaption());
    EXPECT_EQ(w.get("Caption").toInt32(), 0);
    demo_test::click(win.chkCaption());
    EXPECT_EQ(w.get("Caption").toInt32(), 1);
    demo_test::click(win.chkCheckDigit());
    EXPECT_TRUE(w.get("CheckDigit").toBool());
    w.type(win.txtInput(), "Quor");
    EXPECT_EQ(w.get("Value").toString(), "Quor");
    // The control's translated string must equal the API's translation of the same value,
    // converted from the font's byte string to UTF-8.
    EXPECT_EQ(w.window.zuvEzev1().call("GetTranslatedString").toString(),
              quor::fontStringToUtf8(api::translate(11, "Quor", false).bytes));

    // The size box: the number at the start of the text, halves to even.
    struct SizeCase {
        const char* text;
        std::int32_t size;
    } sizes[] = {{"12abc", 12}, {" 20", 20}, {"24.5", 24}, {"25.5", 26}, {"3e1", 30}, {"abc", 0}, {"40", 40}};
    for (const auto& c : sizes) {
        w.typeSize(c.text);
        EXPECT_EQ(w.get("Size").toInt32(), c.size) << c.text;
    }
    // Choosing the next entry of the list.
    win.cboSize()->setFocus();
    // Down from 40 moves to the next entry, 41, and that choice also writes the size.
    QTest::keyClick(win.cboSize(), Qt::Key_Down);
    EXPECT_EQ(win.cboSize()->currentText(), "41");
    EXPECT_EQ(w.get("Size").toInt32(), 41);
    EXPECT_TRUE(w.boxes.shown.empty());

    // PostNet leaves the size as it was (no property-page rules here).
    w.chooseSymbology(8);
    EXPECT_EQ(w.get("Size").toInt32(), 41);
    EXPECT_EQ(win.cboSize()->currentText(), "41");
}

TEST(NemuDemo, ASizeBeyond16BitsIsAnOverflowBoxAndKeepsTheSize) {
    Window w;
    // 40000 is above 32767, so a signed 16-bit size cannot hold it; setText delivers it in one
    // change, as a paste does.
    w.window.cboSize()->lineEdit()->setText("40000"); // pasted
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text, "System Error = 6 Desc = Overflow");
    // The size stays at 36 from the load, and the control stays shown.
    EXPECT_EQ(w.get("Size").toInt32(), 36);
    EXPECT_TRUE(w.controlShown());
}

TEST(NemuDemo, ErrorsHideTheControlAndEmptyingTheValueHidesIt) {
    Window w;
    FormWindow& win = w.window;
    w.chooseSymbology(6); // UPC-A
    w.type(win.txtInput(), "0360002914A");
    // The expected error is computed with the API for UPC-A (code 6), so the test names no error
    // code of its own.
    const std::int32_t code = api::translate(6, "0360002914A", false).code;
    ASSERT_NE(code, 0);
    EXPECT_FALSE(w.controlShown());
    // The API's error text is Windows-1252 and is converted before it is compared with the label.
    EXPECT_EQ(win.lblError()->text().toStdString(),
              "Error = " + std::to_string(code) + " Description = " + win1252ToUtf8(api::errorText(code)));
    // Emptying the value hides the control and keeps the last error shown.
    w.type(win.txtInput(), "");
    EXPECT_FALSE(w.controlShown());
    EXPECT_EQ(win.lblError()->text().toStdString(),
              "Error = " + std::to_string(code) + " Description = " + win1252ToUtf8(api::errorText(code)));
    // A valid 11-digit value shows the control again and clears the error.
    w.type(win.txtInput(), "03600029145");
    EXPECT_TRUE(w.controlShown());
    EXPECT_EQ(win.lblError()->text(), "No Errors.");
}

class NemuDemoSymbology : public ::testing::TestWithParam<demo_test::SymbologyCase> {};

TEST_P(NemuDemoSymbology, ChosenInTheListTheControlShowsASymbolThatReadsBack) {
    const auto& c = GetParam();
    Window w;
    FormWindow& win = w.window;
    w.chooseSymbology(c.symbology);
    // UPC/EAN symbols are sized 72 and use resolution 2, PostNet is sized 9, and the rest are
    // sized 36, all before the value is typed.
    const bool upcEan = quor::isUpcEanFamily(c.symbology);
    w.typeSize(upcEan ? "72" : c.symbology == quor::codeOf(quor::Symbology::PostNet) ? "9" : "36");
    if (upcEan) demo_test::click(win.optRes(2));
    w.type(win.txtInput(), c.value);
    ASSERT_EQ(win.lblError()->text(), "No Errors.");
    ASSERT_TRUE(w.controlShown());
    const QImage shown = demo_test::grabForReading(win.zuvEzev1().widget());
    if (const char* dir = std::getenv("QUOR_TEST_IMAGES"))
        shown.save(QString(dir) + "/nemudemo-" + c.label + ".png");
    EXPECT_EQ(demo_test::readSymbol(shown, c.symbology), c.expected);
}

// Only the shared cases, since this list offers no two-dimensional symbologies.
INSTANTIATE_TEST_SUITE_P(EverySymbology, NemuDemoSymbology, ::testing::ValuesIn(demo_test::fontRoadCases()),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(NemuDemo, AboutHelpAndExit) {
    UrlCatcher catcher;
    Window w;
    w.window.mnuHelpAbout()->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text, "QUOR ZuvEzev ActiveX (NEMU32.OCX) Demo\r\n\r\n"
                                     "Sample Demo program demonstrating usage of \r\n"
                                     "the QUOR ZuvEzev ActiveX Control.  (NEMU32.OCX).\r\n\r\n"
                                     "nemudemo, Version: 4.7.0\r\n"
                                     "Copyright (c) the Quorbar Toolkit Project. All rights reserved.");
    w.window.mnuHelpFile()->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    const QString expected =
        QDir(QCoreApplication::applicationDirPath() + "/../share/doc/quorbar/help/index.html")
            .canonicalPath();
    ASSERT_FALSE(expected.isEmpty()) << "the help book is not built";
    EXPECT_EQ(QFileInfo(catcher.urls[0].toLocalFile()).canonicalFilePath(), expected);
    w.window.mnuFileExit()->trigger();
    EXPECT_FALSE(w.window.isVisible());
}

TEST(NemuDemo, PrintsTheSampleThroughCupsAndTheSymbolReadsBack) {
    const auto printer = demo_test::testPrinter();
    if (!printer)
        GTEST_SKIP() << "no CUPS queue " << demo_test::kQueue << " (scripts/start-cups.sh sets one up)";
    // Clears earlier cups-pdf output so the wait finds only this run's file.
    demo_test::removeCupsPdf("nemudemo");
    Window w(host::MessageResult::Yes, *printer);
    w.chooseSymbology(11);
    w.type(w.window.txtInput(), "Quor 128");
    demo_test::click(w.window.cmdPrint());
    // The Yes/No question, then the completion notice.
    ASSERT_EQ(w.boxes.shown.size(), 2u);
    const std::string queue = demo_test::kQueue;
    EXPECT_EQ(w.boxes.shown[0].text,
              "Ready to print the sample bar code to the default Windows printer named '" + queue +
                  "'\r\n\r\nDo you want to continue?");
    EXPECT_EQ(w.boxes.shown[0].buttons, host::MessageButtons::YesNo);
    EXPECT_EQ(w.boxes.shown[1].text, "Sample Printing Completed to printer '" + queue + "'");
    const QStringList files = demo_test::waitForCupsPdf("nemudemo");
    ASSERT_FALSE(files.isEmpty()) << "cups-pdf wrote nothing";
    const QImage page = demo_test::rasterise(files.first());
    EXPECT_EQ(demo_test::readSymbol(page, 11), "Quor 128");
    // The bars, their caption, then the four lines of text under them.
    EXPECT_EQ(demo_test::darkBands(page), 6);
    for (const QString& f : files)
        QFile::remove(f);
}

TEST(NemuDemoNoPrinter, PrintingSaysThereIsNoPrinter) {
    if (!qEnvironmentVariableIsSet("QUOR_EXPECT_NO_PRINTER"))
        GTEST_SKIP() << "run with QUOR_EXPECT_NO_PRINTER";
    Window w;
    w.window.mnuFilePrint()->trigger();
    // Unlike the other demo, start-up raises no box here, so the print error is the first and only
    // one.
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text,
              "System Error = 484 Desc = Problem getting printer information\r\n\r\n"
              "If no printer is installed, please exit this demo, add a printer, and then "
              "return to this demo.");
}

#include "NemuDemoTest.moc"
