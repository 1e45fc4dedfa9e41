// Symbols drawn by the engine through a metafile surface: the EMF files open in LibreOffice, whose
// images decode to the values, and emf2svg (a strict reader) accepts every file.
#include "Cases.h"

#include "Support.h"
#include "quor/Symbology.h"
#include "support/MetafileReaders.h"

#include "quor/PeloDraw_API.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace pelotest {
namespace {
namespace gdi = quor::gdi;
using ZXing::BarcodeFormat;

// Every case of the decoding table, turned by a quarter more from one case to the next, and MaxiCode
// in the two modes with a primary message (upright: zxing-cpp reads MaxiCode only so). LibreOffice
// shows the page at about 96 dpi, so modules get at least 30 mils (UPC family: 200 %).
struct EmfCase {
    std::string file;
    DecodeCase c;
    int rotation;
};

const std::vector<EmfCase>& cases() {
    static const std::vector<EmfCase> all = [] {
        std::vector<EmfCase> v;
        int n = 0;
        for (auto c : decodeCases()) {
            const bool upc = quor::isUpcEanFamily(c.symbology);
            c.barWidth = upc ? 200.0f : std::max(c.barWidth, 30.0f);
            v.push_back({c.name, c, n++ % 4});
        }
        for (auto [mode, postal, expected] : {std::tuple{2, "152382802",
                                                         "152382802\x1D"
                                                         "840\x1D"
                                                         "001\x1DMaxiCode in a metafile"},
                                              std::tuple{3, "B1050",
                                                         "B1050 \x1D"
                                                         "840\x1D"
                                                         "001\x1DMaxiCode in a metafile"}}) {
            DecodeCase c{"MaxiCodeMode" + std::to_string(mode),
                         14,
                         "MaxiCode in a metafile",
                         false,
                         BarcodeFormat::MaxiCode,
                         expected,
                         {{}, BC_MaxiCodeParams{mode, postal, "840", "001", 0}},
                         60,
                         true};
            v.push_back({c.name, c, 0});
        }
        return v;
    }();
    return all;
}

class EngineMetafiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // QUOR_KEEP_TEST_FILES=1 keeps the metafiles and images for a look afterwards.
        if (qEnvironmentVariableIsSet("QUOR_KEEP_TEST_FILES")) {
            dir->setAutoRemove(false);
            std::printf("test files in %s\n", qPrintable(dir->path()));
        }
        for (const auto& e : cases()) {
            const auto& c = e.c;
            auto p = paramsFor(c, e.rotation);
            const int dpi = 300;
            // The drawn size first, for the metafile's frame (hundredths of a millimetre). LibreOffice
            // shrinks a picture wider than its page: long symbols stand upright and keep within 10
            // inches, so that their modules stay whole at the page's resolution.
            auto probe = gdi::MemorySurface::create(dpi, dpi);
            auto handle = gdi::registerSurface(probe);
            BC_DrawParams measured = p;
            ASSERT_EQ(drawOn(handle, measured, c.extras), 0) << e.file;
            const float longest = std::max(measured.drawnWidth, measured.drawnHeight);
            if (longest > 10000 && !quor::isUpcEanFamily(c.symbology))
                p.barWidth = std::max(20.0f, p.barWidth * 10000 / longest);
            if (std::max(measured.drawnWidth, measured.drawnHeight) > 7000) p.rotation |= 1;
            measured = p;
            ASSERT_EQ(drawOn(handle, measured, c.extras), 0) << e.file;
            gdi::releaseSurface(handle);
            const gdi::Rect frame{0, 0, static_cast<int>(std::lround(measured.drawnWidth * 2.54)),
                                  static_cast<int>(std::lround(measured.drawnHeight * 2.54))};
            const std::string path = dir->filePath(QString::fromStdString(e.file) + ".emf").toStdString();
            auto emf = gdi::MetafileSurface::create(path, dpi, dpi, frame, "0");
            handle = gdi::registerSurface(emf);
            ASSERT_EQ(drawOn(handle, p, c.extras), 0) << e.file;
            gdi::releaseSurface(handle);
            emf->close();
            EXPECT_FLOAT_EQ(p.drawnWidth, measured.drawnWidth);
            paths.push_back(path);
        }
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
        paths.clear();
    }
    static QTemporaryDir* dir;
    static std::vector<std::string> paths;
};

QTemporaryDir* EngineMetafiles::dir = nullptr;
std::vector<std::string> EngineMetafiles::paths;

TEST_F(EngineMetafiles, LibreOfficeImagesDecode) {
    QStringList files;
    for (const auto& path : paths)
        files << QString::fromStdString(path);
    const auto lo =
        quor::testsupport::convertWithLibreOffice(files, dir->filePath("png"), dir->filePath("lo-profile"));
    if (!lo.found) GTEST_SKIP() << "soffice is not installed (Debian libreoffice-draw-nogui)";
    ASSERT_TRUE(lo.finished) << "soffice did not finish";
    ASSERT_EQ(lo.exitCode, 0) << lo.errors;
    for (const auto& e : cases()) {
        const QString png = dir->filePath(QString("png/%1.png").arg(QString::fromStdString(e.file)));
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << png.toStdString();
        const auto text = decodeImage(image, e.c.format, e.c.pure, e.c.symbology == 1);
        EXPECT_EQ(text.value_or("(nothing read)"), e.c.expected) << e.file;
    }
}

TEST_F(EngineMetafiles, Emf2SvgAcceptsEveryFile) {
    for (const auto& path : paths) {
        const QString svg = QString::fromStdString(path) + ".svg";
        const auto p = quor::testsupport::convertWithEmf2Svg(QString::fromStdString(path), svg);
        if (!p.found) GTEST_SKIP() << "emf2svg-conv is not installed (Debian emf2svg)";
        ASSERT_TRUE(p.finished);
        EXPECT_TRUE(p.normalExit) << path;
        EXPECT_EQ(p.exitCode, 0) << path << ": " << p.errors;
        QFile out(svg);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << path;
        EXPECT_GT(out.size(), 200) << path;
    }
}

} // namespace
} // namespace pelotest
