// Symbols drawn by the engine through a metafile surface: the EMF files open in LibreOffice, whose
// images decode to the values, and emf2svg (a strict reader) accepts every file.
#include "Support.h"

#include "quor/PeloDraw_API.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace pelotest {
namespace {
namespace gdi = quor::gdi;
using ZXing::BarcodeFormat;

struct EmfCase {
    const char* file;
    int symbology;
    std::string value;
    BarcodeFormat format;
    std::string expected;
    int rotation = 0;
    float barWidth = 30; // mils: LibreOffice draws the page at about 96 dpi, so modules of 3 dots or more
    Extras extras = {};
    bool pure = false;
};

const std::vector<EmfCase>& cases() {
    static const std::vector<EmfCase> all = {
        {"code39", 12, "EMF 39", BarcodeFormat::Code39, "EMF 39"},
        {"code128_turned", 11, "Emf 128 / 0123456789", BarcodeFormat::Code128, "Emf 128 / 0123456789", 1},
        {"i2of5", 2, "0123456789", BarcodeFormat::ITF, "0123456789", 2},
        {"codabar", 3, "A1234-5678B", BarcodeFormat::Codabar, "A1234-5678B", 3},
        {"code93", 5, "EMF-93", BarcodeFormat::Code93, "EMF-93"},
        {"upca", 6, "03600029145", BarcodeFormat::UPCA, "036000291452", 0, 200},
        {"ean13_addon", 10, "40063813339312", BarcodeFormat::EAN13, "4006381333931 12", 1, 200},
        {"pdf417",
         13,
         "PDF417 in a metafile",
         BarcodeFormat::PDF417,
         "PDF417 in a metafile",
         0,
         25,
         {BC_PDF417Params{3, 0, 2, 0, 0, 0}, {}}},
        {"datamatrix", 15, "Data Matrix in a metafile", BarcodeFormat::DataMatrix,
         "Data Matrix in a metafile", 3, 40},
        {"maxicode",
         14,
         "MaxiCode in a metafile",
         BarcodeFormat::MaxiCode,
         "MaxiCode in a metafile",
         0,
         60,
         {{}, BC_MaxiCodeParams{4, "", "", "", 0}},
         true},
    };
    return all;
}

QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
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
        for (const auto& c : cases()) {
            auto p = quor::pelodraw_api::defaultParams();
            p.symbology = c.symbology;
            p.value = c.value.c_str();
            p.caption = c.value.c_str();
            p.fontFace = "DejaVu Sans";
            p.rotation = c.rotation;
            p.barWidth = c.barWidth;
            p.upcAutoHeight = 1.0f;
            const int dpi = 300;
            // The drawn size first, for the metafile's frame (hundredths of a millimetre).
            auto probe = gdi::MemorySurface::create(dpi, dpi);
            auto handle = gdi::registerSurface(probe);
            BC_DrawParams measured = p;
            ASSERT_EQ(drawOn(handle, measured, c.extras), 0) << c.file;
            gdi::releaseSurface(handle);
            const gdi::Rect frame{0, 0, static_cast<int>(std::lround(measured.drawnWidth * 2.54)),
                                  static_cast<int>(std::lround(measured.drawnHeight * 2.54))};
            const std::string path = dir->filePath(QString::fromLatin1(c.file) + ".emf").toStdString();
            auto emf = gdi::MetafileSurface::create(path, dpi, dpi, frame, "0");
            handle = gdi::registerSurface(emf);
            ASSERT_EQ(drawOn(handle, p, c.extras), 0) << c.file;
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
    const QString soffice = tool("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (Debian libreoffice-draw-nogui)";
    // One call for all files: LibreOffice takes seconds to start. A private profile keeps it away from
    // any running instance and from the user's settings.
    QStringList args{"-env:UserInstallation=file://" + dir->filePath("lo-profile"),
                     "--headless",
                     "--norestore",
                     "--convert-to",
                     "png",
                     "--outdir",
                     dir->filePath("png")};
    for (const auto& path : paths)
        args << QString::fromStdString(path);
    QProcess lo;
    lo.start(soffice, args);
    ASSERT_TRUE(lo.waitForFinished(480000)) << "soffice did not finish";
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAllStandardError().toStdString();
    for (const auto& c : cases()) {
        const QString png = dir->filePath(QString("png/%1.png").arg(QString::fromLatin1(c.file)));
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << png.toStdString();
        const auto text = decodeImage(image, c.format, c.pure);
        ASSERT_TRUE(text.has_value()) << c.file << " " << image.width() << "x" << image.height();
        EXPECT_EQ(*text, c.expected) << c.file;
    }
}

TEST_F(EngineMetafiles, Emf2SvgAcceptsEveryFile) {
    const QString conv = tool("emf2svg-conv");
    if (conv.isEmpty()) GTEST_SKIP() << "emf2svg-conv is not installed (Debian emf2svg)";
    for (const auto& path : paths) {
        const QString svg = QString::fromStdString(path) + ".svg";
        QProcess p;
        p.start(conv, {"-i", QString::fromStdString(path), "-o", svg});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << path;
        EXPECT_EQ(p.exitCode(), 0) << path << ": " << p.readAllStandardError().toStdString();
        QFile out(svg);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << path;
        EXPECT_GT(out.size(), 200) << path;
    }
}

} // namespace
} // namespace pelotest
