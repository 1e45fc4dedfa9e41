// quor_help_font_pictures: the font-road pictures of the help book. For a symbology and a value it
// asks the translation library for the font string and the face name (medium resolution, caption
// below, at the toolkit's point size) and writes the string set in that face as a PNG.
//
//   quor_help_font_pictures SYMBOLOGY VALUE OUTPUT.png
#include "quor/FontRender.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: quor_help_font_pictures SYMBOLOGY VALUE OUTPUT.png\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    namespace api = quor::tavo_api;
    const auto symbology = quor::parseSymbology(argv[1]);
    if (!symbology || !quor::isFontRoad(*symbology)) {
        std::fprintf(stderr, "%s: not a symbology of the font road\n", argv[1]);
        return 2;
    }
    const int code = *symbology;
    const bool upcEan = quor::isUpcEanFamily(code);
    const bool postNet = code == quor::codeOf(quor::Symbology::PostNet);
    const int resolution = upcEan ? 2 : 1;
    const double points = upcEan ? 72 : postNet ? 9 : 36;
    try {
        const api::FaceName face = api::faceName("QUOR ", code, resolution, !postNet);
        const api::Translation t = api::translate(code, argv[2], false);
        if (face.code != 0 || t.code != 0) {
            std::fprintf(stderr, "%s %s: %s\n", argv[1], argv[2],
                         api::errorText(face.code != 0 ? face.code : t.code).c_str());
            return 1;
        }
        const QString family = QString::fromStdString(face.name);
        if (!quor::fonts::familyAvailable(family)) {
            std::fprintf(stderr, "the font %s is not installed\n", face.name.c_str());
            return 1;
        }
        quor::fonts::RenderOptions options;
        options.pointSize = points;
        options.dpi = 300; // narrow bars of at least three dots, as a scanner needs them
        const QImage image = quor::fonts::renderFontString(family, t.bytes, options);
        if (!image.save(argv[3], "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
