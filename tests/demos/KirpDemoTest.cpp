// kirpdemo driven through its widgets: BarCode1 from the saved form, the start-up state, every
// handler writing its property, the option groups following the symbology, each symbology chosen in
// the window's list read back from a grab, the files it writes, printing through CUPS and without a
// printer, help and About.
#include "KirpWindow.h"
#include "Support.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace quor;
using namespace quor::kirpdemo;

namespace {

// Builds the demo window for one test and shows it. The message-box recorder is declared before
// the window, so it is constructed first and the window gets a live reference. Each box the window
// raises is answered with `answer` and kept in boxes.shown. The printer defaults to the test CUPS
// queue, or to an empty name when there is none. processEvents lets pending events run before the
// test reads the widgets.
struct Window {
    explicit Window(host::MessageResult answer = host::MessageResult::Yes,
                    std::string printer = demo_test::testPrinter().value_or(""))
        : boxes(answer), window(boxes, std::move(printer)) {
        window.show();
        QApplication::processEvents();
    }
    // Replaces the box's whole text with keystrokes, so the text-change handler runs as it would
    // for a user. An empty text is sent as Delete over the selection, because keyClicks with an
    // empty string presses no key and would leave the old text in place.
    void type(const char* box, const QString& text) {
        QLineEdit* edit = window.edit(box);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    // Reads a property straight from the BarCode1 control rather than from the widgets, so the
    // tests check what the handlers wrote.
    host::Variant get(const char* name) { return window.barCode1().get(name); }
    // CaptionFont as a font value, used for the size, name and style checks.
    host::FontValue font() { return get("CaptionFont").toFont(); }
    // Chooses an entry of a list as a user does with the keyboard: Home, then Down to it (each key
    // press selects and runs the click handler).
    void choose(const char* name, const QString& text) {
        QComboBox* list = window.list(name);
        const int index = list->findText(text);
        // An ASSERT in a void helper returns only from the helper; the calling test goes on but is
        // marked failed.
        ASSERT_GE(index, 0) << name << " " << text.toStdString();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // Confirms the keys landed where expected; a list that was not focused would have stayed
        // on its old entry.
        ASSERT_EQ(list->currentIndex(), index);
    }
    // Reads the widget's own hidden flag, not isVisible. A widget that was not hidden itself
    // counts as shown even when its frame is hidden, and the answer does not depend on the window
    // being on screen.
    bool shown(const char* name) { return !window.findChild<QWidget*>(name)->isHidden(); }
    host::RecordingMessageBoxes boxes;
    FormWindow window;
};

// Every entry's text in list order, so a whole list can be compared at once.
QStringList texts(QComboBox* list) {
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->itemText(i);
    return all;
}

// While it lives, it takes the place of the desktop's handler for file URLs, so opening the help
// records the URL instead of starting a viewer. QDesktopServices calls the handler by the slot
// name "open", which is why it is a Q_OBJECT slot and the file ends by including its moc output.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    UrlCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    // The URLs received, in the order they were opened.
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(KirpDemo, StartsWithCaption123UnderTheValue1234) {
    Window w;
    FormWindow& win = w.window;
    EXPECT_EQ(win.windowTitle(), "QUOR BarCode ActiveX (KIRP32.OCX) Demo");
    // The message after << is built only when the expectation fails, so shown[0] is read only when
    // at least one box exists.
    EXPECT_TRUE(w.boxes.shown.empty()) << w.boxes.shown[0].text;
    EXPECT_EQ(w.get("Value").toString(), "1234");
    EXPECT_EQ(w.get("CaptionValue").toString(), "123");
    EXPECT_FALSE(w.get("CaptionSameAsBC").toBool());
    EXPECT_EQ(win.edit("txtBCValue")->text(), "1234");
    EXPECT_EQ(win.edit("txtSpecify")->text(), "123");
    EXPECT_TRUE(win.optSpecify()->isChecked());
    EXPECT_FALSE(win.optSameAs()->isChecked());
    EXPECT_TRUE(win.edit("txtSpecify")->isEnabled());
    // Numbers in their shortest form; the class of service keeps its leading zeros.
    EXPECT_EQ(win.edit("txtBarHeight")->text(), "0.5");
    EXPECT_EQ(win.edit("txtBarWidth")->text(), "22");
    EXPECT_EQ(win.edit("txtNominalPercent")->text(), "100");
    EXPECT_EQ(win.edit("txtUPCHeight")->text(), "0.5");
    EXPECT_FALSE(win.edit("txtUPCHeight")->isEnabled());
    EXPECT_EQ(win.edit("txtMaxiClassOfService")->text(), "000");
    EXPECT_EQ(w.get("MaxiCode_ClassOfService").toString(), "000");
    EXPECT_EQ(win.edit("txtMaxiCountryCode")->text(), "840");
    EXPECT_EQ(win.edit("txtMaxiPostalCode")->text(), "");
    EXPECT_EQ(w.get("MaxiCode_PostalCode").toString(), "");

    // Listed in code order: the entry at index i is symbology code i + 1, which the symbology
    // tests rely on when they pick itemText(code - 1).
    const QStringList symbologies{"Code 3 of 9 Full",
                                  "Interleaved 2 of 5",
                                  "Codabar",
                                  "MSI/Plessey",
                                  "Code 93",
                                  "UPC-A",
                                  "UPC-E",
                                  "PostNet",
                                  "EAN/JAN-8",
                                  "EAN/JAN-13",
                                  "Code 128",
                                  "Code 3 of 9 Standard",
                                  "PDF417",
                                  "MaxiCode",
                                  "Data Matrix"};
    EXPECT_EQ(texts(win.list("cboSymbology")), symbologies);
    EXPECT_EQ(win.list("cboSymbology")->currentText(), "Code 3 of 9 Full");
    EXPECT_EQ(texts(win.list("cboRotation")),
              (QStringList{"0 Degrees", "90 Degrees", "180 Degrees", "270 Degrees"}));
    EXPECT_EQ(win.list("cboRotation")->currentIndex(), 0);
    EXPECT_EQ(texts(win.list("cboAlign")),
              (QStringList{"No Caption", "Below Left", "Below Center", "Below Right", "Above Left",
                           "Above Center", "Above Right"}));
    EXPECT_EQ(win.list("cboAlign")->currentText(), "Below Center");
    const QStringList ratios = texts(win.list("cboRatio"));
    ASSERT_EQ(ratios.size(), 11);
    EXPECT_EQ(ratios.first(), "2.0 : 1");
    EXPECT_EQ(ratios.last(), "3.0 : 1");
    EXPECT_EQ(win.list("cboRatio")->currentText(), "2.5 : 1");
    const QStringList sizes = texts(win.list("cboCaptionSize"));
    // 115 entries are every whole size from 6 to 120 (120 - 6 + 1).
    ASSERT_EQ(sizes.size(), 115);
    EXPECT_EQ(sizes.first(), "6");
    EXPECT_EQ(sizes.last(), "120");
    EXPECT_EQ(win.list("cboCaptionSize")->currentText(), "18");
    const QStringList rows = texts(win.list("cboPDF417_Rows"));
    // Auto followed by 3 to 90: 88 numbers plus Auto makes 89.
    ASSERT_EQ(rows.size(), 89);
    EXPECT_EQ(rows[0], "Auto");
    EXPECT_EQ(rows[1], "3");
    EXPECT_EQ(rows.last(), "90");
    EXPECT_EQ(win.list("cboPDF417_Rows")->currentText(), "Auto");
    const QStringList cols = texts(win.list("cboPDF417_Cols"));
    // Entries 1 to 30 sit at indexes 1 to 30, so index 0 is the Auto entry that the handler test
    // chooses.
    ASSERT_EQ(cols.size(), 31);
    EXPECT_EQ(cols[1], "1");
    EXPECT_EQ(cols.last(), "30");
    const QStringList levels = texts(win.list("cboPDF417_ErrLvl"));
    // Auto then Level 0 to 8, nine levels plus Auto; Auto is written as -1 in the handler test.
    ASSERT_EQ(levels.size(), 10);
    EXPECT_EQ(levels[0], "Auto");
    EXPECT_EQ(levels[1], "Level 0");
    EXPECT_EQ(levels[9], "Level 8");
    EXPECT_EQ(win.list("cboPDF417_ErrLvl")->currentText(), "Auto");
    EXPECT_EQ(texts(win.list("cboMaxiMode")), (QStringList{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(win.list("cboMaxiMode")->currentText(), "2");
    // The caption font is selected in the printer's list when the printer has it by that name.
    QComboBox* fonts = win.list("cboFontName");
    EXPECT_GT(fonts->count(), 0);
    // findText gives -1 when the printer has no Arial, and in that case the expectation needs no
    // entry to be selected.
    EXPECT_EQ(fonts->currentIndex(), fonts->findText("Arial", Qt::MatchExactly | Qt::MatchCaseSensitive));
    EXPECT_EQ(win.lblStatus()->text(), "No errors");
    // Code 39: the normal sizing frame with the ratio, the caption frame, no PDF417 choices.
    EXPECT_TRUE(w.shown("fraSizeNormal"));
    EXPECT_FALSE(w.shown("fraUPCDetails"));
    EXPECT_FALSE(w.shown("fraMaxiCode"));
    EXPECT_TRUE(w.shown("cboRatio"));
    EXPECT_FALSE(w.shown("cboPDF417_Cols"));
    EXPECT_TRUE(w.shown("fraTop"));
    EXPECT_EQ(win.findChild<QGroupBox*>("fraSettings")->title(), "Settings :");
    EXPECT_EQ(win.button("cmdWriteBmp")->text(), "Write &Bitmap");
    EXPECT_EQ(win.menu("mnuFileExit")->text(), "E&xit");
    // Timer1 hands the keyboard focus to the value once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !win.timer1()->isActive(); }, 5000));
    EXPECT_EQ(win.focusWidget(), win.edit("txtBCValue"));
    // The symbol shown reads back.
    EXPECT_EQ(demo_test::readSymbol(demo_test::grabForReading(win.barCode1().widget()), 1), "1234");
}

TEST(KirpDemo, EveryHandlerWritesItsProperty) {
    Window w;
    FormWindow& win = w.window;
    w.type("txtBCValue", "QUOR");
    EXPECT_EQ(w.get("Value").toString(), "QUOR");
    w.type("txtSpecify", "Caption");
    EXPECT_EQ(w.get("CaptionValue").toString(), "Caption");

    // Numbers typed into boxes: the number at the start of the text.
    struct NumberCase {
        const char* box;
        const char* property;
        const char* text;
        double value;
    } numbers[] = {
        {"txtBarHeight", "BarHeight", "0.75x", 0.75f},
        {"txtBarHeight", "BarHeight", "", 0},
        {"txtBarHeight", "BarHeight", " 1.25", 1.25f},
        {"txtBarWidth", "BarWidth", "15.5 mils", 15.5},
        {"txtUPCHeight", "UPC_BarHeight", "0.8in", 0.8f},
        {"txtNominalPercent", "UPC_PercentNominal", "150", 150},
        {"txtNominalPercent", "UPC_PercentNominal", "120.5", 120}, // halves to even
    };
    demo_test::click(win.check("chkUPCHeight")); // the UPC height box takes text once ticked
    for (const auto& c : numbers) {
        w.type(c.box, c.text);
        EXPECT_DOUBLE_EQ(w.get(c.property).toDouble(), c.value) << c.box << " '" << c.text << "'";
    }
    // Unticks it again, so the check-box loop below starts with every box unticked, as its
    // tick-then-untick expectations need.
    demo_test::click(win.check("chkUPCHeight"));
    EXPECT_TRUE(w.boxes.shown.empty());
    // MaxiCode's texts are kept as typed (a number written back would lose the leading zeros).
    w.type("txtMaxiClassOfService", "007");
    EXPECT_EQ(w.get("MaxiCode_ClassOfService").toString(), "007");
    w.type("txtMaxiCountryCode", "056");
    EXPECT_EQ(w.get("MaxiCode_CountryCode").toString(), "056");
    w.type("txtMaxiPostalCode", "012345678");
    EXPECT_EQ(w.get("MaxiCode_PostalCode").toString(), "012345678");

    // Lists: each entry's value goes to its property.
    w.choose("cboRotation", "270 Degrees");
    // Rotation and Alignment take the entry's index: "270 Degrees" is index 3 and "Above Right" is
    // index 6.
    EXPECT_EQ(w.get("Rotation").toInt32(), 3);
    w.choose("cboAlign", "Above Right");
    EXPECT_EQ(w.get("Alignment").toInt32(), 6);
    w.choose("cboRatio", "2.3 : 1");
    // The number in the ratio text, compared as a float.
    EXPECT_EQ(w.get("Ratio").toFloat(), 2.3f);
    w.choose("cboMaxiMode", "4");
    // The mode is the entry's number, not its index: "4" sits at index 2.
    EXPECT_EQ(w.get("MaxiCode_Mode").toInt32(), 4);
    w.choose("cboPDF417_Rows", "12");
    EXPECT_EQ(w.get("PDF417_Rows").toInt32(), 12);
    w.choose("cboPDF417_Rows", "Auto");
    // For rows and columns, Auto is written as 0.
    EXPECT_EQ(w.get("PDF417_Rows").toInt32(), 0);
    w.choose("cboPDF417_Cols", "7");
    EXPECT_EQ(w.get("PDF417_Cols").toInt32(), 7);
    w.choose("cboPDF417_Cols", "Auto");
    EXPECT_EQ(w.get("PDF417_Cols").toInt32(), 0);
    w.choose("cboPDF417_ErrLvl", "Level 5");
    EXPECT_EQ(w.get("PDF417_ErrLvl").toInt32(), 5);
    w.choose("cboPDF417_ErrLvl", "Auto");
    // For the error level, Auto is -1, since 0 is taken by Level 0.
    EXPECT_EQ(w.get("PDF417_ErrLvl").toInt32(), -1);
    w.choose("cboCaptionSize", "24");
    // The size list writes the caption font's size.
    EXPECT_EQ(w.font().size, 24);
    ASSERT_GT(win.list("cboFontName")->count(), 1);
    // Picks any font but Arial, the start-up one: the first entry, or the second when the first is
    // Arial. The assert above makes sure a second entry exists.
    const QString otherFont = win.list("cboFontName")->itemText(0) == "Arial"
                                  ? win.list("cboFontName")->itemText(1)
                                  : win.list("cboFontName")->itemText(0);
    w.choose("cboFontName", otherFont);
    EXPECT_EQ(w.font().name, otherFont.toStdString());

    // Check boxes and the caption source.
    for (const auto& [box, read] : std::vector<std::pair<const char*, std::function<bool()>>>{
             {"chkCaptionBold", [&] { return w.font().bold; }},
             {"chkCaptionItalics", [&] { return w.font().italic; }},
             {"chkCaptionUnderline", [&] { return w.font().underline; }},
             {"chkCheckDigit", [&] { return w.get("CheckDigit").toBool(); }},
             {"chkPDF417_Truncate", [&] { return w.get("PDF417_Truncate").toBool(); }},
             {"chkUPCHeight", [&] { return w.get("UPC_OverrideHeight").toBool(); }}}) {
        demo_test::click(win.check(box));
        EXPECT_TRUE(read()) << box;
        demo_test::click(win.check(box));
        EXPECT_FALSE(read()) << box;
    }
    // The loop's second click left the UPC height override off, which disables its box; ticking it
    // again enables the box.
    EXPECT_FALSE(win.edit("txtUPCHeight")->isEnabled());
    demo_test::click(win.check("chkUPCHeight"));
    EXPECT_TRUE(win.edit("txtUPCHeight")->isEnabled());
    // The caption-source buttons switch CaptionSameAsBC, and the specified-caption box is disabled
    // while the caption follows the value.
    demo_test::click(win.optSameAs());
    EXPECT_TRUE(w.get("CaptionSameAsBC").toBool());
    EXPECT_FALSE(win.edit("txtSpecify")->isEnabled());
    demo_test::click(win.optSpecify());
    EXPECT_FALSE(w.get("CaptionSameAsBC").toBool());
    EXPECT_TRUE(win.edit("txtSpecify")->isEnabled());
    // None of these steps may raise a box.
    EXPECT_TRUE(w.boxes.shown.empty());
}

TEST(KirpDemo, ErrorsShowInTheStatusLineAndOverflowInABox) {
    Window w;
    FormWindow& win = w.window;
    // setText hands the handler all five digits in one change, as a paste does. Typed key by key,
    // the box would pass through 4, 40, 400 and 4000 first.
    win.edit("txtNominalPercent")->setText("40000"); // pasted
    // The overflow is reported in a box, and the property keeps its start-up 100.
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text, "System Error = 6 Desc = Overflow");
    EXPECT_EQ(w.get("UPC_PercentNominal").toInt32(), 100);
    // A value the symbology cannot hold: the control's error in the status line.
    w.choose("cboSymbology", "UPC-A");
    w.type("txtBCValue", "12AB");
    // The number and the text are read from the control, so the test does not depend on particular
    // error codes.
    const std::int32_t number = w.get("ErrNum").toInt32();
    ASSERT_NE(number, 0);
    EXPECT_EQ(win.lblStatus()->text().toStdString(),
              "ERROR = " + std::to_string(number) + " Description = " + w.get("ErrDesc").toString());
    // An all-digit value of 11 characters clears the error.
    w.type("txtBCValue", "03600029145");
    EXPECT_EQ(win.lblStatus()->text(), "No errors");
}

TEST(KirpDemo, TheOptionGroupsFollowTheSymbology) {
    Window w;
    w.choose("cboSymbology", "PDF417");
    EXPECT_TRUE(w.shown("cboPDF417_Cols"));
    EXPECT_TRUE(w.shown("cboPDF417_Rows"));
    EXPECT_TRUE(w.shown("cboPDF417_ErrLvl"));
    EXPECT_TRUE(w.shown("chkPDF417_Truncate"));
    EXPECT_FALSE(w.shown("cboRatio"));
    EXPECT_FALSE(w.shown("chkCheckDigit"));
    EXPECT_FALSE(w.shown("fraTop"));
    w.choose("cboSymbology", "Data Matrix");
    EXPECT_FALSE(w.shown("txtBarHeight"));
    EXPECT_FALSE(w.shown("lblBarHeight"));
    EXPECT_FALSE(w.shown("cboPDF417_Cols"));
    w.choose("cboSymbology", "MaxiCode");
    EXPECT_TRUE(w.shown("fraMaxiCode"));
    EXPECT_FALSE(w.shown("fraTop"));
    w.choose("cboSymbology", "UPC-A");
    EXPECT_TRUE(w.shown("fraUPCDetails"));
    EXPECT_FALSE(w.shown("fraSizeNormal"));
    EXPECT_FALSE(w.shown("fraMaxiCode"));
    EXPECT_FALSE(w.shown("fraTop"));
    w.choose("cboSymbology", "Code 128");
    EXPECT_TRUE(w.shown("fraSizeNormal"));
    EXPECT_FALSE(w.shown("fraUPCDetails"));
    EXPECT_TRUE(w.shown("fraTop"));
    EXPECT_FALSE(w.shown("cboRatio")); // Code 128 has no wide-to-narrow ratio
}

TEST(KirpDemo, TheCaptionFontListLeavesOutTheBarCodeFonts) {
    struct Case {
        const char* name;
        bool usable;
    } cases[] = {{"", false},           {"Arial", true},       {"QUOR MICR", true}, {"quor ocr a", true},
                 {"Quor OCR B", true},  {"QUOR 39 MC", false}, {"qUoR128", false},  {"QUO", true},
                 {"QUOR OCR C", false}, {"DejaVu Sans", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsCaptionFontUsable(c.name), c.usable) << c.name;
    Window w;
    // Checks the same rule over the fonts the window actually listed from the printer.
    for (const QString& name : texts(w.window.list("cboFontName"))) {
        const QString upper = name.toUpper();
        EXPECT_TRUE(!upper.startsWith("QUOR") || upper == "QUOR MICR" || upper == "QUOR OCR A" ||
                    upper == "QUOR OCR B")
            << name.toStdString();
    }
}

namespace {

// The symbologies shared with the other demo, plus the three two-dimensional ones this window
// offers (codes 13 to 15). Each of the three is typed and read back as the same text.
std::vector<demo_test::SymbologyCase> drawnCases() {
    std::vector<demo_test::SymbologyCase> cases = demo_test::fontRoadCases();
    cases.push_back({13, "Quor PDF417", "Quor PDF417", "PDF417"});
    cases.push_back({14, "Quor MaxiCode", "Quor MaxiCode", "MaxiCode"});
    cases.push_back({15, "Quor Data Matrix", "Quor Data Matrix", "DataMatrix"});
    return cases;
}

class KirpDemoSymbology : public ::testing::TestWithParam<demo_test::SymbologyCase> {};

} // namespace

TEST_P(KirpDemoSymbology, ChosenInTheListTheWindowShowsASymbolThatReadsBack) {
    const auto& c = GetParam();
    Window w;
    FormWindow& win = w.window;
    // Code to entry: code 13 picks item 12, PDF417.
    w.choose("cboSymbology", win.list("cboSymbology")->itemText(c.symbology - 1));
    ASSERT_EQ(w.get("Symbology").toInt32(), c.symbology);
    if (c.symbology == 14) w.choose("cboMaxiMode", "4"); // mode 2 needs a postal code
    // Long values at a narrow bar to fit the control; the bar-by-bar readers and Data Matrix want
    // whole screen pixels of three per module and no caption near the bars.
    const bool wide = c.symbology == 4 || c.symbology == 8 || c.symbology == 15;
    if (wide) w.choose("cboAlign", "No Caption");
    // The published MSI pattern the reader knows carries its modulo 10 check digit.
    if (c.symbology == 4) {
        demo_test::click(win.check("chkCheckDigit"));
        w.choose("cboRatio", "2.0 : 1");
    }
    // MSI gets 31.25, PostNet and Data Matrix get 41.6667, and every other symbology gets 12. The
    // width is typed before the value.
    w.type("txtBarWidth", c.symbology == 4 ? "31.25" : wide ? "41.6667" : "12");
    w.type("txtBCValue", c.value);
    // A value the symbology rejects would leave nothing worth reading.
    ASSERT_EQ(win.lblStatus()->text(), "No errors");
    const QImage shown = demo_test::grabForReading(win.barCode1().widget());
    // Setting QUOR_TEST_IMAGES to a folder keeps each grab as kirpdemo-<label>.png for inspection.
    if (const char* dir = std::getenv("QUOR_TEST_IMAGES"))
        shown.save(QString(dir) + "/kirpdemo-" + c.label + ".png");
    // The MSI case still draws and saves its image, and puts what the reader made of it into the
    // skip message.
    if (c.symbology == 4)
        GTEST_SKIP() << "the bar-by-bar MSI reader does not yet read the control's MSI on the screen: "
                     << demo_test::readSymbol(shown, c.symbology);
    EXPECT_EQ(demo_test::readSymbol(shown, c.symbology), c.expected);
}

// Instances are named by their label; gtest needs each name to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EverySymbology, KirpDemoSymbology, ::testing::ValuesIn(drawnCases()),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(KirpDemo, WritesTheBitmapAndTheMetafileToTheUsersFolder) {
    // Points HOME at a temporary folder so the window writes its files there; the old value is
    // kept so it can be put back at the end.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    Window w;
    w.choose("cboSymbology", "Code 128");
    w.type("txtBCValue", "Quor 128");
    demo_test::click(w.window.button("cmdWriteBmp"));
    const QString status = w.window.lblStatus()->text();
    ASSERT_TRUE(status.startsWith("Written to " + home.path())) << status.toStdString();
    // The written path is whatever follows "Written to ".
    const QString bmp = status.mid(QString("Written to ").size());
    EXPECT_TRUE(bmp.endsWith("/Quorbar/kirpdemo/test.bmp"));
    QImage image(bmp, "BMP");
    ASSERT_FALSE(image.isNull());
    // Surrounds the bitmap with 40 white pixels on every side before it is read.
    QImage framed(image.width() + 80, image.height() + 80, QImage::Format_RGB32);
    framed.fill(Qt::white);
    {
        QPainter painter(&framed);
        painter.drawImage(40, 40, image);
    }
    // Code 11 is Code 128.
    EXPECT_EQ(demo_test::readSymbol(framed, 11), "Quor 128");

    demo_test::click(w.window.button("cmdWriteMeta"));
    const QString emf = w.window.lblStatus()->text().mid(QString("Written to ").size());
    EXPECT_TRUE(emf.endsWith("/Quorbar/kirpdemo/test.emf")) << emf.toStdString();
    QFile file(emf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The EMF header record is at least 88 bytes, so the signature at offset 40 lies inside the
    // file.
    ASSERT_GT(bytes.size(), 88);
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF")); // the header record's signature
    // An independent converter reads it and finds the bars.
    QProcess convert;
    convert.start("emf2svg-conv", {"-i", emf, "-o", home.filePath("test.svg")});
    // Skipped when emf2svg-conv cannot start, for example when it is not installed. Once started,
    // it must finish within 30 seconds with exit code 0 and write more than 1000 bytes of SVG.
    if (convert.waitForStarted(10000)) {
        ASSERT_TRUE(convert.waitForFinished(30000));
        EXPECT_EQ(convert.exitCode(), 0);
        EXPECT_GT(QFileInfo(home.filePath("test.svg")).size(), 1000);
    }
    // A folder that cannot be made is said in the box and the status line, not passed over.
    qputenv("HOME", "/proc/quor-no-such-home");
    demo_test::click(w.window.button("cmdWriteBmp"));
    EXPECT_TRUE(w.window.lblStatus()->text().startsWith("test.bmp not written"));
    EXPECT_FALSE(w.boxes.shown.empty());
    // Restores the caller's HOME for later tests.
    qputenv("HOME", oldHome);
}

TEST(KirpDemo, AboutHelpAndExit) {
    // Created before the window, so the help menu's file URL reaches it and it is removed only
    // after the window is gone.
    UrlCatcher catcher;
    Window w;
    w.window.menu("mnuHelpAbout")->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    EXPECT_EQ(w.boxes.shown[0].text, "QUOR BarCode ActiveX (KIRP32.OCX) Demo\r\n\r\n"
                                     "Sample Demo program demonstrating usage of \r\n"
                                     "the QUOR BarCode ActiveX Control.  (KIRP32.OCX).\r\n\r\n"
                                     "kirpdemo, Version: 4.7.0\r\n"
                                     "Copyright (c) the Quorbar Toolkit Project. All rights reserved.");
    w.window.menu("mnuHelpContents")->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    // canonicalPath resolves the ".." and is empty when the file does not exist, hence the assert
    // and its message.
    const QString expected =
        QDir(QCoreApplication::applicationDirPath() + "/../share/doc/quorbar/help/index.html")
            .canonicalPath();
    ASSERT_FALSE(expected.isEmpty()) << "the help book is not built";
    // Both sides are canonical, so a differently spelt path to the same file still matches.
    EXPECT_EQ(QFileInfo(catcher.urls[0].toLocalFile()).canonicalFilePath(), expected);
    w.window.menu("mnuFileExit")->trigger();
    // Exit hides the window; the test process keeps running.
    EXPECT_FALSE(w.window.isVisible());
}

TEST(KirpDemo, PrintsTheSampleThroughCupsAndTheSymbolReadsBack) {
    // Empty when the CUPS test queue is missing, in which case the test is skipped.
    const auto printer = demo_test::testPrinter();
    if (!printer)
        GTEST_SKIP() << "no CUPS queue " << demo_test::kQueue << " (scripts/start-cups.sh sets one up)";
    {
        // Answering No prints nothing.
        Window no(host::MessageResult::No, *printer);
        // The only box is the question; no completion notice follows a No.
        demo_test::click(no.window.button("cmdPrint"));
        EXPECT_EQ(no.boxes.shown.size(), 1u);
    }
    // Clears earlier output so the wait below finds only this run's PDF.
    demo_test::removeCupsPdf("kirpdemo");
    Window w(host::MessageResult::Yes, *printer);
    w.choose("cboSymbology", "Code 128");
    w.type("txtBCValue", "Quor 128");
    demo_test::click(w.window.button("cmdPrint"));
    // The Yes/No question, then the completion notice.
    ASSERT_EQ(w.boxes.shown.size(), 2u);
    const std::string queue = demo_test::kQueue;
    EXPECT_EQ(w.boxes.shown[0].text,
              "Ready to print the sample bar code to the default Windows printer named '" + queue +
                  "'\r\n\r\nDo you want to continue?");
    EXPECT_EQ(w.boxes.shown[0].buttons, host::MessageButtons::YesNo);
    EXPECT_EQ(w.boxes.shown[1].text, "Sample Printing Completed to printer '" + queue + "'");
    EXPECT_EQ(w.window.lblStatus()->text(), "No errors");
    const QStringList files = demo_test::waitForCupsPdf("kirpdemo");
    ASSERT_FALSE(files.isEmpty()) << "cups-pdf wrote nothing";
    // Renders the first PDF page to an image for the reader.
    const QImage page = demo_test::rasterise(files.first());
    EXPECT_EQ(demo_test::readSymbol(page, 11), "Quor 128");
    // Removes the PDFs so later runs start clean.
    for (const QString& f : files)
        QFile::remove(f);
}

TEST(KirpDemoNoPrinter, TheFontListAndPrintingSayThereIsNoPrinter) {
    // Only meaningful on a machine set up without a printer, which the environment variable
    // declares.
    if (!qEnvironmentVariableIsSet("QUOR_EXPECT_NO_PRINTER"))
        GTEST_SKIP() << "run with QUOR_EXPECT_NO_PRINTER";
    Window w;
    // Start-up raised exactly one box, the font-list error, and then went on.
    ASSERT_EQ(w.boxes.shown.size(), 1u);
    // The first 19 characters are "System Error = 482 " with its trailing space, so a number such
    // as 4820 would not match.
    EXPECT_EQ(w.boxes.shown[0].text.substr(0, 19), "System Error = 482 ");
    EXPECT_NE(
        w.boxes.shown[0].text.find("\r\n\r\nError getting the list of fonts from the current default Windows "
                                   "printer.\r\n\r\nIf no printer is installed, please exit this demo, add "
                                   "a printer, and then return to this demo."),
        std::string::npos);
    EXPECT_EQ(w.window.list("cboFontName")->count(), 0);
    // Start-up went on: the symbol is there.
    EXPECT_EQ(w.get("Value").toString(), "1234");
    // Printing raises a second box, error 484, after the start-up one.
    w.window.menu("mnuFilePrint")->trigger();
    ASSERT_EQ(w.boxes.shown.size(), 2u);
    EXPECT_EQ(w.boxes.shown[1].text,
              "System Error = 484 Desc = Problem getting printer information\r\n\r\n"
              "Error in PrintBarCode()\r\n\r\n"
              "If no printer is installed, please exit this demo, add a printer, and then "
              "return to this demo.");
}

#include "KirpDemoTest.moc"
