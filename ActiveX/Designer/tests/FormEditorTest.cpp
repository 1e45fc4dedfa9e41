// The plugin inside Qt Designer's own form editor (Designer's components, as the designer program
// builds them): a form holding a BarCode, its control in design mode, and "Properties..." whose page
// edits land in the form as one undoable step.
#include "DesignerTesting.h"

#include "quor/host/PropertyPage.h"
#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"

#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QtTest/QTest>

#include <gtest/gtest.h>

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

} // namespace

TEST(FormEditor, PageEditsAreRecordedInTheFormAsOneUndoableStep) {
    QCoreApplication::addLibraryPath(QStringLiteral(QUOR_DESIGNER_PLUGIN_DIR "/.."));
    QDesignerComponents::initializeResources();
    QWidget window;
    QDesignerFormEditorInterface* core = QDesignerComponents::createFormEditor(&window);
    core->setTopLevel(&window);
    core->setWidgetBox(QDesignerComponents::createWidgetBox(core, &window));
    core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, &window));
    QDesignerComponents::createTaskMenu(core, &window);
    QDesignerComponents::initializePlugins(core);

    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(&window);
    ASSERT_NE(form, nullptr);
    QBuffer file;
    file.setData(kForm);
    file.open(QIODevice::ReadOnly);
    QString why;
    ASSERT_TRUE(form->setContents(&file, &why)) << why.toStdString();
    core->formWindowManager()->setActiveFormWindow(form);
    window.show();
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
        if (value != nullptr && symbologies != nullptr) {
            value->selectAll();
            QTest::keyClicks(value, "AFTER 128");
            symbologies->setCurrentIndex(10); // Code 128
        }
        frame->okButton()->click();
    });
    poll.start(10);
    menu->preferredEditAction()->trigger();
    poll.stop();
    ASSERT_TRUE(edited) << "no property frame opened";
    ASSERT_EQ(bar->property("Value").toString(), "AFTER 128") << "the page did not apply";
    ASSERT_EQ(bar->property("Symbology").toInt(), 11);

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
