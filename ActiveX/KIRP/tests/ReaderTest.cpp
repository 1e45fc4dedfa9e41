// What the control writes and prints, opened by the programs users open it with: its metafiles by
// LibreOffice (one run for every file) and emf2svg, its printed page by a CUPS queue that writes PDF
// (rasterised by poppler). Every picture is decoded or measured against the published patterns.
#include "KirpHost.h"

#include "support/MetafileReaders.h"

#include "quor/Surface.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

using namespace kirptest;

namespace {

void setUp(Control& c, const SymbologyCase& sc) {
    c.call("RefreshOff");
    c.put(kSymbology, Variant(sc.symbology));
    c.put(kValue, Variant(sc.value));
    c.put(kBarWidth, Variant(sc.barWidth));
    for (const auto& [id, value] : sc.extra)
        c.put(id, value);
}

// The first page of a PDF as an image (poppler).
QImage rasterise(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    QProcess::execute("pdftoppm",
                      {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir.filePath("page")});
    return QImage(dir.filePath("page.png"));
}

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

// The file cups-pdf wrote for the job titled `title`, once it has settled.
QString waitForCupsPdf(const QString& title) {
    QElapsedTimer wait;
    wait.start();
    QString found;
    while (found.isEmpty() && wait.elapsed() < 120000) {
        QDirIterator it(cupsPdfFolder(), {title + "*.pdf"}, QDir::Files);
        if (it.hasNext())
            found = it.next();
        else
            QThread::msleep(250);
    }
    qint64 size = -1;
    while (!found.isEmpty() && QFileInfo(found).size() != size && wait.elapsed() < 120000) {
        size = QFileInfo(found).size();
        QThread::msleep(500);
    }
    return found;
}

} // namespace

namespace {

// LibreOffice lays a metafile on a page at its size and renders the page at screen resolution:
// modules of at least 30 mils (UPC/EAN at twice nominal) stay whole, and a long symbol stands upright.
void fitForPage(Control& c, const SymbologyCase& sc) {
    const bool upc = sc.symbology == 6 || sc.symbology == 7 || sc.symbology == 9 || sc.symbology == 10;
    if (upc)
        c.put(kUPCPercentNominal, Variant(std::int16_t{200}));
    else
        c.put(kBarWidth, Variant(std::max(sc.barWidth, 30.0)));
    c.call("RefreshOn");
    c.call("RefreshNow");
    if (c.get(kDrawnWidth).toDouble() > 7000) c.put(kRotation, Variant(std::int32_t{1}));
}

// The image over white, where LibreOffice left the page transparent.
QImage onWhite(const QImage& image) {
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter(&out).drawImage(0, 0, image);
    return out;
}

} // namespace

TEST(BarCodeReaders, MetafilesOfEverySymbologyOpenInLibreOfficeAndEmf2Svg) {
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("QUOR_KEEP_TEST_FILES"));
    QStringList files;
    for (const auto& sc : symbologyCases()) {
        KirpHost host;
        setUp(host.control(), sc);
        fitForPage(host.control(), sc);
        const QString path = dir.filePath(QString("sym%1.emf").arg(sc.symbology));
        std::array<Variant, 2> args{Variant(path.toStdString()), Variant(std::int16_t{1})};
        ASSERT_TRUE(host.control().call(kWriteFile, args).toBool()) << sc.symbology << ": " << host.errDesc();
        files << path;
    }
    for (const QString& emf : files) {
        const auto run = quor::testsupport::convertWithEmf2Svg(emf, emf + ".svg");
        if (!run.found) GTEST_SKIP() << "emf2svg-conv is not installed (Debian emf2svg)";
        EXPECT_TRUE(run.finished && run.normalExit && run.exitCode == 0) << emf.toStdString() << run.errors;
        EXPECT_GT(QFileInfo(emf + ".svg").size(), 200) << emf.toStdString();
    }
    const auto lo =
        quor::testsupport::convertWithLibreOffice(files, dir.filePath("png"), dir.filePath("profile"));
    if (!lo.found) GTEST_SKIP() << "soffice is not installed (Debian libreoffice-draw-nogui)";
    ASSERT_TRUE(lo.finished) << "soffice did not finish";
    ASSERT_EQ(lo.exitCode, 0) << lo.errors;
    for (const auto& sc : symbologyCases()) {
        const QImage image(dir.filePath(QString("png/sym%1.png").arg(sc.symbology)));
        ASSERT_FALSE(image.isNull()) << sc.symbology;
        EXPECT_EQ(checkSymbol(sc, onWhite(image)), "") << "symbology " << sc.symbology;
    }
}

// Render onto a printer page: through Qt's PDF engine always, and through the CUPS queue when the
// fixture could set it up.
TEST(BarCodeReaders, RenderOnAPrintedPageDecodes) {
    const auto& sc = symbologyCases()[10]; // Code 128
    KirpHost host;
    Control& c = host.control();
    setUp(c, sc);
    QTemporaryDir dir;
    struct Job {
        std::shared_ptr<quor::gdi::PrinterSurface> surface;
        QString pdf; // empty: cups-pdf names it
        QString title;
    };
    std::vector<Job> jobs;
    const QString pdf = dir.filePath("page.pdf");
    jobs.push_back({quor::gdi::PrinterSurface::openPdf(pdf.toStdString(), 600, "kirp pdf"), pdf, ""});
    const auto names = quor::gdi::PrinterSurface::printerNames();
    const bool haveQueue = std::find(names.begin(), names.end(), "QuorPDF") != names.end();
    const QString title = QString("quor-kirp-%1").arg(QCoreApplication::applicationPid());
    if (haveQueue)
        jobs.push_back({quor::gdi::PrinterSurface::open("QuorPDF", 600, title.toStdString()), "", title});
    for (auto& job : jobs) {
        const auto handle = quor::gdi::registerSurfaceAs(job.surface);
        std::array<Variant, 3> args{Variant(handle), Variant(1000.0),
                                    Variant(500.0)}; // one inch in, half down
        c.call(kRender, args);
        EXPECT_EQ(host.errNum(), 0) << host.errDesc();
        job.surface->endDocument();
        quor::gdi::releaseSurface(handle);
        const QString file = job.pdf.isEmpty() ? waitForCupsPdf(job.title) : job.pdf;
        ASSERT_FALSE(file.isEmpty()) << "cups-pdf wrote nothing to " << cupsPdfFolder().toStdString();
        const QImage page = rasterise(file, 300);
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(decode(page.convertToFormat(QImage::Format_RGB32), sc.format), sc.expected)
            << file.toStdString();
        if (job.pdf.isEmpty()) QFile::remove(file);
    }
    if (!haveQueue)
        GTEST_SKIP() << "printed to PDF only: no CUPS queue QuorPDF (scripts/start-cups.sh sets one up)";
}
