// Metafiles opened by the programs users open them with: LibreOffice (headless) turns them into
// images that must decode as the symbols drawn; emf2svg, a strict reader, must accept every file.
#include "EmfChecks.h"
#include "quor/Surface.h"
#include "support/MetafileReaders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

using namespace quor::gdi;
using namespace quor::gdi::test;

namespace {

struct SymbolCase {
    const char* file;
    const char* value;
    int dpi, moduleDots, left, top; // a left edge beyond 32767 dots needs 32-bit polygons
};

// Values with code set changes (B to C and back) and with punctuation.
const SymbolCase symbolCases[] = {
    {"c128_96", "Quorbar 128", 96, 3, 0, 0},
    {"c128_300", "ABC123456789xyz", 300, 9, 30, 40},
    {"c128_600", "(01)95012345678903", 600, 18, 0, 0},
    {"c128_far", "FAR-AWAY 42", 1200, 36, 40000, 100},
};

struct Written {
    std::string path;
    std::string value;
};

class EmfReaders : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        // QUOR_KEEP_TEST_FILES=1 keeps the metafiles and images for a look afterwards.
        if (qEnvironmentVariableIsSet("QUOR_KEEP_TEST_FILES")) {
            dir->setAutoRemove(false);
            std::printf("test files in %s\n", qPrintable(dir->path()));
        }
        for (const auto& c : symbolCases) {
            const std::string path = dir->filePath(QString::fromLatin1(c.file) + ".emf").toStdString();
            auto s = MetafileSurface::create(path, c.dpi, c.dpi, std::nullopt, "0");
            drawCode128(*s, c.value, c.left, c.top, c.moduleDots, c.dpi); // an inch of bar height
            s->close();
            symbols.push_back({path, c.value});
        }
        // Text in a named font and colour, an ellipse and a turned caption.
        textFile = dir->filePath("text.emf").toStdString();
        auto s = MetafileSurface::create(textFile, 96, 96, std::nullopt, "0");
        s->fillRect({0, 0, 480, 240}, 0xFFFFFF);
        s->fillEllipse({20, 20, 140, 140}, rgb(0xE0, 0, 0));
        FontRequest font{"DejaVu Sans", 28, true};
        ASSERT_TRUE(s->drawText(font, {170, 40}, "Quorbar 42", rgb(0, 0, 0xD0)));
        FontRequest turned{"DejaVu Serif", 14};
        turned.escapement = 900;
        ASSERT_TRUE(s->drawText(turned, {440, 230}, "UP", rgb(0, 0x90, 0)));
        s->close();
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
        symbols.clear();
    }

    static QTemporaryDir* dir;
    static std::vector<Written> symbols;
    static std::string textFile;
};

QTemporaryDir* EmfReaders::dir = nullptr;
std::vector<Written> EmfReaders::symbols;
std::string EmfReaders::textFile;

} // namespace

TEST_F(EmfReaders, LibreOfficeRendersThemAsImagesThatDecode) {
    QStringList files;
    for (const auto& w : symbols)
        files << QString::fromStdString(w.path);
    files << QString::fromStdString(textFile);
    const auto lo =
        quor::testsupport::convertWithLibreOffice(files, dir->filePath("png"), dir->filePath("lo-profile"));
    if (!lo.found) GTEST_SKIP() << "soffice is not installed (Debian libreoffice-draw-nogui)";
    ASSERT_TRUE(lo.finished) << "soffice did not finish";
    ASSERT_EQ(lo.exitCode, 0) << lo.errors;

    for (const auto& w : symbols) {
        const QString png =
            dir->filePath("png/" + QFileInfo(QString::fromStdString(w.path)).baseName() + ".png");
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << png.toStdString();
        EXPECT_EQ(decodeCode128(image), w.value)
            << png.toStdString() << " " << image.width() << "x" << image.height();
    }

    // The text picture (LibreOffice places it on a page): the red disc, the blue text beside it and
    // the green turned caption, where they were drawn relative to each other, in their colours.
    const QImage text(dir->filePath("png/text.png"));
    ASSERT_FALSE(text.isNull());
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
        void add(int x, int y) {
            left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1), ++count;
        }
    } red, blue, green;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x) {
            const QColor c = text.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 60 && c.blue() < 60) red.add(x, y);
            if (c.blue() > 150 && c.red() < 90 && c.green() < 90) blue.add(x, y);
            if (c.green() > 100 && c.red() < 80 && c.blue() < 80) green.add(x, y);
        }
    ASSERT_GT(red.count, 100);
    ASSERT_GT(blue.count, 100);
    ASSERT_GT(green.count, 20);
    const double scale = (red.right - red.left) / 120.0; // the disc is 120 dots across
    const auto near = [&](int got, double wantDots, int originPx, double originDots) {
        return std::abs(got - (originPx + (wantDots - originDots) * scale)) <= 6 * scale + 2;
    };
    EXPECT_NEAR(red.right - red.left, red.bottom - red.top, 2);              // a disc, not squashed
    EXPECT_GT(red.count, 0.7 * 3.14159 * 60 * 60 * scale * scale);           // filled, not outlined
    EXPECT_TRUE(near(blue.left, 170, red.left, 20)) << blue.left;            // text starts at x = 170
    EXPECT_TRUE(blue.top >= red.top && blue.bottom <= red.top + 80 * scale); // cell from y = 40
    EXPECT_GT(blue.right - blue.left, 150 * scale);                // "Quorbar 42" at 28 points bold is wide
    EXPECT_GT(green.bottom - green.top, green.right - green.left); // turned: runs upwards
    EXPECT_TRUE(near(green.bottom, 230, red.top, 20)) << green.bottom; // from its point at y = 230
    EXPECT_TRUE(green.left >= red.left + (440 - 20) * scale - 3) << green.left;
}

TEST_F(EmfReaders, Emf2SvgAcceptsThemAndKeepsTextAndFont) {
    std::vector<std::string> files;
    for (const auto& w : symbols)
        files.push_back(w.path);
    files.push_back(textFile);
    for (const auto& file : files) {
        const QString svg = QString::fromStdString(file) + ".svg";
        const auto p = quor::testsupport::convertWithEmf2Svg(QString::fromStdString(file), svg);
        if (!p.found) GTEST_SKIP() << "emf2svg-conv is not installed (Debian emf2svg)";
        ASSERT_TRUE(p.finished);
        EXPECT_TRUE(p.normalExit) << file;
        EXPECT_EQ(p.exitCode, 0) << file << ": " << p.errors;
        QFile out(svg);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << file;
        const QByteArray content = out.readAll();
        EXPECT_TRUE(content.contains("<svg")) << file;
        if (file == textFile) {
            EXPECT_TRUE(content.contains("Quorbar 42")) << content.toStdString();
            EXPECT_TRUE(content.contains("DejaVu Sans"));
            EXPECT_TRUE(content.contains("#0000D0") || content.contains("#0000d0")) << content.toStdString();
            EXPECT_TRUE(content.contains("<ellipse") || content.contains("<path"));
        } else {
            EXPECT_GT(content.count("<path") + content.count("<polygon"), 10) << file;
        }
    }
}
