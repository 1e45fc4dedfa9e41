// Setting font strings in the toolkit's bar code fonts with Qt, the way a label or a printer does:
// the bytes cross into text in the fonts' text form (quor/FontText.h), the text is drawn with QPainter in a QFont of the
// face, at a point size on a device of a given resolution.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

#include <string_view>

namespace quor::fonts {

// The text whose characters reach the glyphs of the font string's bytes (U+F000 + byte).
QString fontStringToText(std::string_view bytes);

// A font of a bar code face as bars need it: exact advances (no kerning, no hinting that would
// round them), no synthetic styles and no fallback to other families.
QFont barcodeFont(const QString& family, double pointSize);

// Whether Qt resolves the family to a font of exactly that name (not a substitute).
bool familyAvailable(const QString& family);

struct RenderOptions {
    double pointSize = 36;
    int dpi = 300;
    int quietZonePx = -1; // white margin on every side; -1: a quarter inch
    bool antialias = true;
};

// Draws the font string black on white into a grayscale image of the given resolution.
QImage renderFontString(const QString& family, std::string_view bytes, const RenderOptions& options);

} // namespace quor::fonts
