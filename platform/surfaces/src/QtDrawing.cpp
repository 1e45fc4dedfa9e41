#include "QtDrawing.h"

#include "quor/Win1252.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

namespace quor::gdi {

namespace {
std::mutex appMutex;
int appArgc = 1;
char appName[] = "quorgdi";
char* appArgv[] = {appName, nullptr};
} // namespace

bool ensureGuiApplication() {
    std::lock_guard lock(appMutex);
    if (auto* app = QCoreApplication::instance()) return qobject_cast<QGuiApplication*>(app) != nullptr;
    // A process without a Qt application (a command-line program, a plain C caller): make one that
    // never shows a window. It stays for the life of the process, as the font database must.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(appArgc, appArgv);
    return true;
}

std::string resolvedFontFamily(const std::string& face) {
    if (!ensureGuiApplication()) return {};
    QFont font(QString::fromStdString(face));
    return QFontInfo(font).family().toStdString();
}

} // namespace quor::gdi

namespace quor::gdi::detail {

std::optional<QRect> toQRect(const Rect& r) {
    constexpr int limit = 1 << 24;
    const int left = std::clamp(r.left, -limit, limit), right = std::clamp(r.right, -limit, limit);
    const int top = std::clamp(r.top, -limit, limit), bottom = std::clamp(r.bottom, -limit, limit);
    if (right <= left || bottom <= top) return std::nullopt;
    return QRect(left, top, right - left, bottom - top);
}

std::optional<int> fontPixelHeight(const FontSpec& font, int dpiY) {
    if (font.face.empty() || !std::isfinite(font.pointSize) || font.pointSize <= 0 || dpiY <= 0)
        return std::nullopt;
    const double pixels = std::round(font.pointSize * dpiY / 72.0);
    if (pixels < 1 || pixels > maxFontPixels) return std::nullopt;
    return static_cast<int>(pixels);
}

std::optional<QFont> makeFont(const FontSpec& fontSpec, int dpiY) {
    const auto pixels = fontPixelHeight(fontSpec, dpiY);
    if (!pixels || !ensureGuiApplication()) return std::nullopt;
    QFont font(QString::fromStdString(fontSpec.face));
    font.setPixelSize(*pixels);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

QString textFromBytes(std::string_view text) {
    const std::u32string wide = win1252ToUtf32(text);
    return QString::fromUcs4(wide.data(), static_cast<qsizetype>(wide.size()));
}

void prepareExact(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::NoPen);
}

void paintPolygon(QPainter& painter, std::span<const PointF> points, Color color) {
    if (points.size() < 3) return;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        polygon << QPointF(p.x, p.y);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
}

void paintEllipse(QPainter& painter, const RectF& b, Color color) {
    if (!std::isfinite(b.left) || !std::isfinite(b.top) || !std::isfinite(b.right) ||
        !std::isfinite(b.bottom))
        return;
    if (b.right <= b.left || b.bottom <= b.top) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)));
}

bool paintText(QPainter& painter, const FontSpec& fontSpec, int dpiY, PointF topLeft, std::string_view text,
               Color color) {
    if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return false;
    const auto font = makeFont(fontSpec, dpiY);
    if (!font) return false;
    if (text.empty()) return true;
    painter.save();
    painter.setFont(*font);
    painter.setPen(toQColor(color));
    painter.setBrush(Qt::NoBrush);
    painter.translate(topLeft.x, topLeft.y);
    // Escapement turns counter-clockwise on the page; Qt's angles turn clockwise with y downwards.
    if (fontSpec.escapement % 3600 != 0) painter.rotate(-fontSpec.escapement / 10.0);
    const QFontMetricsF metrics(*font);
    painter.drawText(QPointF(0, metrics.ascent()), textFromBytes(text));
    painter.restore();
    return true;
}

std::optional<TextExtent> measure(const FontSpec& fontSpec, int dpiY, std::string_view text) {
    const auto font = makeFont(fontSpec, dpiY);
    if (!font) return std::nullopt;
    const QFontMetricsF metrics(*font);
    TextExtent extent;
    extent.width = static_cast<int>(std::ceil(metrics.horizontalAdvance(textFromBytes(text)) - 1e-6));
    extent.ascent = static_cast<int>(std::ceil(metrics.ascent() - 1e-6));
    extent.descent = static_cast<int>(std::ceil(metrics.descent() - 1e-6));
    extent.height = extent.ascent + extent.descent;
    return extent;
}

} // namespace quor::gdi::detail
