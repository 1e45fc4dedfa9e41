// Forms that hold the controls: a form saved by Qt Designer reloads through QUiLoader (the plugin from
// the build tree) with the same properties and shows symbols that read back; the program built from a
// uic-generated form shows both symbols.
#include "DesignerTesting.h"

#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QtUiTools/QUiLoader>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace designertest;
using ZXing::BarcodeFormat;

// Run by the form-editor test with QUOR_DESIGNER_SAVED_UI naming the form Qt Designer saved (in a
// process of its own: a loader in the editor's process would share the plugin the editor
// initialised); skipped otherwise.
TEST(Forms, AFormSavedByDesignerReloadsThroughUiLoaderWithTheSameProperties) {
    const char* saved = std::getenv("QUOR_DESIGNER_SAVED_UI");
    if (saved == nullptr)
        GTEST_SKIP() << "run by FormEditor.SavesAFormThatUiLoaderLoadsWithTheSameProperties";
    QFile file(QString::fromLocal8Bit(saved));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved;

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QUOR_DESIGNER_PLUGIN_DIR);
    EXPECT_TRUE(loader.availableWidgets().contains("quor::kirp::BarCode"));
    EXPECT_TRUE(loader.availableWidgets().contains("quor::nemu::ZuvEzev"));
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
    auto* bar = loaded->findChild<quor::kirp::BarCode*>("barCode");
    auto* zuv = loaded->findChild<quor::nemu::ZuvEzev*>("zuvEzev");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(zuv, nullptr);
    for (const auto& [name, value] : savedBarCodeValues())
        EXPECT_EQ(bar->property(name), editorValue(*bar, name, value)) << name;
    for (const auto& [name, value] : savedZuvEzevValues())
        EXPECT_EQ(zuv->property(name), editorValue(*zuv, name, value)) << name;
    // The loader never initialises a plugin: the loaded controls run.
    for (QDesignerCustomWidgetInterface* w : plugin()->customWidgets())
        EXPECT_FALSE(w->isInitialized());
    EXPECT_TRUE(bar->ownSite()->userMode());
    EXPECT_TRUE(zuv->ownSite()->userMode());

    loaded->resize(900, 460); // the editor's form had no size of its own offscreen
    loaded->show();
    QApplication::processEvents();
    EXPECT_EQ(bar->property("ErrNum").toInt(), 0) << bar->property("ErrDesc").toString().toStdString();
    EXPECT_EQ(zuv->property("ErrNum").toInt(), 0) << zuv->property("ErrDesc").toString().toStdString();
    const QImage shown = shot(loaded.get(), 4);
    EXPECT_EQ(symbolIn(shown, BarcodeFormat::Code128), "Saved form 128");
    EXPECT_EQ(symbolIn(shown, BarcodeFormat::Code39), "SAVED 39");
}

TEST(Forms, TheProgramBuiltFromAUicFormShowsBothSymbols) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("form.png");
    QProcess program;
    program.start(QUOR_FORM_EXAMPLE, {"--grab", png, "--scale", "2"});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(symbolIn(image, BarcodeFormat::Code128), "Quorbar 128");
    EXPECT_EQ(symbolIn(image, BarcodeFormat::Code39), "QUORBAR 39");
}
