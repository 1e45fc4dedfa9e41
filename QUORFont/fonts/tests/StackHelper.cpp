// quor_font_stack_helper: the Qt side of the text stack proof (stacks.py).
//
//   quor_font_stack_helper render FAMILY PIXELS_PER_EM LINES.txt OUT.png
//       sets each line of the UTF-8 file in a plain QFont of the family at that pixel size, the way
//       a label sets its text, with an empty line's height between lines, black on white
//   quor_font_stack_helper read LIST.tsv
//       for each line "IMAGE<TAB>SYMBOLOGY<TAB>CHECK<TAB>ADDON" prints the decoded text as hex bytes
//       (or "-" and the reader's message when nothing is read)
#include "ScanDecode.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace {

int render(const QString& family, double pixelsPerEm, const QString& linesPath, const QString& out) {
    QFile file(linesPath);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QFont font(family);
    font.setPixelSize(static_cast<int>(std::lround(pixelsPerEm)));
    QImage probe(1, 1, QImage::Format_Grayscale8);
    const QFontMetricsF metrics(font, &probe);
    const double margin = pixelsPerEm / 2;
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const double lineHeight = metrics.ascent() + metrics.descent();
    QImage image(
        static_cast<int>(std::ceil(width + 2 * margin)),
        static_cast<int>(std::ceil(2 * margin + lineHeight * (2 * static_cast<double>(lines.size()) - 1))),
        QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    double y = margin + metrics.ascent();
    for (const QString& line : lines) {
        painter.drawText(QPointF(margin, y), line);
        y += 2 * lineHeight;
    }
    painter.end();
    return image.save(out, "PNG") ? 0 : 1;
}

int read(const QString& listPath) {
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split('\t');
        if (fields.size() != 4) continue;
        QImage image(fields[0]);
        if (image.isNull()) {
            std::printf("- cannot load image\n");
            continue;
        }
        image = image.convertToFormat(QImage::Format_Grayscale8);
        const quor::fonts::testing::GrayImage view{image.constBits(), image.width(), image.height(),
                                                   static_cast<int>(image.bytesPerLine())};
        const std::string text =
            quor::fonts::testing::decodeSymbol(view, fields[1].toInt(), fields[2] == "1", fields[3] == "1");
        if (text.rfind("<no symbol", 0) == 0) {
            std::printf("- %s\n", text.c_str());
            continue;
        }
        std::string hex;
        for (const char c : text) {
            char cell[3];
            std::snprintf(cell, sizeof cell, "%02x", static_cast<unsigned char>(c));
            hex += cell;
        }
        std::printf("%s\n", hex.empty() ? "=" : hex.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == "render") return render(args[2], args[3].toDouble(), args[4], args[5]);
    if (args.size() == 3 && args[1] == "read") return read(args[2]);
    std::fprintf(stderr,
                 "usage: quor_font_stack_helper render FAMILY PX LINES.txt OUT.png | read LIST.tsv\n");
    return 2;
}
