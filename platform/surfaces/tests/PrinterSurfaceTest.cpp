// Printing checked through the PDF it produces: written by Qt's PDF engine, and by a real CUPS queue
// with cups-pdf (set up by scripts/start-cups.sh), rasterised by poppler and decoded with zxing-cpp.
#include "EmfChecks.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

using namespace quor::gdi;
using namespace quor::gdi::test;

namespace {

const char* const queueName = "QuorPDF"; // the queue scripts/start-cups.sh adds
const char* const barValue = "PRINT-128 test";
const char* const caption = "Printed caption 42";

const FontRequest captionFont{"DejaVu Sans", 14};

// A page of what the engine draws: Code 128 bars one inch high and, a tenth of an inch under them,
// a caption. Returns the caption's width in inches.
double drawPage(PrinterSurface& s) {
    const int module = s.dpiX() / 50; // 20 mils
    const Rect r = drawCode128(s, barValue, s.dpiX() / 2, s.dpiY() / 2, module, s.dpiY());
    EXPECT_TRUE(s.drawText(captionFont, {double(r.left), double(r.bottom + s.dpiY() / 10)}, caption, 0));
    return double(s.measureText(captionFont, caption)->width) / s.dpiX();
}

// The PDF's first page as an image (poppler), and its text.
QImage rasterise(const QString& pdf, QString* text) {
    QTemporaryDir dir;
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, dir.filePath("page")});
    QProcess t;
    t.start("pdftotext", {pdf, "-"});
    t.waitForFinished(60000);
    *text = QString::fromUtf8(t.readAllStandardOutput());
    return QImage(dir.filePath("page.png"));
}

// The page decodes as the bar code, and under the bars (one inch of dark rows) lies a separate run
// of dark rows of a caption's height and width. `textKept`: the PDF keeps the caption as text
// (Qt's PDF engine does; cups-pdf's conversion re-encodes the glyphs).
void expectPrinted(const QString& pdf, double captionInches, bool textKept) {
    QString text;
    const QImage page = rasterise(pdf, &text).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull()) << pdf.toStdString();
    EXPECT_EQ(decodeCode128(page), barValue);
    if (textKept) {
        EXPECT_TRUE(text.contains(caption)) << text.toStdString();
    }

    struct Run {
        int top, bottom, left, right;
    };
    std::vector<Run> runs;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        int left = -1, right = -1;
        for (int x = 0; x < page.width(); ++x)
            if (row[x] < 100) {
                if (left < 0) left = x;
                right = x + 1;
            }
        if (left < 0) continue;
        if (!runs.empty() && runs.back().bottom == y) {
            auto& r = runs.back();
            r.bottom = y + 1, r.left = std::min(r.left, left), r.right = std::max(r.right, right);
        } else {
            runs.push_back({y, y + 1, left, right});
        }
    }
    ASSERT_EQ(runs.size(), 2u) << "expected the bars and the caption";
    constexpr double dpi = 150;
    EXPECT_NEAR(runs[0].bottom - runs[0].top, dpi, 3);              // bars: an inch high
    EXPECT_NEAR(runs[1].top - runs[0].bottom, dpi / 10, 8);         // caption a tenth below
    EXPECT_NEAR(runs[1].bottom - runs[1].top, 14 / 72.0 * dpi, 10); // 14-point characters
    EXPECT_NEAR(runs[1].right - runs[1].left, captionInches * dpi, 0.1 * captionInches * dpi);
}

// Where cups-pdf puts the files of the current user: its "Out" setting with ${HOME} expanded.
QString cupsPdfFolder() {
    QString out = "${HOME}/PDF";
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly))
        for (const QString& line : QString::fromUtf8(conf.readAll()).split('\n')) {
            const auto m = QRegularExpression(R"(^\s*Out\s+(\S+))").match(line);
            if (m.hasMatch()) out = m.captured(1);
        }
    const passwd* pw = getpwuid(getuid());
    return out.replace("${HOME}", pw ? QString::fromLocal8Bit(pw->pw_dir) : QDir::homePath());
}

bool haveQueue() {
    const auto names = PrinterSurface::printerNames();
    return std::find(names.begin(), names.end(), queueName) != names.end();
}

} // namespace

TEST(PrinterSurface, PrintsToAPdfFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    auto s = PrinterSurface::openPdf(pdf.toStdString(), 600, "quor pdf test");
    EXPECT_EQ(s->kind(), SurfaceKind::Printer);
    EXPECT_EQ(s->dpiX(), 600);
    EXPECT_EQ(s->dpiY(), 600);
    EXPECT_EQ(s->planes(), 1);
    EXPECT_EQ(s->bitsPerPixel(), 24);
    EXPECT_GT(s->pageWidth(), 600 * 7); // a Letter or A4 page less its margins
    EXPECT_GT(s->pageHeight(), 600 * 9);
    EXPECT_FALSE(s->fontNames().empty());
    const double captionInches = drawPage(*s);
    s->endDocument();
    EXPECT_TRUE(s->isEnded());
    s->endDocument(); // a second end changes nothing
    expectPrinted(pdf, captionInches, true);

    EXPECT_THROW(PrinterSurface::openPdf(dir.filePath("no/such/folder.pdf").toStdString()),
                 quor::RuntimeError);
}

// The files cups-pdf wrote for jobs titled `title` (waiting for the first to appear and settle).
QStringList waitForCupsPdf(const QString& title) {
    const QString folder = cupsPdfFolder();
    const auto matches = [&] {
        QStringList found;
        QDirIterator it(folder, {title + "*.pdf"}, QDir::Files);
        while (it.hasNext())
            found << it.next();
        return found;
    };
    QElapsedTimer wait;
    wait.start();
    QStringList found;
    while ((found = matches()).isEmpty() && wait.elapsed() < 120000)
        QThread::msleep(250);
    if (found.isEmpty()) return found;
    qint64 size = -1; // cups-pdf writes the file in place: wait until its size settles
    while (QFileInfo(found.first()).size() != size && wait.elapsed() < 120000) {
        size = QFileInfo(found.first()).size();
        QThread::msleep(500);
    }
    return found;
}

QString jobTitle(const char* what) {
    return QString("quor-%1-%2").arg(what).arg(QCoreApplication::applicationPid());
}

TEST(PrinterSurface, PrintsThroughACupsQueue) {
    if (!haveQueue()) GTEST_SKIP() << "no CUPS queue " << queueName << " (scripts/start-cups.sh sets one up)";
    const QString title = jobTitle("cups-test");
    auto s = PrinterSurface::open(queueName, 600, title.toStdString());
    EXPECT_EQ(s->deviceName(), queueName);
    EXPECT_EQ(s->dpiX(), 600);
    const double captionInches = drawPage(*s);
    s->endDocument();

    const QStringList found = waitForCupsPdf(title);
    ASSERT_FALSE(found.isEmpty()) << "cups-pdf wrote nothing to " << cupsPdfFolder().toStdString();
    expectPrinted(found.first(), captionInches, false);
    for (const QString& f : found)
        QFile::remove(f);
}

TEST(PrinterSurface, TheDefaultPrinterIsUsedWithoutAName) {
    // Only our own PDF queue: a test must never print on a real printer.
    if (PrinterSurface::defaultPrinterName() != queueName)
        GTEST_SKIP() << "the default printer is not the test queue " << queueName;
    const QString title = jobTitle("default-test");
    {
        auto s = PrinterSurface::open({}, 0, title.toStdString());
        EXPECT_EQ(s->deviceName(), queueName);
        EXPECT_GT(s->dpiX(), 0);
        s->fillRect({0, 0, s->dpiX(), s->dpiY()}, 0);
        // Not ended: the document is finished when the surface goes, as at the end of a program.
    }
    const QStringList found = waitForCupsPdf(title);
    EXPECT_FALSE(found.isEmpty());
    for (const QString& f : found)
        QFile::remove(f);
}

TEST(PrinterSurface, AnUnknownPrinterIsError484) {
    try {
        PrinterSurface::open("No Such Printer 7f3a");
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 484);
        EXPECT_EQ(e.description(), "Problem getting printer information");
    }
}

// Run by CTest with CUPS_SERVER pointing nowhere, so that no printer is installed as far as this
// process can tell.
TEST(PrinterSurface, NoPrinterInstalledIsError484) {
    if (!qEnvironmentVariableIsSet("QUOR_EXPECT_NO_PRINTER"))
        GTEST_SKIP() << "run with QUOR_EXPECT_NO_PRINTER";
    EXPECT_TRUE(PrinterSurface::printerNames().empty());
    try {
        PrinterSurface::open();
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 484);
        EXPECT_EQ(e.detail(), "no printer is installed");
    }
}
