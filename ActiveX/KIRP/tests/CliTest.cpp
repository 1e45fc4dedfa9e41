// quorbar form as a program: a saved form with several controls writes bitmap, metafile and PNG
// files that decode; a broken form and a failing control exit 1 with their messages and write nothing.
#include "KirpHost.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kirptest;

namespace {

// exitCode stays -1 when the program did not exit normally, so a crash never passes as exit 0.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// Every run goes through the form subcommand, with up to two minutes to finish. Output is read
// only after the wait, in one piece.
ProgramRun quorbar(const QStringList& args) {
    QProcess p;
    p.start(QUORBAR_PROGRAM, QStringList{"form"} + args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// An ASSERT in this void helper returns only from the helper, not from the calling test. f closes
// when it goes out of scope, so the text is on disk before the program starts.
void writeText(const QString& path, const char* text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Three controls: two KIRP32.BarCode labels, which the tests address by name through --write and
// --render, and one control of another class. Their order matters to the check on the saved copy.
const char* const kLabels = R"(quorform 1
form frmLabels
control KIRP32.BarCode Label1
    extent 7620 2540
    Value string "LABEL-0001"
    Symbology i4 11
end
control KIRP32.BarCode Label2
    extent 5080 5080
    position 4000 0
    Value string "Data Matrix label"
    Symbology i4 15
    BarWidth r8 20
end
control NEMU32.ZuvEzev Font1
    extent 4154 2011
    position 0 3000
    value string "12345"
end
)";

} // namespace

TEST(QuorbarForm, AFormWithSeveralControlsWritesFilesThatDecode) {
    QTemporaryDir dir;
    const QString form = dir.filePath("labels.qform");
    writeText(form, kLabels);
    // The call uses both the separate --write X form and the joined --write=X form, and renders
    // each label to PNG at 200 dpi.
    const ProgramRun r = quorbar(
        {form, "--write", "Label1=" + dir.filePath("one.bmp"), "--write=Label2=" + dir.filePath("two.emf"),
         "--render", "Label1=" + dir.filePath("one.png"), "--render", "Label2=" + dir.filePath("two.png"),
         "--dpi", "200", "--save", dir.filePath("again.qform")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(decode(QImage(dir.filePath("one.bmp")), ZXing::BarcodeFormat::Code128), "LABEL-0001");
    const QImage one(dir.filePath("one.png"));
    EXPECT_EQ(decode(one, ZXing::BarcodeFormat::Code128), "LABEL-0001");
    // Multiplying dots per metre by 0.0254 converts to dots per inch, so 200 dpi is stored as
    // about 7874 dots per metre.
    EXPECT_NEAR(one.dotsPerMeterX() * 0.0254, 200.0, 0.5);
    EXPECT_EQ(decode(QImage(dir.filePath("two.png")), ZXing::BarcodeFormat::DataMatrix), "Data Matrix label");
    QFile emf(dir.filePath("two.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray head = emf.read(44);
    EXPECT_EQ(head.mid(40, 4), QByteArray(" EMF")); // the header record's signature
    const SavedForm again = loadSavedForm(dir.filePath("again.qform").toStdString());
    ASSERT_EQ(again.controls.size(), 3u);
    // Index 1 is Label2, so the saved form keeps the controls in their original order and type.
    EXPECT_EQ(again.controls[1].bag.read("Symbology"), Variant(std::int32_t{15}));
    // No leftover .part files may remain in the folder after a successful run.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.part"}, QDir::Files).isEmpty());
}

TEST(QuorbarForm, ABrokenFormOrAFailingControlExits1AndWritesNothing) {
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.qform");
    writeText(broken, "quorform 1\nform f\ncontrol KIRP32.BarCode\nend\n");
    ProgramRun r = quorbar({broken, "--write", "BarCode1=" + dir.filePath("x.bmp")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("broken.qform:3:"), std::string::npos) << r.err;

    const QString failing = dir.filePath("failing.qform");
    writeText(failing, R"(quorform 1
form f
control KIRP32.BarCode Good
    extent 7620 2540
end
control KIRP32.BarCode Bad
    extent 7620 2540
    Value string "12"
    Symbology i4 6
end
)");
    // Good's targets come before Bad's, yet the final folder check shows neither is written.
    r = quorbar({failing, "--write", "Good=" + dir.filePath("good.bmp"), "--render",
                 "Good=" + dir.filePath("good.png"), "--write", "Bad=" + dir.filePath("bad.emf")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Bad: ErrNum 32500: "), std::string::npos) << r.err;
    r = quorbar({failing, "--render", "Nobody=" + dir.filePath("n.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("no control named 'Nobody'"), std::string::npos) << r.err;
    // A .txt target gives exit code 2, distinct from the 1 used for form and control failures.
    EXPECT_EQ(quorbar({failing, "--write", "Good=" + dir.filePath("x.txt")}).exitCode, 2);
    // After all four runs only the two form files exist, so no requested output was published.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"broken.qform", "failing.qform"}));
}

// A target that cannot be written fails the whole run with exit 4 and the system's reason, before any
// output is published: the good targets named with it are not written either.
TEST(QuorbarForm, ATargetThatCannotBeWrittenExits4AndWritesNothing) {
    QTemporaryDir dir;
    const QString form = dir.filePath("labels.qform");
    writeText(form, kLabels);
    // A directory named like a bitmap target makes that one target unwritable.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bmp"));
    const ProgramRun r =
        quorbar({form, "--write", "Label1=" + dir.filePath("good.emf"), "--render",
                 "Label1=" + dir.filePath("good.png"), "--write", "Label2=" + dir.filePath("folder.bmp"),
                 "--save", dir.filePath("copy.qform")});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find("folder.bmp: Is a directory"), std::string::npos) << r.err;
    // Hidden entries are listed too, so a leftover temporary would also fail the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"folder.bmp", "labels.qform"}));
}
