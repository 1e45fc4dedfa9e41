// Forms that hold the controls: a form saved through Qt's form builder reloads through QUiLoader (the
// plugin from the build tree) with the same properties and shows symbols that read back; the program
// built from a uic-generated form shows both symbols.
#include "DesignerTesting.h"

#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QtDesigner/QFormBuilder>
#include <QtUiTools/QUiLoader>

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace designertest;

namespace {

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

TEST(Forms, AFormSavedByTheFormBuilderReloadsThroughUiLoaderWithTheSameProperties) {
    QWidget form;
    form.setObjectName("Form");
    form.resize(900, 460);
    auto* bar = new quor::kirp::BarCode(&form);
    bar->setObjectName("barCode");
    bar->setGeometry(10, 10, 860, 200);
    auto* zuv = new quor::nemu::ZuvEzev(&form);
    zuv->setObjectName("zuvEzev");
    zuv->setGeometry(10, 230, 860, 200);

    // Values other than a new control's, of every kind a form saves: text, an enumeration, a bool,
    // a number and a font.
    const quor::kirp::BarCode freshBar;
    const quor::nemu::ZuvEzev freshZuv;
    QFont caption("DejaVu Sans", 15);
    caption.setBold(true);
    const std::vector<std::pair<const char*, QVariant>> barValues{{"Symbology", "symCode128"},
                                                                  {"Value", "Saved form 128"},
                                                                  {"CheckDigit", true},
                                                                  {"BarHeight", 1.5},
                                                                  {"CaptionFont", caption}};
    const std::vector<std::pair<const char*, QVariant>> zuvValues{
        {"Symbology", "symCode39Standard"}, {"Size", 36}, {"Value", "SAVED 39"}, {"Resolution", "resLow"}};
    for (const auto& [name, value] : barValues)
        setAsEditor(bar, name, value);
    for (const auto& [name, value] : zuvValues)
        setAsEditor(zuv, name, value);
    for (const auto& [name, value] : barValues)
        EXPECT_NE(bar->property(name), freshBar.property(name)) << name << " is a new control's value";
    for (const auto& [name, value] : zuvValues)
        EXPECT_NE(zuv->property(name), freshZuv.property(name)) << name << " is a new control's value";
    ASSERT_EQ(bar->property("ErrNum").toInt(), 0) << bar->property("ErrDesc").toString().toStdString();
    ASSERT_EQ(zuv->property("ErrNum").toInt(), 0) << zuv->property("ErrDesc").toString().toStdString();

    QBuffer file;
    file.open(QIODevice::ReadWrite);
    QFormBuilder().save(&file, &form);
    const QString ui = QString::fromUtf8(file.data());
    EXPECT_TRUE(ui.contains(R"(class="quor::kirp::BarCode")")) << ui.toStdString();
    EXPECT_TRUE(ui.contains(R"(class="quor::nemu::ZuvEzev")")) << ui.toStdString();

    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(QUOR_DESIGNER_PLUGIN_DIR);
    EXPECT_TRUE(loader.availableWidgets().contains("quor::kirp::BarCode"));
    EXPECT_TRUE(loader.availableWidgets().contains("quor::nemu::ZuvEzev"));
    file.seek(0);
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
    auto* bar2 = loaded->findChild<quor::kirp::BarCode*>("barCode");
    auto* zuv2 = loaded->findChild<quor::nemu::ZuvEzev*>("zuvEzev");
    ASSERT_NE(bar2, nullptr);
    ASSERT_NE(zuv2, nullptr);
    EXPECT_EQ(savedProperties(*bar2), savedProperties(*bar));
    EXPECT_EQ(savedProperties(*zuv2), savedProperties(*zuv));
    EXPECT_EQ(bar2->geometry(), bar->geometry());
    // The loader never initialises a plugin: the loaded controls run.
    for (QDesignerCustomWidgetInterface* w : plugin()->customWidgets())
        EXPECT_FALSE(w->isInitialized());
    EXPECT_TRUE(bar2->ownSite()->userMode());
    EXPECT_TRUE(zuv2->ownSite()->userMode());

    loaded->show();
    QApplication::processEvents();
    EXPECT_EQ(bar2->property("ErrNum").toInt(), 0) << bar2->property("ErrDesc").toString().toStdString();
    const std::vector<std::string> symbols = symbolsIn(shot(loaded.get(), 4));
    EXPECT_TRUE(contains(symbols, "Saved form 128")) << symbols.size() << " symbol(s)";
    EXPECT_TRUE(contains(symbols, "SAVED 39")) << symbols.size() << " symbol(s)";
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
    const std::vector<std::string> symbols = symbolsIn(image);
    EXPECT_TRUE(contains(symbols, "Quorbar 128")) << symbols.size() << " symbol(s)";
    EXPECT_TRUE(contains(symbols, "QUORBAR 39")) << symbols.size() << " symbol(s)";
}
