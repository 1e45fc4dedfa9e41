/*
 * Turns a font string's bytes into Qt text and draws it in the face at a point size and
 * resolution. renderFontString chains the rest: fontStringToText makes the text, barcodeFont the
 * QFont, a 1x1 probe of the target resolution the metrics, and a second image sized from them
 * receives the drawing.
 */
#include "quor/FontRender.h"

#include "quor/FontText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace quor::fonts {

QString fontStringToText(std::string_view bytes) {
    const std::u32string text = fontStringToUtf32(bytes);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

QFont barcodeFont(const QString& family, double pointSize) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setWordSpacing(0);
    return font;
}

bool familyAvailable(const QString& family) {
    // The family must be listed and a QFont of it must resolve to that same family, not a
    // fallback.
    return QFontDatabase::families().contains(family) && QFontInfo(QFont(family)).family() == family;
}

QImage renderFontString(const QString& family, std::string_view bytes, const RenderOptions& options) {
    // At 300 dpi this is about 11811 dots per meter.
    const double dotsPerMeter = options.dpi / 0.0254;
    // Negative means a quarter inch: 75 px at 300 dpi, 50 at 200.
    const int quiet = options.quietZonePx >= 0 ? options.quietZonePx : options.dpi / 4;
    const QString text = fontStringToText(bytes);

    // Measure on an image of the target resolution, so the point size maps to the same pixels.
    QImage probe(1, 1, QImage::Format_Grayscale8);
    probe.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMeter)));
    probe.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMeter)));
    const QFont font = barcodeFont(family, options.pointSize);
    const QFontMetricsF metrics(font, &probe);
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.ascent() + metrics.descent();

    // Rounding up keeps the last bar or descender from being cut; the quiet zone is added on both
    // sides.
    QImage image(static_cast<int>(std::ceil(width)) + 2 * quiet,
                 static_cast<int>(std::ceil(height)) + 2 * quiet, QImage::Format_Grayscale8);
    image.setDotsPerMeterX(probe.dotsPerMeterX());
    image.setDotsPerMeterY(probe.dotsPerMeterY());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, options.antialias);
    painter.setRenderHint(QPainter::TextAntialiasing, options.antialias);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so adding the ascent puts the glyph tops at the quiet zone's
    // edge.
    painter.drawText(QPointF(quiet, quiet + metrics.ascent()), text);
    painter.end();
    return image;
}

} // namespace quor::fonts
