/*
 * Helpers shared by the demonstration programs' tests. grabForReading and rasterise turn a widget
 * or a printed PDF page into an 8-bit gray image, and readSymbol decodes that image by symbology
 * number, through ZXing or the project's own readers. Printing tests take testPrinter, call
 * removeCupsPdf before printing and call waitForCupsPdf after it. Both of those find files in the
 * folder that cupsPdfFolder reads from the cups-pdf configuration.
 */
#include "Support.h"

#include "quor/testing/Readers.h"
#include "quor/testing/ZxingHints.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "quor/Surface.h"

// Defined before the include so that ZXing's Result::text() gives the UTF-8 std::string that
// readSymbol returns.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace demo_test {

// x sits 8 pixels in from the leading edge, or at half the width on narrower buttons, and is
// mirrored for right-to-left buttons. Example: a width of 200 gives (8, h/2), or (191, h/2) right
// to left.
void click(QAbstractButton* button) {
    const int x = std::min(8, button->width() / 2);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      QPoint(button->isRightToLeft() ? button->width() - 1 - x : x, button->height() / 2));
}

// A ratio of 4 turns a 100x40 widget into a 400x160 shot, so narrow bars span several pixels.
// Resetting the ratio to 1 makes the painter copy the shot pixel for pixel, and the 80-pixel
// border gives a 560x320 image.
QImage grabForReading(QWidget* widget) {
    constexpr int kScale = 4;
    QImage shot(widget->size() * kScale, QImage::Format_RGB32);
    shot.setDevicePixelRatio(kScale);
    shot.fill(Qt::white);
    widget->render(&shot);
    shot.setDevicePixelRatio(1);
    const int margin = 80;
    QImage image(shot.width() + 2 * margin, shot.height() + 2 * margin, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(margin, margin, shot);
    painter.end();
    return image;
}

namespace {

// Codes 1 and 12 both map to Code 39. Codes 4 and 8 never reach this function because readSymbol
// handles them first, and any other code gives None.
ZXing::BarcodeFormat formatOf(std::int32_t symbology) {
    using F = ZXing::BarcodeFormat;
    switch (symbology) {
    case 1:
    case 12:
        return F::Code39;
    case 2:
        return F::ITF;
    case 3:
        return F::Codabar;
    case 5:
        return F::Code93;
    case 6:
        return F::UPCA;
    case 7:
        return F::UPCE;
    case 9:
        return F::EAN8;
    case 10:
        return F::EAN13;
    case 11:
        return F::Code128;
    default:
        return F::None;
    }
}

} // namespace

std::string readSymbol(const QImage& image, std::int32_t symbology) {
    namespace readers = quor::readers;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // Both kinds of reader view the one buffer with its bytesPerLine stride, since rows may be
    // padded past the width.
    const readers::Gray g{gray.constBits(), gray.width(), gray.height(),
                          static_cast<int>(gray.bytesPerLine())};
    if (symbology == 4) return readers::readMsi(g).value_or("<no MSI symbol>");
    if (symbology == 8) return readers::readPostNet(g).value_or("<no PostNet symbol>");
    readers::ReadOptions options;
    options.formats = formatOf(symbology);
    options.tryRotate = false;
    options.fullAscii = symbology == 1;
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, readers::zxingHints(options));
    if (result.isValid()) return result.text();
    if (symbology == 3) return readers::zbarRead(g, readers::ZbarSymbology::Codabar).value_or("<no symbol>");
    return "<no symbol>";
}

// Built once and returned by reference. expected differs from value where the reader adds
// characters: Codabar 123 reads back as A123A, and UPC-E 123450 as 01234505.
const std::vector<SymbologyCase>& fontRoadCases() {
    static const std::vector<SymbologyCase> cases{
        {1, "Quor-1 ok", "Quor-1 ok", "Code39Full"},
        {2, "123456", "123456", "Interleaved2of5"},
        {3, "123", "A123A", "Codabar"},
        {4, "12345", "123455", "MSI"},
        {5, "CODE 93", "CODE 93", "Code93"},
        {6, "03600029145", "036000291452", "UPCA"},
        {7, "123450", "01234505", "UPCE"},
        {8, "12345", "123455", "PostNet"},
        {9, "1234567", "12345670", "EAN8"},
        {10, "400638133393", "4006381333931", "EAN13"},
        {11, "Quor 128", "Quor 128", "Code128"},
        {12, "CODE 39", "CODE 39", "Code39Standard"},
    };
    return cases;
}

bool haveQueue() {
    const auto names = quor::gdi::PrinterSurface::printerNames();
    return std::find(names.begin(), names.end(), kQueue) != names.end();
}

// Gives nullopt when the queue is missing, an empty string when the queue is already the default
// printer, and otherwise the queue's name.
std::optional<std::string> testPrinter() {
    if (!haveQueue()) return std::nullopt;
    // Never a real printer: the default only when it is the test queue.
    if (quor::gdi::PrinterSurface::defaultPrinterName() == kQueue) return std::string();
    return std::string(kQueue);
}

namespace {

// Each Out line in cups-pdf.conf overwrites the ${HOME}/PDF default, so the last one wins. ${HOME}
// then becomes the password-database home, or QDir::homePath when getpwuid fails.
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

QStringList cupsPdfFiles(const QString& title) {
    QStringList found;
    // Only the folder itself is searched. The glob matches any PDF whose name starts with the
    // title, and a missing folder gives an empty list.
    QDirIterator it(cupsPdfFolder(), {title + "*.pdf"}, QDir::Files);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

void removeCupsPdf(const QString& title) {
    for (const QString& file : cupsPdfFiles(title))
        QFile::remove(file);
}

// Both phases share one 120-second budget. The first polls every 250 ms for a file; the second
// polls every 500 ms until two size readings of the first file agree. size starts at -1, so at
// least one reading is taken, and the list is returned even if the budget runs out while the file
// is still growing.
QStringList waitForCupsPdf(const QString& title) {
    QElapsedTimer wait;
    wait.start();
    QStringList found;
    while ((found = cupsPdfFiles(title)).isEmpty() && wait.elapsed() < 120000)
        QThread::msleep(250);
    if (found.isEmpty()) return found;
    qint64 size = -1; // cups-pdf writes the file in place: wait until its size settles
    while (QFileInfo(found.first()).size() != size && wait.elapsed() < 120000) {
        size = QFileInfo(found.first()).size();
        QThread::msleep(500);
    }
    return found;
}

QImage rasterise(const QString& pdf, int dpi) {
    QTemporaryDir dir;
    // -singlefile writes only the first page, as page.png. The temporary folder is deleted on
    // return, after the image has been loaded.
    QProcess::execute(
        "pdftoppm", {"-r", QString::number(dpi), "-gray", "-png", "-singlefile", pdf, dir.filePath("page")});
    return QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_Grayscale8);
}

// Counts transitions from a light row to a dark one, a row being dark when any pixel is below 128.
// Rows light, dark, dark, light, dark give 2.
int darkBands(const QImage& gray) {
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        const bool dark = std::any_of(row, row + gray.width(), [](uchar v) { return v < 128; });
        if (dark && !inBand) ++bands;
        inBand = dark;
    }
    return bands;
}

// Entries are NAME=value, split at the first '=' so that any later '=' stays in the value. A run
// past 60 s is killed and reaped and returns -1 without filling errorOutput; a crash also returns
// -1.
int runProgram(const QString& program, const QStringList& arguments, QString* errorOutput,
               const QStringList& extraEnvironment) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : extraEnvironment)
        environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (errorOutput) *errorOutput = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace demo_test
