// What the demonstration programs' tests share: grabbing a widget as a scanner would see it,
// decoding it with an independent reader, and the cups-pdf queue that printing tests print to.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

class QAbstractButton;
class QWidget;

namespace demo_test {

// Clicks a button as a user does: on its indicator (a button stretched by its layout takes clicks
// only on its indicator and text).
void click(QAbstractButton* button);

// The widget rendered at four device pixels per logical pixel, on white, with a white margin, gray.
QImage grabForReading(QWidget* widget);

// Reads the symbol of a symbology (1 to 15) in a gray image: zxing-cpp, zbar for Codabar where
// zxing-cpp misses it, and the bar-by-bar readers for MSI and PostNet. What was read, or a text in
// angle brackets saying nothing was.
std::string readSymbol(const QImage& gray, std::int32_t symbology);

// The values the tests show for each symbology of the font road, and what a reader gives back.
struct SymbologyCase {
    std::int32_t symbology;
    const char* value;
    const char* expected;
    const char* label;
};
const std::vector<SymbologyCase>& fontRoadCases();

// The queue scripts/start-cups.sh adds, and whether this process can print on it.
inline constexpr const char* kQueue = "QuorPDF";
bool haveQueue();
// The printer the tests print on: the default printer when it is the test queue, else the test
// queue by name. Empty when there is no test queue (the test then skips).
std::optional<std::string> testPrinter();
// Removes earlier files of jobs with this title, so the next wait sees only the new one.
void removeCupsPdf(const QString& title);
// The files cups-pdf wrote for jobs with this title (waits for the first to appear and settle).
QStringList waitForCupsPdf(const QString& title);
// The first page of a PDF at `dpi`, gray (poppler's pdftoppm).
QImage rasterise(const QString& pdf, int dpi = 300);

// The bands of rows with dark pixels on a page, top to bottom (a printed line of text is one band).
int darkBands(const QImage& gray);

// Runs a program with arguments in the tests' environment; returns its exit code (-1 when it did
// not finish within a minute).
int runProgram(const QString& program, const QStringList& arguments, QString* errorOutput = nullptr,
               const QStringList& extraEnvironment = {});

} // namespace demo_test
