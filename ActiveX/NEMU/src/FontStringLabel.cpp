#include "FontStringLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quor::nemu {

FontStringLabel::FontStringLabel(QWidget* parent) : QWidget(parent) {
    setObjectName("lblValue");
    // Clicks on the bar code reach the control's own handlers, once.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FontStringLabel::setCaption(const QString& caption) {
    caption_ = caption;
    fit();
    update();
}

void FontStringLabel::setLabelFont(const QFont& font) {
    setFont(font);
    fit();
    update();
}

void FontStringLabel::setForeColor(const QColor& color) {
    fore_ = color;
    update();
}

void FontStringLabel::setBackColor(const QColor& color) {
    back_ = color;
    update();
}

void FontStringLabel::setAutoSize(bool on) {
    autoSize_ = on;
    fit();
}

namespace {

// The caption laid out as one line of text, never wrapped, on the label's own paint device.
void layOutOneLine(QTextLayout& layout) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1e7);
    layout.endLayout();
}

} // namespace

QSize FontStringLabel::fittingSize() const {
    const QFontMetricsF metrics(font(), this);
    // The advance of the whole string as one line of text, laid out the same way as it is painted.
    QTextLayout layout(caption_, font(), const_cast<FontStringLabel*>(this));
    layOutOneLine(layout);
    const double width = layout.lineCount() > 0 ? layout.lineAt(0).naturalTextWidth() : 0.0;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

void FontStringLabel::fit() {
    if (autoSize_) resize(fittingSize());
}

void FontStringLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    painter.setPen(fore_);
    painter.setFont(font());
    QTextLayout layout(caption_, font(), this);
    layOutOneLine(layout);
    layout.draw(&painter, QPointF(0, 0));
}

} // namespace quor::nemu
