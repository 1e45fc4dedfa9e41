// The printer object of the demonstration programs: the default CUPS printer (or the one named on
// the command line) as a program's printer object offers it: the device name, the fonts, a font
// name and size for the next text, text printed line by line from the current position, the
// device context to draw on, and the end of the document.
//
// Positions are in twips (1440 to the inch) from the top left of the printable area. The print job
// starts with the first output and goes to the printer at endDocument(); a job that was started and
// never ended is printed when the object goes, as at the end of a program.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::gdi {
class PrinterSurface;
}

namespace quor::app {

class PrinterObject {
  public:
    // `printerName` empty: the system's default printer. `documentName`: the job's title.
    explicit PrinterObject(std::string printerName = {}, std::string documentName = {});
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    // The printer's name. Raises 484 ("Problem getting printer information") when there is no such
    // printer (none installed, no default, or the named one unknown).
    std::string deviceName() const;
    // The font families the printer can print text in (482 "Printer error" when it cannot say).
    std::vector<std::string> fontNames() const;

    const std::string& fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    void setFontName(std::string name) { fontName_ = std::move(name); }
    void setFontSize(double points) { fontSize_ = points; }

    // Prints Windows-1252 text from the current position in the current font; each CR LF (or LF)
    // starts a new line; afterwards the position is at the start of the next line. Raises 484 when
    // there is no printer, 482 when the text cannot be printed in the font.
    void print(std::string_view text);
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }

    // The handle of the printer's drawing surface (starting the job when needed).
    std::int32_t hdc();

    // Sends the page to the printer; the next output starts a new job. Raises 482 when the printer
    // reports a failure. Nothing happens when no job was started.
    void endDocument();

  private:
    gdi::PrinterSurface& surface();
    std::string printerName_;
    std::string documentName_;
    std::string fontName_ = "Arial";
    double fontSize_ = 10;
    double currentX_ = 0, currentY_ = 0;
    std::shared_ptr<gdi::PrinterSurface> surface_;
    std::int32_t handle_ = 0;
};

} // namespace quor::app
