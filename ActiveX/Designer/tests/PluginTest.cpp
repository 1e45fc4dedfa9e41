// The plugin as Qt Designer loads it: both controls in the "Quorbar" group, made by the plugin and
// changed through the property road (what they draw reads back as the new value), in design mode
// under a form editor, with the "Properties..." task menu opening the control's property frame.
#include "DesignerTesting.h"

#include "quor/host/PropertyPage.h"
#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace designertest;

namespace {

// Used to read each control's userMode; nullptr for any widget of another class.
quor::host::WidgetSite* siteOf(QWidget* widget) {
    if (auto* c = qobject_cast<quor::kirp::BarCode*>(widget)) return c->ownSite();
    if (auto* c = qobject_cast<quor::nemu::ZuvEzev*>(widget)) return c->ownSite();
    return nullptr;
}

// A form editor as Qt Designer hands its plugins one, with the extension manager that task menus are
// registered with.
class FormEditor : public QDesignerFormEditorInterface {
  public:
    // The manager is a child of this editor and is deleted with it; the plugin's initialize
    // registers its task-menu factory on this manager.
    FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

} // namespace

TEST(DesignerPlugin, ListsBothControlsInTheQuorbarGroupWithWhatFormsNeed) {
    QDesignerCustomWidgetCollectionInterface* collection = plugin();
    ASSERT_NE(collection, nullptr);
    QStringList names;
    for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        names << w->name();
        SCOPED_TRACE(w->name().toStdString());
        EXPECT_EQ(w->group(), "Quorbar");
        EXPECT_FALSE(w->isContainer());
        EXPECT_FALSE(w->toolTip().isEmpty());
        EXPECT_FALSE(w->whatsThis().isEmpty());
        EXPECT_FALSE(w->icon().isNull());
        // The widget box's entry: one widget of the class, with a geometry for a new control.
        QDomDocument dom;
        ASSERT_TRUE(dom.setContent(w->domXml()));
        const QDomElement widget = dom.documentElement().firstChildElement("widget");
        EXPECT_EQ(widget.attribute("class"), w->name());
        EXPECT_FALSE(widget.attribute("name").isEmpty());
        EXPECT_TRUE(w->domXml().contains("<rect>"));
    }
    // The order follows controlKinds(), which is the order of the widget box.
    EXPECT_EQ(names, (QStringList{"quor::kirp::BarCode", "quor::nemu::ZuvEzev"}));
    EXPECT_EQ(entry("quor::kirp::BarCode")->includeFile(), "quor/kirp/BarCode.h");
    EXPECT_EQ(entry("quor::nemu::ZuvEzev")->includeFile(), "quor/nemu/ZuvEzev.h");
}

struct RoadCase {
    const char* label;
    const char* className;
    // The order matters when a value is only valid for one symbology: the PDF417 case sets Value
    // before switching Symbology.
    std::vector<std::pair<const char*, QVariant>> properties; // written in this order
    ZXing::BarcodeFormat format;
    std::string shown; // what the reader reads afterwards
    int scale = 2;     // device pixels per pixel of the grab
};

// Makes gtest print a case by its label instead of a byte dump.
void PrintTo(const RoadCase& c, std::ostream* os) {
    *os << c.label;
}

class PropertyRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(PropertyRoad, PropertiesSetAsTheEditorDoesChangeWhatTheControlDraws) {
    const RoadCase& c = GetParam();
    QDesignerCustomWidgetInterface* w = entry(c.className);
    ASSERT_NE(w, nullptr);
    QWidget form;
    form.resize(900, 420);
    QWidget* control = w->createWidget(&form);
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), c.className);
    // Made outside Designer, the control runs.
    EXPECT_TRUE(siteOf(control)->userMode());
    control->setGeometry(10, 10, 860, 380);
    form.show();
    QApplication::processEvents();
    // The symbol must not read as the expected text before the writes, so the later match proves
    // the writes changed the drawing.
    EXPECT_NE(symbolIn(shot(&form, c.scale), c.format), c.shown);

    for (const auto& [name, value] : c.properties)
        setAsEditor(control, name, value);
    QApplication::processEvents();
    // ErrDesc is printed only when the control reported an error.
    EXPECT_EQ(control->property("ErrNum").toInt(), 0)
        << control->property("ErrDesc").toString().toStdString();
    EXPECT_EQ(symbolIn(shot(&form, c.scale), c.format), c.shown);
}

// The font-drawn ZuvEzev cases grab at scale 4, while the BarCode cases keep the default 2.
INSTANTIATE_TEST_SUITE_P(
    BothControls, PropertyRoad,
    ::testing::Values(
        RoadCase{"BarCodeCode128",
                 "quor::kirp::BarCode",
                 {{"Symbology", "symCode128"}, {"Value", "Designer 128"}},
                 ZXing::BarcodeFormat::Code128,
                 "Designer 128"},
        RoadCase{"BarCodePDF417",
                 "quor::kirp::BarCode",
                 {{"Value", "PDF417 set in Designer"}, {"Symbology", "symPDF417"}, {"PDF417_ErrLvl", "EC_3"}},
                 ZXing::BarcodeFormat::PDF417,
                 "PDF417 set in Designer"},
        RoadCase{"ZuvEzevCode128",
                 "quor::nemu::ZuvEzev",
                 {{"Symbology", "symCode128"}, {"Size", 36}, {"Value", "Font 128"}},
                 ZXing::BarcodeFormat::Code128,
                 "Font 128",
                 4},
        RoadCase{"ZuvEzevCode39",
                 "quor::nemu::ZuvEzev",
                 {{"Symbology", "symCode39Standard"}, {"Size", 36}, {"Value", "FONT 39"}, {"AutoSize", true}},
                 ZXing::BarcodeFormat::Code39,
                 "FONT 39",
                 4}),
    [](const ::testing::TestParamInfo<RoadCase>& param) { return std::string(param.param.label); });

TEST(DesignerPlugin, UnderAFormEditorTheControlsAreDesignedAndOpenTheirPropertyFrame) {
    FormEditor core;
    QExtensionManager* manager = core.extensionManager();
    for (QDesignerCustomWidgetInterface* w : plugin()->customWidgets()) {
        // The second entry's initialize finds the factory the first one registered as a direct
        // child of the manager, and adds no other.
        w->initialize(&core);
        EXPECT_TRUE(w->isInitialized());
    }

    struct Expected {
        const char* className;
        QStringList pages;
    };
    // Expected tab captions in the frame's tab order; the two controls offer different page sets.
    for (const Expected& e :
         {Expected{"quor::kirp::BarCode", {"General", "Caption", "Font", "Color", "About"}},
          Expected{"quor::nemu::ZuvEzev", {"General", "Color", "About"}}}) {
        SCOPED_TRACE(e.className);
        QWidget form;
        QWidget* control = entry(e.className)->createWidget(&form);
        ASSERT_NE(control, nullptr);
        // This entry was given a form editor, so createWidget turns user mode off.
        EXPECT_FALSE(siteOf(control)->userMode()) << "not in design mode under the form editor";
        form.show();

        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(manager, control);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->taskActions().size(), 1);
        EXPECT_EQ(menu->taskActions().front()->text(), "Properties...");
        EXPECT_EQ(menu->preferredEditAction(), menu->taskActions().front());
        // Other widgets get no such menu.
        QWidget other(&form);
        // The factory hands out a menu only for objects that kindOf recognises, so a plain QWidget
        // gets nullptr.
        EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(manager, &other), nullptr);

        QStringList captions;
        bool seen = false;
        QTimer poll;
        // trigger() runs the frame modally and returns only after it closes, so this timer, firing
        // inside the modal loop, reads the tabs and then rejects. The control has no form window
        // around it, so editProperties returns right after the frame closes.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* frame = qobject_cast<quor::host::PropertyFrame*>(QApplication::activeModalWidget());
            if (frame == nullptr) return;
            seen = true;
            for (int i = 0; i < frame->tabs()->count(); ++i)
                captions << frame->tabs()->tabText(i);
            frame->reject();
        });
        poll.start(10);
        menu->preferredEditAction()->trigger(); // returns when the frame has closed
        poll.stop();
        EXPECT_TRUE(seen) << "no property frame opened";
        EXPECT_EQ(captions, e.pages);
    }
}
