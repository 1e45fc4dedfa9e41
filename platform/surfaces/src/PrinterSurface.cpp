// The printer surface: one QPainter on a QPrinter for the whole document, aliased like every other
// surface. Printers come from CUPS through Qt Print Support.
#include "QtDrawing.h"
#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"

#include <QFile>
#include <QTemporaryFile>

#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace quor::gdi {

// Per-surface state: the Qt printer, the one painter kept active on it from open until
// endDocument, and, for PDF output only, the target name, its AtomicFile and the staging file that
// Qt actually writes.
struct PrinterSurface::Impl {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    // Set once endDocument starts; drawing calls and newPage check it, so nothing reaches a
    // painter that has been ended.
    bool ended = false;
    // A PDF file: Qt's engine writes a staging file, published whole through AtomicFile at the end.
    std::string pdfName;
    std::unique_ptr<AtomicFile> pdfOutput;
    std::unique_ptr<QTemporaryFile> staging;

    // Beginning the painter opens the print job or output file; exact setup means no antialiasing
    // and no pen. A refusal becomes a PrinterError naming the printer and the output file.
    void begin() {
        if (!painter.begin(printer.get()))
            throw RuntimeError(RuntimeErrorNumber::PrinterError, "cannot start a document on " +
                                                                     printer->printerName().toStdString() +
                                                                     printer->outputFileName().toStdString());
        detail::prepareExact(painter);
    }
};

namespace {

// Printer queries and Qt painting need a QGuiApplication; one is created if the process has none,
// and this fails with PrinterInformation when a non-GUI Qt application already exists.
void needGui() {
    if (!ensureGuiApplication())
        throw RuntimeError(RuntimeErrorNumber::PrinterInformation, "printing needs a Qt GUI application");
}

} // namespace

PrinterSurface::PrinterSurface(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PrinterSurface::~PrinterSurface() {
    // As a printer object at the end of a program: what was drawn is printed (a PDF file written).
    try {
        // Only a document that was begun and not yet ended is finished here; a RuntimeError from
        // endDocument is swallowed so the destructor does not throw.
        if (!impl_->ended && impl_->painter.isActive()) endDocument();
    } catch (const RuntimeError&) {
        // nothing to tell anyone at this point; a PDF target stays as it was
    }
}

std::vector<std::string> PrinterSurface::printerNames() {
    needGui();
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(name.toStdString());
    return names;
}

std::string PrinterSurface::defaultPrinterName() {
    needGui();
    return QPrinterInfo::defaultPrinterName().toStdString();
}

std::shared_ptr<PrinterSurface> PrinterSurface::open(const std::string& printerName, int dpi,
                                                     const std::string& documentName) {
    needGui();
    const QPrinterInfo info = printerName.empty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    if (info.isNull()) {
        std::string detail;
        // The detail picks the likeliest cause in turn: no printers at all, then an unset default
        // for an empty name, then an unknown name.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            detail = "no printer is installed";
        else if (printerName.empty())
            detail = "no default printer is set";
        else
            detail = "no printer named " + printerName;
        throw RuntimeError(RuntimeErrorNumber::PrinterInformation, detail);
    }
    auto impl = std::make_unique<Impl>();
    // HighResolution starts from the printer's own resolution; a positive dpi overrides it, and
    // zero or less keeps it.
    impl->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    impl->printer->setOutputFormat(QPrinter::NativeFormat);
    if (dpi > 0) impl->printer->setResolution(dpi);
    // Not full page, so coordinates start at the printable area and pageWidth and pageHeight
    // measure that area in dots.
    impl->printer->setFullPage(false);
    if (!documentName.empty()) impl->printer->setDocName(QString::fromStdString(documentName));
    impl->begin();
    return std::shared_ptr<PrinterSurface>(new PrinterSurface(std::move(impl)));
}

std::shared_ptr<PrinterSurface> PrinterSurface::openPdf(const std::string& fileName, int dpi,
                                                        const std::string& documentName) {
    needGui();
    if (fileName.empty()) throw RuntimeError(RuntimeErrorNumber::PrinterError, "no PDF file name");
    auto impl = std::make_unique<Impl>();
    impl->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impl->printer->setOutputFormat(QPrinter::PdfFormat);
    impl->pdfName = fileName;
    // Making the AtomicFile before anything else lets an unwritable target fail before any
    // drawing.
    impl->pdfOutput = std::make_unique<AtomicFile>(fileName); // FileError 75 at once when unwritable
    impl->staging = std::make_unique<QTemporaryFile>();
    // Opening creates the temporary file and fixes its name; it is closed again so that Qt's PDF
    // engine can write to it by that name.
    if (!impl->staging->open())
        throw RuntimeError(RuntimeErrorNumber::PrinterError,
                           "no staging file for the PDF: " + impl->staging->errorString().toStdString());
    impl->staging->close();
    impl->printer->setOutputFileName(impl->staging->fileName());
    if (dpi > 0) impl->printer->setResolution(dpi);
    impl->printer->setFullPage(false);
    if (!documentName.empty()) impl->printer->setDocName(QString::fromStdString(documentName));
    impl->begin();
    return std::shared_ptr<PrinterSurface>(new PrinterSurface(std::move(impl)));
}

// For PDF output this is the target name. Otherwise it is the printer name, or the output file
// name when the printer has none.
std::string PrinterSurface::deviceName() const {
    const QString name = impl_->printer->printerName();
    if (!impl_->pdfName.empty()) return impl_->pdfName;
    return (name.isEmpty() ? impl_->printer->outputFileName() : name).toStdString();
}

std::vector<std::string> PrinterSurface::fontNames() const {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

int PrinterSurface::pageWidth() const {
    return impl_->printer->width();
}
int PrinterSurface::pageHeight() const {
    return impl_->printer->height();
}

bool PrinterSurface::newPage() {
    return !impl_->ended && impl_->printer->newPage();
}

void PrinterSurface::endDocument() {
    // ended is set before the painter is ended, so a failure is reported once and the destructor
    // will not try again.
    if (impl_->ended) return;
    impl_->ended = true;
    if (!impl_->painter.end() || impl_->printer->printerState() == QPrinter::Error)
        throw RuntimeError(RuntimeErrorNumber::PrinterError,
                           "the document could not be finished on " + deviceName());
    if (impl_->pdfOutput) {
        const auto output = std::move(impl_->pdfOutput); // spent, committed or not
        // The finished staging file is read back whole and handed to the AtomicFile, so the target
        // only receives a document Qt has completed.
        QFile staged(impl_->staging->fileName());
        if (!staged.open(QIODevice::ReadOnly))
            throw RuntimeError(RuntimeErrorNumber::PrinterError,
                               "the PDF could not be read back: " + staged.errorString().toStdString());
        const QByteArray pdf = staged.readAll();
        output->write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        output->commit();
        // The staging file is released once its contents have been committed.
        impl_->staging.reset();
    }
}

bool PrinterSurface::isEnded() const {
    return impl_->ended;
}

int PrinterSurface::dpiX() const {
    return impl_->printer->logicalDpiX();
}
int PrinterSurface::dpiY() const {
    return impl_->printer->logicalDpiY();
}

void PrinterSurface::fillRect(const Rect& rect, Color color) {
    const auto r = detail::toQRect(rect);
    if (!impl_->ended && r) impl_->painter.fillRect(*r, detail::toQColor(color));
}

void PrinterSurface::fillPolygon(std::span<const PointF> points, Color color) {
    if (!impl_->ended) detail::paintPolygon(impl_->painter, points, color);
}

void PrinterSurface::fillEllipse(const RectF& bounds, Color color) {
    if (!impl_->ended) detail::paintEllipse(impl_->painter, bounds, color);
}

// The font is checked before the ended flag. A bad font request reports false even after the end,
// while good text after the end is dropped and reports true.
bool PrinterSurface::drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) {
    if (!detail::makeFont(font, dpiY())) return false;
    if (impl_->ended) return true;
    return detail::paintText(impl_->painter, font, dpiY(), topLeft, text, color);
}

// Measuring uses the shared font cache, not the painter, so it still works after endDocument.
std::optional<TextExtent> PrinterSurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, dpiY(), text);
}

} // namespace quor::gdi
