// The plugin inside Qt Designer's own form editor (Designer's components, as the designer program
// builds them): a form holding a BarCode, its control in design mode, and "Properties..." whose page
// edits land in the form as one undoable step; a form Designer saves with both controls loads in a
// program through QUiLoader with the same properties.
#include "DesignerTesting.h"

#include "quor/host/PropertyPage.h"
#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace designertest;

namespace {

const char* const kForm = R"(<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>600</width><height>300</height></rect></property>
  <widget class="quor::kirp::BarCode" name="barCode">
   <property name="geometry"><rect><x>10</x><y>10</y><width>500</width><height>200</height></rect></property>
   <property name="Value"><string>BEFORE</string></property>
  </widget>
 </widget>
</ui>
)";

const char* const kBothControls = R"(<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>900</width><height>460</height></rect></property>
  <widget class="quor::kirp::BarCode" name="barCode">
   <property name="geometry"><rect><x>10</x><y>10</y><width>860</width><height>200</height></rect></property>
  </widget>
  <widget class="quor::nemu::ZuvEzev" name="zuvEzev">
   <property name="geometry"><rect><x>10</x><y>230</y><width>860</width><height>200</height></rect></property>
  </widget>
 </widget>
</ui>
)";

// Qt Designer's form editor with its widget box, property editor and task menus, and the plugins on
// the plugin path (ours from the build tree). The editor's window stays until the process ends:
// Designer's components take themselves apart in the designer program's own order only (deleted
// here, they crash on their way out).
QDesignerFormEditorInterface* formEditor() {
    static QDesignerFormEditorInterface* core = [] {
        QCoreApplication::addLibraryPath(QStringLiteral(QUOR_DESIGNER_PLUGIN_DIR "/.."));
        QDesignerComponents::initializeResources();
        auto* window = new QWidget;
        QDesignerFormEditorInterface* editor = QDesignerComponents::createFormEditor(window);
        editor->setTopLevel(window);
        editor->setWidgetBox(QDesignerComponents::createWidgetBox(editor, window));
        editor->setPropertyEditor(QDesignerComponents::createPropertyEditor(editor, window));
        QDesignerComponents::createTaskMenu(editor, window);
        QDesignerComponents::initializePlugins(editor);
        new QDesignerIntegration(editor, window);
        window->show();
        return editor;
    }();
    return core;
}

// A form window of the editor holding the form.
QDesignerFormWindowInterface* openForm(const char* ui) {
    QDesignerFormEditorInterface* core = formEditor();
    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(core->topLevel());
    QBuffer file;
    file.setData(ui);
    file.open(QIODevice::ReadOnly);
    QString why;
    EXPECT_TRUE(form->setContents(&file, &why)) << why.toStdString();
    core->formWindowManager()->setActiveFormWindow(form);
    form->show();
    return form;
}

} // namespace

TEST(FormEditor, PageEditsAreRecordedInTheFormAsOneUndoableStep) {
    QDesignerFormEditorInterface* core = formEditor();
    QDesignerFormWindowInterface* form = openForm(kForm);
    auto* bar = form->mainContainer()->findChild<quor::kirp::BarCode*>("barCode");
    ASSERT_NE(bar, nullptr) << "the plugin's BarCode was not made";
    EXPECT_FALSE(bar->ownSite()->userMode());
    EXPECT_EQ(bar->property("Value").toString(), "BEFORE");
    const int symbology = bar->property("Symbology").toInt();

    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), bar);
    ASSERT_NE(menu, nullptr);
    bool edited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* frame = qobject_cast<quor::host::PropertyFrame*>(QApplication::activeModalWidget());
        if (frame == nullptr || edited) return;
        edited = true;
        QWidget* general = frame->page("General");
        auto* value = general->findChild<QLineEdit*>("txtBCValue");
        auto* symbologies = general->findChild<QComboBox*>("cboSymbology");
        auto* barHeight = general->findChild<QLineEdit*>("txtBarHeight");
        if (value != nullptr && symbologies != nullptr && barHeight != nullptr) {
            // A single-precision property: Designer edits it as a double.
            barHeight->selectAll();
            QTest::keyClicks(barHeight, "1.5");
            value->selectAll();
            QTest::keyClicks(value, "AFTER 128");
            symbologies->setCurrentIndex(10); // Code 128, as a user picks it
            emit symbologies->activated(10);
        }
        frame->okButton()->click();
    });
    poll.start(10);
    menu->preferredEditAction()->trigger();
    poll.stop();
    ASSERT_TRUE(edited) << "no property frame opened";
    ASSERT_EQ(bar->property("Value").toString(), "AFTER 128") << "the page did not apply";
    ASSERT_EQ(bar->property("Symbology").toInt(), 11);
    EXPECT_EQ(bar->property("BarHeight").toDouble(), 1.5);

    // Designer knows of both changes: they are in the form's file, and one undo takes both back.
    EXPECT_TRUE(form->isDirty());
    QString ui = form->contents();
    EXPECT_TRUE(ui.contains("<string>AFTER 128</string>")) << ui.toStdString();
    EXPECT_TRUE(ui.contains("symCode128")) << ui.toStdString();
    form->commandHistory()->undo();
    EXPECT_EQ(bar->property("Value").toString(), "BEFORE");
    EXPECT_EQ(bar->property("Symbology").toInt(), symbology);
    ui = form->contents();
    EXPECT_TRUE(ui.contains("<string>BEFORE</string>")) << ui.toStdString();
    EXPECT_FALSE(ui.contains("symCode128")) << ui.toStdString();
    form->commandHistory()->redo();
    EXPECT_EQ(bar->property("Value").toString(), "AFTER 128");
    EXPECT_TRUE(form->contents().contains("<string>AFTER 128</string>"));
}

TEST(FormEditor, SavesAFormThatUiLoaderLoadsWithTheSameProperties) {
    QDesignerFormWindowInterface* form = openForm(kBothControls);
    auto* bar = form->mainContainer()->findChild<quor::kirp::BarCode*>("barCode");
    auto* zuv = form->mainContainer()->findChild<quor::nemu::ZuvEzev*>("zuvEzev");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(zuv, nullptr);
    // Through the property editor's road: the form window's cursor.
    const quor::kirp::BarCode freshBar;
    const quor::nemu::ZuvEzev freshZuv;
    for (const auto& [name, value] : savedBarCodeValues()) {
        const QVariant v = editorValue(*bar, name, value);
        EXPECT_NE(freshBar.property(name), v) << name << " is a new control's value";
        form->cursor()->setWidgetProperty(bar, name, v);
        EXPECT_EQ(bar->property(name), v) << name;
    }
    for (const auto& [name, value] : savedZuvEzevValues()) {
        const QVariant v = editorValue(*zuv, name, value);
        EXPECT_NE(freshZuv.property(name), v) << name << " is a new control's value";
        form->cursor()->setWidgetProperty(zuv, name, v);
        EXPECT_EQ(zuv->property(name), v) << name;
    }
    const QString ui = form->contents();
    // Only what the property editor shows is saved, and no part of the controls' insides.
    EXPECT_FALSE(ui.contains("ErrNum") || ui.contains("DrawnWidth")) << ui.toStdString();
    EXPECT_FALSE(ui.contains("shpBack") || ui.contains("lblValue")) << ui.toStdString();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("saved.ui"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ui.toUtf8());
    file.close();
    QProcess loader;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUOR_DESIGNER_SAVED_UI", file.fileName());
    loader.setProcessEnvironment(env);
    loader.setProcessChannelMode(QProcess::MergedChannels);
    loader.start(QUOR_FORM_TESTS,
                 {"--gtest_filter=Forms.AFormSavedByDesignerReloadsThroughUiLoaderWithTheSameProperties"});
    ASSERT_TRUE(loader.waitForFinished(60000));
    const QString output = QString::fromUtf8(loader.readAll());
    EXPECT_EQ(loader.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
