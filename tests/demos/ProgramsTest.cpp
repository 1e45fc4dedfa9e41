// The programs as a user starts them: --version, --help, a usage error, and --screenshot, whose
// picture must hold a symbol that reads back.
#include "Support.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include "quor/Symbology.h"
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Program {
    const char* path;
    const char* productName;
    const char* internalName;
};

const Program kPrograms[] = {
    {QUOR_TAVODEMO, "Bar Code Font Translation Demonstration", "tavodemo"},
    {QUOR_NEMUDEMO, "QUOR ZuvEzev ActiveX (NEMU32.OCX) Demo", "nemudemo"},
};

class Programs : public ::testing::TestWithParam<Program> {};

} // namespace

TEST_P(Programs, VersionPrintsTheVersionBlock) {
    QProcess process;
    process.start(GetParam().path, {"--version"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QString("ProductName: ") + GetParam().productName)) << out.toStdString();
    EXPECT_TRUE(out.contains("FileVersion: 4.07\n"));
    EXPECT_TRUE(out.contains("ProductVersion: 4.07\n"));
    EXPECT_TRUE(out.contains(QString("InternalName: ") + GetParam().internalName + "\n"));
    EXPECT_TRUE(out.contains(QString("OriginalFilename: ") + GetParam().internalName + ".exe\n"));
    EXPECT_TRUE(out.contains("CompanyName: "));
}

TEST_P(Programs, AnUnknownOptionIsAUsageError) {
    QString errors;
    EXPECT_EQ(demo_test::runProgram(GetParam().path, {"--no-such-option"}, &errors), 2);
    EXPECT_TRUE(errors.contains("--no-such-option"));
    EXPECT_EQ(demo_test::runProgram(GetParam().path, {"--help"}), 0);
}

TEST_P(Programs, ScreenshotWritesAPictureOfTheWindowWhoseSymbolReadsBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath("window.png");
    QString errors;
    // A screen scaled three times, so the narrow bars are several pixels wide.
    ASSERT_EQ(demo_test::runProgram(GetParam().path, {"--screenshot", file}, &errors, {"QT_SCALE_FACTOR=3"}),
              0)
        << errors.toStdString();
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 300);
    EXPECT_EQ(demo_test::readSymbol(picture, 1), "123"); // both start with Code 39 full ASCII, "123"
}

// The help book's pictures, drawn by the engine and set in the fonts when the book was built, hold
// their sample values (with the check characters and start/stop letters a reader adds).
TEST(HelpBook, EveryPictureReadsBackAsItsValue) {
    QFile samples(QUOR_HELP_SOURCE "/samples.txt");
    ASSERT_TRUE(samples.open(QIODevice::ReadOnly));
    int pictures = 0;
    for (const QString& line : QString::fromUtf8(samples.readAll()).split('\n')) {
        const QString entry = line.section('#', 0, 0).trimmed();
        if (entry.isEmpty()) continue;
        const QString name = entry.section(' ', 0, 0);
        const std::string value = entry.section(' ', 1).trimmed().toStdString();
        const auto code = quor::parseSymbology(name.toStdString());
        ASSERT_TRUE(code) << name.toStdString();
        for (const char* road : {"engine", "font"}) {
            const QImage picture(QString(QUOR_HELP_DIR "/pictures/%1-%2.png").arg(road, name));
            if (picture.isNull() && std::string_view(road) == "font" && !quor::isFontRoad(*code)) continue;
            ASSERT_FALSE(picture.isNull()) << road << " " << name.toStdString();
            // A white margin around the picture, as a scanner sees the page.
            QImage framed(picture.width() + 80, picture.height() + 80, QImage::Format_Grayscale8);
            framed.fill(Qt::white);
            QPainter painter(&framed);
            painter.drawImage(40, 40, picture);
            painter.end();
            const std::string read = demo_test::readSymbol(framed, *code);
            EXPECT_NE(read.find(value), std::string::npos)
                << road << " " << name.toStdString() << ": " << read;
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 27);
}

INSTANTIATE_TEST_SUITE_P(Demo, Programs, ::testing::ValuesIn(kPrograms),
                         [](const auto& param) { return std::string(param.param.internalName); });
