/*
 * PrinterObject prints text on a printer whose page surface is opened only when it is first
 * needed. deviceName() and fontNames() answer from the printer list and the font system while no
 * surface is open, so asking about a printer never starts a job. print(), hdc() and surface() open
 * the surface on demand. print() keeps a current position in twips across calls and moves it down
 * one line per printed line. endDocument() and the destructor release the registered handle, and
 * dropping the surface ends its document.
 */
#include "quor/app/Printer.h"

#include "quor/RuntimeError.h"
#include "quor/Surface.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace quor::app {
namespace {

// print() converts between twips and device dots with this and the surface's resolution. At 300
// dpi, one dot is 1440 / 300 = 4.8 twips.
constexpr double kTwipsPerInch = 1440;

} // namespace

PrinterObject::PrinterObject(std::string printerName, std::string documentName)
    : printerName_(std::move(printerName)), documentName_(std::move(documentName)) {}

PrinterObject::~PrinterObject() {
    // The handle is non-zero only after hdc() has registered the surface.
    if (handle_ != 0) gdi::releaseSurface(handle_);
    // The surface ends its document when it goes, so a started job is printed.
}

std::string PrinterObject::deviceName() const {
    if (surface_) return surface_->deviceName();
    // The list serves both to check a named printer and to choose the message when there is no
    // default printer.
    const auto names = gdi::PrinterSurface::printerNames();
    if (!printerName_.empty()) {
        // A printer that is named but not installed is a PrinterInformation error (484), not a
        // fallback to the default.
        if (std::find(names.begin(), names.end(), printerName_) == names.end())
            throw RuntimeError(RuntimeErrorNumber::PrinterInformation, "no printer named " + printerName_);
        return printerName_;
    }
    const std::string name = gdi::PrinterSurface::defaultPrinterName();
    if (name.empty())
        throw RuntimeError(RuntimeErrorNumber::PrinterInformation,
                           names.empty() ? "no printer is installed" : "no default printer is set");
    return name;
}

std::vector<std::string> PrinterObject::fontNames() const {
    if (surface_) return surface_->fontNames();
    try {
        // Called only for its check; its name is not used.
        deviceName();
    } catch (const RuntimeError& e) {
        // Asking a printer that is not there for its fonts is a printer error.
        throw RuntimeError(RuntimeErrorNumber::PrinterError, e.detail());
    }
    // The printer prints text in the families the font system has (as its surface does), so the
    // list comes from there without starting a job that would print an empty page.
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

gdi::PrinterSurface& PrinterObject::surface() {
    if (!surface_) {
        // Each newly opened surface starts a new document at the top-left corner, so the position
        // is reset here.
        surface_ = gdi::PrinterSurface::open(printerName_, 0, documentName_);
        currentX_ = currentY_ = 0;
    }
    return *surface_;
}

void PrinterObject::print(std::string_view text) {
    gdi::PrinterSurface& s = surface();
    const gdi::FontRequest font{fontName_, fontSize_};
    // The height of "X" is the line advance; an empty result means the font cannot be used on this
    // printer.
    const auto lineHeight = s.measureText(font, "X");
    if (!lineHeight) throw RuntimeError(RuntimeErrorNumber::PrinterError, "no font " + fontName_);
    const double dotsToTwipsY = kTwipsPerInch / s.dpiY();
    const double twipsToDotsX = s.dpiX() / kTwipsPerInch;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // currentY_ / dotsToTwipsY turns twips back into dots: at 300 dpi, a currentY_ of 1440
        // draws at dot 300. Empty lines draw nothing but still advance below.
        if (!line.empty() && !s.drawText(font, {currentX_ * twipsToDotsX, currentY_ / dotsToTwipsY}, line, 0))
            throw RuntimeError(RuntimeErrorNumber::PrinterError,
                               "cannot print text in the font " + fontName_);
        // Every line, including the last one without a newline, ends by moving to the left margin
        // and down one line height, so a second print() call starts on a new line.
        currentX_ = 0;
        currentY_ += lineHeight->height * dotsToTwipsY;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::int32_t PrinterObject::hdc() {
    surface();
    // Registered once and then reused until endDocument() or the destructor releases it.
    if (handle_ == 0) handle_ = gdi::registerSurfaceAs(surface_);
    return handle_;
}

void PrinterObject::endDocument() {
    if (!surface_) return;
    // surface_ is emptied before the document ends, so the object reads as closed even if
    // endDocument() throws.
    auto ending = std::move(surface_);
    if (handle_ != 0) gdi::releaseSurface(handle_);
    handle_ = 0;
    currentX_ = currentY_ = 0;
    ending->endDocument();
}

} // namespace quor::app
