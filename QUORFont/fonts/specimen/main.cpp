// quor_font_specimen: writes a specimen sheet of every bar code face and caption face, for a person
// to look at. Each bar code face shows a sample value translated by the translation library and set
// at the point size the toolkit uses.
//
//   quor_font_specimen OUTPUT.pdf            several pages, letter size, vector text
//   quor_font_specimen OUTPUT.png [--dpi N]  one long page, default 200 dpi
//   quor_font_specimen OUTPUT.html           a web page that sets the faces as web fonts through
//                                            quorbar-fonts.css (beside it) in the text form
//
// A face that fontconfig substitutes is marked on the sheet and reported on standard error.
#include "quor/AtomicFile.h"
#include "quor/FontLookup.h"
#include "quor/FontRender.h"
#include "quor/FontText.h"
#include "quor/TAVO_API.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace api = quor::tavo_api;

struct Sample {
    int symbology;
    std::string value;
    bool check;
    const char* what;
};

struct Row {
    QString family;
    QString label;
    QString text;     // the font string as text, or plain text for caption faces
    double pointSize; // of the sample
};

// Reports each substituted face once; true when the family is installed.
bool installed(const QString& family) {
    static std::set<QString> reported;
    const auto warning = quor::fonts::substitutionWarning("quor_font_specimen", family.toStdString());
    if (warning && reported.insert(family).second) std::fprintf(stderr, "%s\n", warning->c_str());
    return !warning;
}

std::vector<Row> specimenRows() {
    const std::vector<Sample> linear = {
        {12, "QUOR-39", true, "Code 39, check character"},
        {2, "0123456789", true, "Interleaved 2 of 5, check digit"},
        {3, "A31117013206375B", false, "Codabar"},
        {4, "80523", true, "MSI, two check digits"},
        {5, "Code 93", false, "Code 93"},
        {11, "Quor 128-0123456789", false, "Code 128, sets B and C"},
    };
    const std::vector<Sample> upc = {
        {6, "0123456789012345", false, "UPC-A with 5-digit add-on"},
        {7, "123450", false, "UPC-E"},
        {9, "123456712", false, "EAN-8 with 2-digit add-on"},
        {10, "400638133393", false, "EAN-13"},
    };
    std::vector<Row> rows;
    auto add = [&rows](const Sample& s, int resolution, bool caption, double pointSize) {
        const api::FaceName face = api::faceName("QUOR ", s.symbology, resolution, caption);
        const api::Translation t = api::translate(s.symbology, s.value, s.check);
        if (face.code != 0 || t.code != 0)
            throw std::runtime_error(api::errorText(face.code ? face.code : t.code));
        const QString family = QString::fromStdString(face.name);
        const QString label = QStringLiteral("%1  %2 pt  %3: \"%4\"%5")
                                  .arg(family)
                                  .arg(pointSize)
                                  .arg(QString::fromLatin1(s.what))
                                  .arg(QString::fromStdString(s.value))
                                  .arg(installed(family) ? "" : "  [FONT NOT FOUND]");
        rows.push_back({family, label, quor::fonts::fontStringToText(t.bytes), pointSize});
    };
    for (const Sample& s : linear)
        for (int resolution = 0; resolution < 3; ++resolution)
            for (bool caption : {false, true})
                add(s, resolution, caption, 36);
    for (int resolution = 0; resolution < 3; ++resolution)
        for (const Sample& s : upc)
            add(s, resolution, true, 72);
    add({8, "12345-6789", false, "PostNet ZIP+4"}, 0, false, 9);
    const QString letters =
        QStringLiteral("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz");
    for (const char* family : {"QUOR OCR A", "QUOR OCR B", "QUOR MICR"})
        installed(family);
    rows.push_back({"QUOR OCR A", "QUOR OCR A  12 pt", letters, 12});
    rows.push_back({"QUOR OCR B", "QUOR OCR B  12 pt", letters, 12});
    rows.push_back(
        {"QUOR MICR", "QUOR MICR  12 pt",
         QStringLiteral("\u2446123456789\u2446 0123456789\u2448 1234\u2449567 \u24470000012345\u2447"), 12});
    return rows;
}

// Paints the rows from the top of the page; calls newPage() when the next row does not fit.
template <typename NewPage>
void paintRows(QPainter& painter, QPaintDevice* device, const std::vector<Row>& rows, NewPage newPage) {
    const double dpi = device->logicalDpiY();
    const double margin = dpi / 2;
    const QFont labelFont("DejaVu Sans", 8);
    const QFontMetricsF labelMetrics(labelFont, device);
    double y = margin;
    for (const Row& row : rows) {
        const QFont font = quor::fonts::barcodeFont(row.family, row.pointSize);
        const QFontMetricsF metrics(font, device);
        const double height = labelMetrics.height() + metrics.ascent() + metrics.descent() + dpi / 6;
        if (y + height > device->height() - margin && y > margin) {
            newPage();
            y = margin;
        }
        painter.setFont(labelFont);
        painter.setPen(Qt::darkGray);
        painter.drawText(QPointF(margin, y + labelMetrics.ascent()), row.label);
        y += labelMetrics.height();
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin, y + metrics.ascent()), row.text);
        y += metrics.ascent() + metrics.descent() + dpi / 6;
    }
}

bool isPdf(const QString& path) {
    return QFileInfo(path).suffix().compare("pdf", Qt::CaseInsensitive) == 0;
}

// The sample web page: each row in its face at its size, the font strings in the text form.
QByteArray sampleHtml(const std::vector<Row>& rows) {
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Quorbar bar code fonts</title>\n"
        "<link rel=\"stylesheet\" href=\"quorbar-fonts.css\">\n<style>\n"
        "  body { margin: 0.5in; background: white; color: black; }\n"
        "  .label { font: 8pt \"DejaVu Sans\", sans-serif; color: #555; margin-top: 1em; }\n"
        "  /* Bars need exact advances: no kerning, no extra spacing, no line breaks. */\n"
        "  .code { white-space: pre; line-height: normal; font-kerning: none; letter-spacing: 0;\n"
        "          word-spacing: 0; font-synthesis: none; padding: 0 0.25in; }\n"
        "</style>\n</head>\n<body>\n<h1 style=\"font: 14pt sans-serif\">Quorbar bar code fonts</h1>\n");
    for (const Row& row : rows) {
        html += QStringLiteral("<div class=\"label\">%1</div>\n").arg(row.label.toHtmlEscaped());
        html += QStringLiteral("<div class=\"code\" style=\"font-family: '%1'; font-size: %2pt\">%3</div>\n")
                    .arg(row.family.toHtmlEscaped())
                    .arg(row.pointSize)
                    .arg(row.text.toHtmlEscaped());
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

// Both formats are made in memory and written through the toolkit's one file writer: whole or not at
// all, with the system's reason when the file cannot be written.
int publish(const QString& path, const QByteArray& bytes) {
    try {
        quor::writeFileAtomically(
            path.toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const quor::FileError& e) {
        std::fprintf(stderr, "quor_font_specimen: cannot write %s\n", e.detail().c_str());
        return 4;
    }
    return 0;
}

int writeSpecimen(const QString& path, int dpi) {
    const std::vector<Row> rows = specimenRows();
    if (QFileInfo(path).suffix().compare("html", Qt::CaseInsensitive) == 0)
        return publish(path, sampleHtml(rows));
    if (isPdf(path)) {
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            writer.setResolution(600);
            writer.setTitle("Quorbar font specimen");
            QPainter painter(&writer);
            if (!painter.isActive()) {
                std::fprintf(stderr, "quor_font_specimen: the PDF cannot be made\n");
                return 1;
            }
            paintRows(painter, &writer, rows, [&writer] { writer.newPage(); });
            if (!painter.end()) return 1;
        }
        return publish(path, pdf);
    }
    // One long page: measure the rows first, then paint them.
    QImage probe(1, 1, QImage::Format_Grayscale8);
    probe.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    probe.setDotsPerMeterY(probe.dotsPerMeterX());
    double height = dpi; // margins
    const QFontMetricsF labelMetrics(QFont("DejaVu Sans", 8), &probe);
    for (const Row& row : rows) {
        const QFontMetricsF metrics(quor::fonts::barcodeFont(row.family, row.pointSize), &probe);
        height += labelMetrics.height() + metrics.ascent() + metrics.descent() + dpi / 6.0;
    }
    QImage image(static_cast<int>(8.5 * dpi), static_cast<int>(height) + 1, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(probe.dotsPerMeterX());
    image.setDotsPerMeterY(probe.dotsPerMeterY());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintRows(painter, &image, rows, [] {});
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "quor_font_specimen: the image cannot be encoded as PNG\n");
        return 1;
    }
    return publish(path, png);
}

constexpr const char* kUsage = "usage: quor_font_specimen OUTPUT.pdf|OUTPUT.png|OUTPUT.html [--dpi N]\n";

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--help") || args.contains("-h")) {
        std::printf("%s\nWrites a specimen sheet of every bar code face and caption face: a PDF of\n"
                    "letter pages, one long PNG page (default 200 dpi), or an HTML page set in the fonts.\n\n"
                    "  --dpi N     PNG resolution, 72 to 1200\n  --help      this text\n"
                    "  --version   the program's version\n",
                    kUsage);
        return 0;
    }
    if (args.contains("--version")) {
        std::printf("quor_font_specimen (Quorbar) %s\n", QUORBAR_VERSION);
        return 0;
    }
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--dpi")) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    // Never an option taken for a file name, nor a file of a format it does not write.
    if (args[1].startsWith('-') ||
        !(isPdf(args[1]) || QFileInfo(args[1]).suffix().compare("png", Qt::CaseInsensitive) == 0 ||
          QFileInfo(args[1]).suffix().compare("html", Qt::CaseInsensitive) == 0)) {
        std::fprintf(stderr, "quor_font_specimen: OUTPUT must be a file name ending in .pdf, .png or .html\n%s",
                     kUsage);
        return 2;
    }
    bool ok = true;
    const int dpi = args.size() == 4 ? args[3].toInt(&ok) : 200;
    if (!ok || dpi < 72 || dpi > 1200) {
        std::fprintf(stderr, "quor_font_specimen: --dpi wants 72 to 1200\n");
        return 2;
    }
    try {
        return writeSpecimen(args[1], dpi);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quor_font_specimen: %s\n", e.what());
    }
    return 1;
}
