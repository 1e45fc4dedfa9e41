// quorbar draw, run as users run it: the PNG it writes decodes, the EMF it writes is a metafile, and an
// engine error is reported with the catalogue's text and leaves no file.
#include "Support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Run {
    int exitCode;
    std::string out, err;
};

Run quorbar(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QUORBAR_PROGRAM), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

TEST(QuorbarDraw, WritesPngFilesThatDecodeAtTheirResolution) {
    QTemporaryDir dir;
    struct Case {
        QStringList args;
        std::string expected;
        int dpi;
    };
    const Case cases[] = {
        {{"code128", "Quorbar draw 123", "--font", "DejaVu Sans"}, "Quorbar draw 123", 300},
        {{"--rotation", "270", "--dpi", "600", "--check", "code39std", "DRAW"},
         "DRAW$",
         600}, // mod 43 check: 82 is $
        {{"--pdf-rows", "10", "--pdf-cols", "4", "--pdf-level", "2", "pdf417", "Rows and columns"},
         "Rows and columns",
         300},
        {{"--bar-width", "25", "datamatrix", "Data Matrix"}, "Data Matrix", 300},
        {{"--upc-percent", "120", "--bar-color", "000080", "ean13", "400638133393"}, "4006381333931", 300},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString("out%1.png").arg(n++));
        const auto run = quorbar(QStringList{"draw"} + c.args + QStringList{file});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(pelotest::decodeImage(image, {}).value_or(""), c.expected)
            << c.args.join(' ').toStdString();
        EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.dpi, 1);
    }
}

TEST(QuorbarDraw, WritesEnhancedMetafiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath("symbol.emf");
    const auto run = quorbar({"draw", "--font", "DejaVu Sans", "upca", "03600029145", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile emf(file);
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray bytes = emf.readAll();
    ASSERT_GT(bytes.size(), 108);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x01\x00\x00\x00", 4)); // EMR_HEADER
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));               // its signature
}

TEST(QuorbarDraw, ReportsEngineErrorsWithTheCatalogueTextAndWritesNothing) {
    QTemporaryDir dir;
    for (const QString& ext : {QString("png"), QString("emf")}) {
        const QString file = dir.filePath("refused." + ext);
        const auto run = quorbar({"draw", "upca", "0360002914", file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("32500"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Incomplete number of UPC-A characters"), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(file));
    }
    const auto usage = quorbar({"draw", "nosuch", "1", dir.filePath("x.png")});
    EXPECT_EQ(usage.exitCode, 2);
}

} // namespace
