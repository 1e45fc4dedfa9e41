// tavodemo driven through its widgets: start-up, every handler, the library's errors, each
// symbology read back from the window, help, About, printing through CUPS and without a printer.
#include "MainWindow.h"
#include "ProgramInfo.h"
#include "Support.h"

#include "quor/FontRender.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace quor;
using namespace quor::tavodemo;
namespace api = quor::tavo_api;

namespace {

// Positions in the window's button order: 7 is the UPC-A button, and 0 and 2 are the low and high
// resolution buttons.
constexpr std::size_t kUpcA = 7, kResLow = 0, kResHigh = 2; // indexes of the buttons

// boxes is declared before window, so it is built first and the window gets a ready recorder whose
// every box answers with answer. Showing the window and processing events gives the widgets their
// sizes before click and grabForReading use them.
struct Window {
    explicit Window(host::MessageResult answer = host::MessageResult::Yes, std::string printer = {})
        : boxes(answer), window(boxes, std::move(printer)) {
        window.show();
        QApplication::processEvents();
    }
    // Clears the field, then sends each key, so the input handlers run once per keystroke as they
    // do when a user types. An empty text leaves the field cleared.
    void type(const QString& text) {
        window.txtInput()->clear();
        QTest::keyClicks(window.txtInput(), text);
    }
    // The text the field shows, not the library's font bytes that logic().output() holds.
    std::string shownOutput() const { return window.txtOutput()->text().toStdString(); }
    host::RecordingMessageBoxes boxes;
    MainWindow window;
};

std::string expectedFace(int symbology, int resolution, bool caption) {
    return api::faceName(kFontFacePrefix, symbology, resolution, caption).name;
}

// Formats as "Error = 5,  text", with two spaces after the comma and the library's Windows-1252
// text turned into UTF-8. Runtime errors use "Error=" without spaces, as later tests show.
std::string errorLine(std::int32_t code) {
    return "Error = " + std::to_string(code) + ",  " + win1252ToUtf8(api::errorText(code));
}

// Receives the URLs the program hands to the desktop, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Takes over file URLs for as long as it lives. The slot is found by the name open, so
    // renaming it stops delivery.
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(TavoDemo, StartsWithCode39FullMediumResolutionAndCaptionShowing123) {
    Window w;
    MainWindow& win = w.window;
    EXPECT_EQ(win.windowTitle(), "Bar Code Font Translation Demonstration");
    EXPECT_TRUE(win.symbologyButton(0)->isChecked());
    EXPECT_EQ(win.symbologyButton(0)->objectName(), "opt39Full");
    EXPECT_TRUE(win.resolutionButton(1)->isChecked());
    EXPECT_EQ(win.chkCaption()->checkState(), Qt::Checked);
    EXPECT_EQ(win.chkCheckDigit()->checkState(), Qt::Unchecked);
    EXPECT_EQ(win.txtInput()->text(), "123");
    EXPECT_EQ(win.lblFont()->text(), "Font :'QUOR 39 MC'");
    EXPECT_EQ(win.lblError()->text(), "");
    EXPECT_TRUE(win.cmdPrint()->isEnabled());
    const api::Translation t = api::translate(1, "123", false);
    // The field shows the translated font bytes as text for the bar code font, not the typed
    // value.
    EXPECT_EQ(w.shownOutput(), fonts::fontStringToText(t.bytes).toStdString());
    EXPECT_EQ(win.txtOutput()->font().family(), "QUOR 39 MC");
    EXPECT_EQ(win.txtOutput()->font().pointSizeF(), 48);
    // Captions as the window shows them.
    const char* captions[] = {"Code 39 Full", "Code 39 Std", "Code 128",   "Code 93",
                              "Codabar",      "MSI",         "PostNet",    "UPC-A",
                              "UPC-E",        "Ean/Jan 8",   "Ean/Jan 13", "Interleaved 2 of 5"};
    // Twelve buttons, whose order is fixed by the captions list.
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(win.symbologyButton(i)->text(), captions[i]);
    EXPECT_EQ(win.findChild<QWidget*>("Frame4")->property("title").toString(), "Bar Code Symbology : ");
    EXPECT_EQ(win.cmdFilePrint()->text(), "&Print...");
    EXPECT_EQ(win.mnuExit()->text(), "E&xit");
    EXPECT_EQ(win.mnuHelpContents()->text(), "&Contents...");
    EXPECT_EQ(win.mnuAbout()->text(), "&About...");
    EXPECT_TRUE(w.boxes.shown.empty());
}

TEST(TavoDemo, EveryOptionButtonAndCheckBoxAsksTheLibraryAgain) {
    Window w;
    MainWindow& win = w.window;
    w.type("12345");
    // Each symbology translates 12345 again. Where the library refuses the value, the output is
    // empty and printing is off.
    for (std::size_t i = 0; i < kSymbologyOptions.size(); ++i) {
        const Option& o = kSymbologyOptions[i];
        demo_test::click(win.symbologyButton(i));
        ASSERT_TRUE(win.symbologyButton(i)->isChecked()) << o.name;
        EXPECT_EQ(win.logic().getSymbology(), o.code) << o.name;
        EXPECT_EQ(win.lblFont()->text().toStdString(), "Font :'" + expectedFace(o.code, 1, true) + "'")
            << o.name;
        const api::Translation t = api::translate(o.code, "12345", false);
        EXPECT_EQ(win.logic().output(), t.code == 0 ? t.bytes : "") << o.name;
        EXPECT_EQ(win.cmdPrint()->isEnabled(), t.code == 0) << o.name;
    }
    // Code 128 is symbology 11, the code that the face checks below use.
    demo_test::click(win.symbologyButton(2)); // Code 128
    for (std::size_t r = 0; r < kResolutionOptions.size(); ++r) {
        demo_test::click(win.resolutionButton(r));
        EXPECT_EQ(win.logic().getResolution(), kResolutionOptions[r].code);
        EXPECT_EQ(win.logic().outputFontName(), expectedFace(11, kResolutionOptions[r].code, true));
    }
    // The resolution loop left its last button, code 2, selected, so unticking the caption gives
    // face (11, 2, false).
    demo_test::click(win.chkCaption());
    EXPECT_EQ(win.chkCaption()->checkState(), Qt::Unchecked);
    EXPECT_EQ(win.logic().outputFontName(), expectedFace(11, 2, false));
    EXPECT_EQ(win.txtOutput()->font().family().toStdString(), expectedFace(11, 2, false));

    // The resolution stays at code 2 across this change of symbology.
    demo_test::click(win.symbologyButton(0)); // Code 39: the check character is optional
    demo_test::click(win.chkCheckDigit());
    EXPECT_EQ(win.logic().output(), api::translate(1, "12345", true).bytes);
    EXPECT_NE(win.logic().output(), api::translate(1, "12345", false).bytes);
    // A grey box counts as ticked, as the window reads any state but cleared.
    win.logic().setCaption(CheckState::Grayed);
    EXPECT_EQ(win.logic().outputFontName(), expectedFace(1, 2, true));
}

// Once the selected buttons are cleared, updateOutput must fall back to symbology 1 and resolution
// 1, which give the start-up face.
TEST(TavoDemo, NoSelectedButtonFallsBackToCode39FullAndMediumResolution) {
    Window w;
    MainLogic& logic = w.window.logic();
    logic.clickSymbology(5);
    logic.clickResolution(kResHigh);
    logic.clearSymbologySelection();
    logic.clearResolutionSelection();
    logic.updateOutput();
    EXPECT_EQ(logic.getSymbology(), 1);
    EXPECT_EQ(logic.getResolution(), 1);
    EXPECT_EQ(logic.outputFontName(), "QUOR 39 MC");
}

TEST(TavoDemo, TheLibraryRefusingAValueShowsItsCodeAndTextAndDisablesPrinting) {
    Window w;
    MainWindow& win = w.window;
    demo_test::click(win.symbologyButton(kUpcA));
    w.type("0360002914A");
    // The expected text comes from the library itself, so the check follows its codes rather than
    // fixed numbers.
    EXPECT_EQ(win.lblError()->text().toStdString(), errorLine(api::translate(6, "0360002914A", false).code));
    EXPECT_NE(api::translate(6, "0360002914A", false).code, 0);
    EXPECT_FALSE(win.cmdPrint()->isEnabled());
    EXPECT_EQ(w.shownOutput(), "");

    // Too few digits.
    w.type("123");
    EXPECT_EQ(win.lblError()->text().toStdString(), errorLine(api::BC_Font_ERR_INCOMPLETE_UPCA()));

    // A value whose font string does not fit the 128-byte buffer.
    demo_test::click(win.symbologyButton(0));
    // 130 letters plus start and stop make 132 bytes, more than the 128 the buffer holds.
    const std::string longValue(130, 'A'); // one glyph per letter, and start and stop
    w.type(QString::fromStdString(longValue));
    const std::int32_t bufferCode = api::translate(1, longValue, false).code;
    EXPECT_NE(bufferCode, 0);
    EXPECT_EQ(win.lblError()->text().toStdString(), errorLine(bufferCode));
    EXPECT_EQ(w.shownOutput(), "");

    // A character the code page has no byte for is an illegal character, not a "?".
    win.txtInput()->setText(QString::fromUtf8("12\u03A93")); // pasted: the keyboard simulation is ASCII only
    EXPECT_EQ(win.lblError()->text().toStdString(), errorLine(32505));

    // Emptying the value clears the output and the error and enables printing.
    w.type("");
    EXPECT_EQ(win.lblError()->text(), "");
    EXPECT_EQ(w.shownOutput(), "");
    // With no value there is nothing to refuse, so printing is enabled again.
    EXPECT_TRUE(win.cmdPrint()->isEnabled());
}

// MainLogic runs here without a window. Replacing applyOutputFont with a function that throws
// makes the font step fail during load, and the message names QUOR 39 MC, the start-up face.
TEST(TavoDemo, AFaceThePlatformRefusesIsRuntimeError380WithTheFaceName) {
    host::RecordingMessageBoxes boxes;
    MainLogic logic(boxes);
    logic.applyOutputFont = [](const std::string& face) {
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, "no font " + face);
    };
    logic.load("caption");
    EXPECT_EQ(logic.lblError(),
              "Error=380,  Invalid property value.  The given font (QUOR 39 MC) may not be loaded."
              "  Ensure that the 'Font Face Prefix' value is correct.");
    EXPECT_FALSE(logic.printEnabled());
    EXPECT_EQ(logic.output(), ""); // no translation follows
}

class TavoDemoSymbology : public ::testing::TestWithParam<demo_test::SymbologyCase> {};

// The button index is found by searching kSymbologyOptions for the case's code, so every case's
// code must be among those options.
TEST_P(TavoDemoSymbology, TheWindowShowsASymbolThatReadsBack) {
    const auto& c = GetParam();
    Window w;
    MainWindow& win = w.window;
    std::size_t index = 0;
    while (kSymbologyOptions[index].code != c.symbology)
        ++index;
    demo_test::click(win.symbologyButton(index));
    const bool upcEan = quor::isUpcEanFamily(c.symbology);
    // UPC and EAN cases, as isUpcEanFamily judges them, are read at the high resolution; the
    // others keep the start-up medium one.
    if (upcEan) demo_test::click(win.resolutionButton(kResHigh));
    w.type(c.value);
    ASSERT_EQ(win.lblError()->text(), "");
    const QImage shown = demo_test::grabForReading(win.txtOutput());
    // Setting QUOR_TEST_IMAGES saves each grab, named after the case's label, for inspection.
    if (const char* dir = std::getenv("QUOR_TEST_IMAGES"))
        shown.save(QString(dir) + "/tavodemo-" + c.label + ".png");
    EXPECT_EQ(demo_test::readSymbol(shown, c.symbology), c.expected);
}

// Each test is named after its case's label, as in
// EverySymbology/TavoDemoSymbology.TheWindowShowsASymbolThatReadsBack/Code39Full.
INSTANTIATE_TEST_SUITE_P(EverySymbology, TavoDemoSymbology, ::testing::ValuesIn(demo_test::fontRoadCases()),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(TavoDemo, AboutShowsTheProgramAndItsVersion) {
    Window w;
    w.window.mnuAbout()->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    // Compared character for character, the CR LF line ends included.
    EXPECT_EQ(w.boxes.shown[0].text,
              "Bar Code Font Translation Demonstration\r\n\r\n"
              "Sample Demo code demonstrating usage of \r\n"
              "the bar code font DLL's BC_FontTranslate() function.  (TAVO32.DLL).\r\n\r\n"
              "tavodemo, Version: 4.7.0\r\n"
              "Copyright (c) the Quorbar Toolkit Project. All rights reserved.");
    EXPECT_EQ(w.boxes.shown[0].buttons, host::MessageButtons::Ok);
}

TEST(TavoDemo, HelpContentsOpensTheInstalledHelpBook) {
    UrlCatcher catcher;
    // The catcher is made before the window, so its handler is in place when the menu item fires.
    Window w;
    w.window.mnuHelpContents()->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    // The test program lies in bin/ of the build tree, where the book lies in ../share/doc.
    const QString expected =
        QDir(QCoreApplication::applicationDirPath() + "/../share/doc/quorbar/help/index.html")
            .canonicalPath();
    // canonicalPath is empty when the file does not exist, which is why this check comes before
    // the comparison.
    ASSERT_FALSE(expected.isEmpty()) << "the help book is not built";
    EXPECT_EQ(QFileInfo(catcher.urls[0].toLocalFile()).canonicalFilePath(), expected);
    EXPECT_TRUE(w.boxes.shown.empty());
}

// Exit is checked through visibility only.
TEST(TavoDemo, ExitClosesTheWindow) {
    Window w;
    ASSERT_TRUE(w.window.isVisible());
    w.window.mnuExit()->trigger();
    EXPECT_FALSE(w.window.isVisible());
}

// Earlier PDFs titled tavodemo are removed first, so the wait finds only this job's output.
// Answering Yes gives two boxes, the question and then the completion notice, and the page is
// rasterised at 300 dpi before it is read.
TEST(TavoDemo, PrintsTheSampleThroughCupsAndTheSymbolReadsBack) {
    const auto printer = demo_test::testPrinter();
    if (!printer)
        GTEST_SKIP() << "no CUPS queue " << demo_test::kQueue << " (scripts/start-cups.sh sets one up)";
    demo_test::removeCupsPdf("tavodemo");
    Window w(host::MessageResult::Yes, *printer);
    w.type("QUOR-39");
    demo_test::click(w.window.cmdPrint());
    ASSERT_EQ(w.boxes.shown.size(), 2u);
    EXPECT_EQ(w.boxes.shown[0].text, "About to print the sample to the default Windows printer (" +
                                         std::string(demo_test::kQueue) + ") do you want to continue?");
    EXPECT_EQ(w.boxes.shown[0].buttons, host::MessageButtons::YesNo);
    EXPECT_EQ(w.boxes.shown[1].text, "Sample Printing Completed");
    const QStringList files = demo_test::waitForCupsPdf("tavodemo");
    ASSERT_FALSE(files.isEmpty()) << "cups-pdf wrote nothing";
    const QImage page = demo_test::rasterise(files.first());
    EXPECT_EQ(demo_test::readSymbol(page, 1), "QUOR-39");
    // The bars, their caption, then the three lines of text under them.
    EXPECT_EQ(demo_test::darkBands(page), 5);
    // The output files are removed so that later runs start clean.
    for (const QString& f : files)
        QFile::remove(f);
}

TEST(TavoDemo, AnsweringNoPrintsNothing) {
    const auto printer = demo_test::testPrinter();
    if (!printer) GTEST_SKIP() << "no CUPS queue";
    Window w(host::MessageResult::No, *printer);
    // Uses the File menu's Print action; answering No stops after the question.
    w.window.cmdFilePrint()->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 1u); // the question only
}

// Run by CTest with CUPS_SERVER pointing nowhere: no printer is installed as far as we can tell.
TEST(TavoDemoNoPrinter, PrintingSaysThereIsNoPrinter) {
    // Skipped unless CTest sets the variable, since the expected message depends on CUPS being
    // unreachable.
    if (!qEnvironmentVariableIsSet("QUOR_EXPECT_NO_PRINTER"))
        GTEST_SKIP() << "run with QUOR_EXPECT_NO_PRINTER";
    Window w;
    demo_test::click(w.window.cmdPrint());
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text,
              "System Error = 484 Desc = Problem getting printer information\r\n\r\n"
              "If no printer is installed, please exit this demo, add a printer, and then "
              "return to this demo.");
}

// Run by CTest with QUOR_LIBRARY_DIR naming an empty folder: the library cannot be found.
TEST(TavoDemoNoLibrary, TheFirstFaceNameRequestFailsWithFileNotFound) {
    // Skipped unless CTest sets the variable, since the result depends on the library being
    // absent.
    if (!qEnvironmentVariableIsSet("QUOR_EXPECT_NO_LIBRARY"))
        GTEST_SKIP() << "run with QUOR_EXPECT_NO_LIBRARY";
    Window w;
    // The failure comes with the first face-name request at start-up, so the font label shows
    // "Font:" with no face and printing stays off.
    EXPECT_EQ(w.window.lblError()->text(), "Error=53,  File not found.");
    EXPECT_FALSE(w.window.cmdPrint()->isEnabled());
    EXPECT_EQ(w.window.lblFont()->text(), "Font:");
}

#include "TavoDemoTest.moc"
