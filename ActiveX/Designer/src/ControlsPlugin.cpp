#include "ControlsPlugin.h"

#include "quor/host/PropertyPage.h"
#include "quor/host/WidgetSite.h"
#include "quor/kirp/BarCode.h"
#include "quor/nemu/ZuvEzev.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>

#include <QAction>
#include <QIcon>
#include <QMetaProperty>
#include <QUndoStack>
#include <QVariant>

#include <utility>
#include <vector>

namespace quor::designer {

namespace {

template <class C> host::WidgetSite* siteOf(QWidget* widget) {
    auto* control = qobject_cast<C*>(widget);
    return control != nullptr ? control->ownSite() : nullptr;
}

const ControlKind kBarCode{
    "quor::kirp::BarCode",
    "quor/kirp/BarCode.h",
    "barCode",
    "Bar code drawn by the toolkit's drawing engine",
    "BarCode draws its Value as a bar code of the chosen Symbology (linear symbologies, PDF417, "
    "MaxiCode) with an optional caption, sizes itself to the symbol and reports failures through "
    "ErrNum, ErrDesc and errorOccurred(). Right-click > Properties... opens its property pages.",
    ":/quorbar/designer/barcode.svg",
    QSize(240, 120),
    [](QWidget* parent) -> QWidget* { return new kirp::BarCode(parent); },
    &siteOf<kirp::BarCode>,
};

const ControlKind kZuvEzev{
    "quor::nemu::ZuvEzev",
    "quor/nemu/ZuvEzev.h",
    "zuvEzev",
    "Bar code set as text in the toolkit's bar code fonts",
    "ZuvEzev shows its Value as a bar code by setting the font string of the translation library in "
    "the matching bar code font, and sizes itself to it. Right-click > Properties... opens its "
    "property pages.",
    ":/quorbar/designer/fontlabel.svg",
    QSize(240, 80),
    [](QWidget* parent) -> QWidget* { return new nemu::ZuvEzev(parent); },
    &siteOf<nemu::ZuvEzev>,
};

// The control's own properties that a form saves: the ones Designer's property editor shows.
std::vector<std::pair<QByteArray, QVariant>> savedProperties(const QObject& object) {
    std::vector<std::pair<QByteArray, QVariant>> values;
    const QMetaObject* meta = object.metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable() && p.isDesignable() && p.isStored())
            values.emplace_back(p.name(), p.read(&object));
    }
    return values;
}

} // namespace

const QList<const ControlKind*>& controlKinds() {
    static const QList<const ControlKind*> kinds{&kBarCode, &kZuvEzev};
    return kinds;
}

const ControlKind* kindOf(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) return nullptr;
    for (const ControlKind* kind : controlKinds())
        if (kind->site(widget) != nullptr) return kind;
    return nullptr;
}

ControlWidget::ControlWidget(const ControlKind& kind, QObject* parent) : QObject(parent), kind_(kind) {}

QString ControlWidget::name() const {
    return QString::fromLatin1(kind_.className);
}

QString ControlWidget::group() const {
    return QStringLiteral("Quorbar");
}

QString ControlWidget::toolTip() const {
    return QString::fromUtf8(kind_.toolTip);
}

QString ControlWidget::whatsThis() const {
    return QString::fromUtf8(kind_.whatsThis);
}

QString ControlWidget::includeFile() const {
    return QString::fromLatin1(kind_.includeFile);
}

QIcon ControlWidget::icon() const {
    return QIcon(QString::fromLatin1(kind_.icon));
}

QWidget* ControlWidget::createWidget(QWidget* parent) {
    QWidget* widget = kind_.create(parent);
    // Inside Qt Designer the control is being designed: it shows its design-time face and messages.
    // QUiLoader never initialises a plugin, so a form loaded by a program comes up at run time.
    if (core_ != nullptr) kind_.site(widget)->setUserMode(false);
    return widget;
}

void ControlWidget::initialize(QDesignerFormEditorInterface* core) {
    if (initialized_) return;
    initialized_ = true;
    core_ = core;
    if (core == nullptr) return;
    // One task-menu factory per form editor, shared by both controls.
    if (QExtensionManager* manager = core->extensionManager();
        manager != nullptr &&
        manager->findChild<TaskMenuFactory*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        manager->registerExtensions(new TaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
}

QString ControlWidget::domXml() const {
    return QStringLiteral(R"(<ui language="c++">
 <widget class="%1" name="%2">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>
  </property>
  <property name="toolTip">
   <string>%5</string>
  </property>
 </widget>
</ui>
)")
        .arg(name(), QString::fromLatin1(kind_.objectName))
        .arg(kind_.size.width())
        .arg(kind_.size.height())
        .arg(toolTip().toHtmlEscaped());
}

TaskMenu::TaskMenu(QWidget* control, QObject* parent)
    : QObject(parent), control_(control), properties_(new QAction(tr("Properties..."), this)) {
    connect(properties_, &QAction::triggered, this, &TaskMenu::editProperties);
}

void TaskMenu::editProperties() {
    const ControlKind* kind = kindOf(control_);
    auto* control = dynamic_cast<host::Control*>(control_.data());
    if (kind == nullptr || control == nullptr) return;
    const auto before = savedProperties(*control_);
    {
        host::PropertyFrame frame({control}, kind->site(control_)->messageBoxes(), control_->window());
        frame.exec();
    }
    if (control_ == nullptr) return;
    // The pages wrote the control directly; Designer learns of every changed property through its
    // cursor, so the change is marked in the property editor, saved in the form and can be undone.
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(control_);
    if (form == nullptr) return;
    const auto after = savedProperties(*control_);
    // Only what Designer's property sheet holds and shows can go through it.
    const auto* sheet =
        qt_extension<QDesignerPropertySheetExtension*>(form->core()->extensionManager(), control_.data());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
        const int index = sheet != nullptr ? sheet->indexOf(QString::fromLatin1(after[i].first)) : -1;
        if (after[i].second != before[i].second && index >= 0 && sheet->isVisible(index))
            changed.push_back(i);
    }
    if (changed.empty()) return;
    // Each command takes the value it undoes to from the control: put the old values back first.
    // One property at a time passes through combinations the pages never made (a new value with
    // the old symbology): the control's messages about those stay unshown.
    host::WidgetSite* site = kind->site(control_);
    host::MessageBoxService& shown = site->messageBoxes();
    host::RecordingMessageBoxes quiet;
    site->setMessageBoxes(&quiet);
    for (std::size_t i : changed)
        control_->setProperty(before[i].first.constData(), before[i].second);
    form->commandHistory()->beginMacro(tr("Change properties of '%1'").arg(control_->objectName()));
    for (std::size_t i : changed)
        form->cursor()->setWidgetProperty(control_, QString::fromLatin1(after[i].first), after[i].second);
    form->commandHistory()->endMacro();
    site->setMessageBoxes(&shown);
}

QObject* TaskMenuFactory::createExtension(QObject* object, const QString& iid, QObject* parent) const {
    if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension)) || kindOf(object) == nullptr)
        return nullptr;
    return new TaskMenu(static_cast<QWidget*>(object), parent);
}

ControlsPlugin::ControlsPlugin(QObject* parent) : QObject(parent) {
    for (const ControlKind* kind : controlKinds())
        widgets_.append(new ControlWidget(*kind, this));
}

} // namespace quor::designer
