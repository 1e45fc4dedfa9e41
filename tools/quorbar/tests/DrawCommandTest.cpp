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

// Starts the program under test with the given arguments, waits up to 60 seconds, and returns its
// exit code and both captured output streams; EXPECT rather than ASSERT is used because gtest's
// ASSERT cannot return from a function with a value.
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
        // Each case gets its own numbered file (out0.png, out1.png, …), so one case never reads
        // another case's image.
        const QString file = dir.filePath(QString("out%1.png").arg(n++));
        // The output path always comes last, after "draw" and the case's own options, symbology
        // and value.
        const auto run = quorbar(QStringList{"draw"} + c.args + QStringList{file});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(file);
        ASSERT_FALSE(image.isNull());
        // value_or("") turns a failed decode into an empty string, so a failure shows up as a
        // mismatch that names the arguments.
        EXPECT_EQ(pelotest::decodeImage(image, {}).value_or(""), c.expected)
            << c.args.join(' ').toStdString();
        // Multiplying dots per metre by 0.0254 gives dots per inch; for example, 600 dpi is stored
        // as about 23622 per metre, which converts back to 599.99, within the tolerance of 1.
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
    // The file must be longer than 108 bytes so that both slices checked below, at offsets 0 and
    // 40, lie inside it.
    ASSERT_GT(bytes.size(), 108);
    EXPECT_EQ(bytes.mid(0, 4), QByteArray("\x01\x00\x00\x00", 4)); // EMR_HEADER
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));               // its signature
}

TEST(QuorbarDraw, ReportsEngineErrorsWithTheCatalogueTextAndWritesNothing) {
    QTemporaryDir dir;
    // Both formats must refuse the same value in the same way, and neither may leave a file
    // behind.
    for (const QString& ext : {QString("png"), QString("emf")}) {
        const QString file = dir.filePath("refused." + ext);
        // Ten digits here, against the eleven that succeed in the metafile test, give an engine
        // error rather than a usage error.
        const auto run = quorbar({"draw", "upca", "0360002914", file});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("32500"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Incomplete number of UPC-A characters"), std::string::npos) << run.err;
        EXPECT_FALSE(QFile::exists(file));
    }
    const auto usage = quorbar({"draw", "nosuch", "1", dir.filePath("x.png")});
    // An unknown symbology is a usage error with exit code 2, distinct from exit code 1 for an
    // engine refusal.
    EXPECT_EQ(usage.exitCode, 2);
}

TEST(QuorbarDraw, ANulByteIsRefusedOrCarriedNeverCutShort) {
    QTemporaryDir dir;
    const QString refused = dir.filePath("cut.png");
    // With --escapes, "\x00" becomes a NUL byte; code39 must refuse it with exit code 2 and a
    // message naming NUL.
    const auto run = quorbar({"draw", "--escapes", "code39", "a\\x00b", refused});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("NUL"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(refused));
    const QString carried = dir.filePath("nul.png");
    const auto ok = quorbar({"draw", "--escapes", "--align", "none", "code128", "A\\x00B", carried});
    ASSERT_EQ(ok.exitCode, 0) << ok.err;
    // The length constructor keeps the embedded NUL, so the expected value is three bytes rather
    // than just "A".
    EXPECT_EQ(pelotest::decodeImage(QImage(carried), {}).value_or(""), std::string("A\0B", 3));
}

TEST(QuorbarDraw, BatchDrawsEveryGoodLineAndNamesTheBadOne) {
    QTemporaryDir dir;
    // Many lines of several symbologies, options per line and for all, a comment, a blank line, and
    // one bad line (line 23: lower case is not Code 39 standard).
    struct Line {
        QString text;
        std::string expected; // empty: the bad line
    };
    std::vector<Line> lines;
    // Index 20 is tested first, so it becomes the bad line even though 20 % 3 would otherwise make
    // it a datamatrix line.
    for (int i = 0; i < 30; ++i) {
        const QString file = dir.filePath(QString("b%1.png").arg(i));
        if (i == 20) {
            lines.push_back({"code39std lower " + file, ""});
        } else if (i % 3 == 0) {
            // Double quotes keep the spaces inside the value as one field, and the trailing --dpi
            // 200 applies to that line only, which is checked later on b0.png.
            lines.push_back({QString("code128 \"Batch %1 of 30\" %2 --dpi 200").arg(i).arg(file),
                             "Batch " + std::to_string(i) + " of 30"});
        } else if (i % 3 == 1) {
            lines.push_back(
                {QString("ean13 40063813339%1 '%2' --caption-color FF0000").arg(i % 10).arg(file), ""});
            // The twelve digits given are only a prefix of what is decoded, which is why the
            // comparison below uses substr.
            lines.back().expected = "40063813339" + std::to_string(i % 10); // the check digit follows
        } else {
            lines.push_back(
                {QString("datamatrix 'Matrix %1' %2").arg(i).arg(file), "Matrix " + std::to_string(i)});
        }
    }
    QString text = "# symbology value output [options]\n\n";
    for (const auto& l : lines)
        text += l.text + "\n";
    // Read from standard input ("-"); 2 lines of comment and blank before the first symbol.
    QProcess p;
    // --bar-width applies to every line of the batch, and "-" makes the batch read its lines from
    // standard input.
    p.start(QStringLiteral(QUORBAR_PROGRAM), {"draw", "--bar-width", "15", "--batch", "-"});
    ASSERT_TRUE(p.waitForStarted());
    p.write(text.toUtf8());
    // Closing the write channel gives the program end of input; without it the batch would wait
    // for more lines until the timeout.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 1) << err;
    EXPECT_NE(err.find("line 23: 32505"), std::string::npos) << err;
    // Thirty lines with one refused give 29 drawn, and the single failure makes the exit code 1
    // instead of 0.
    EXPECT_NE(err.find("29 drawn, 1 failed"), std::string::npos) << err;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString file = dir.filePath(QString("b%1.png").arg(i));
        if (lines[i].expected.empty()) {
            EXPECT_FALSE(QFile::exists(file));
            continue;
        }
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << i;
        const auto read = pelotest::decodeImage(image, {}).value_or("");
        EXPECT_EQ(read.substr(0, lines[i].expected.size()), lines[i].expected) << i;
        if (i % 3 == 1) {
            // Only the ean13 lines set --caption-color FF0000, so only their images must contain
            // colour.
            EXPECT_FALSE(image.allGray()) << "the red digits are kept";
        }
    }
    EXPECT_NEAR(QImage(dir.filePath("b0.png")).dotsPerMeterX() * 0.0254, 200, 1);

    // All good from a file: exit 0.
    QFile list(dir.filePath("good.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QString("code128 A %1\nupce 123450 %2\n")
                   .arg(dir.filePath("g1.png"), dir.filePath("g2.png"))
                   .toUtf8());
    list.close();
    const auto good = quorbar({"draw", "--batch", list.fileName()});
    EXPECT_EQ(good.exitCode, 0) << good.err;
    // All lines in this file are good, and upce 123450 decodes as the eight-digit value given
    // here.
    EXPECT_EQ(pelotest::decodeImage(QImage(dir.filePath("g2.png")), {}).value_or(""), "01234505");
}

} // namespace
