// The Qt Designer plugin of the controls: both controls in the widget box's "Quorbar" group, made in
// design mode (ambient user mode False) while Qt Designer edits a form and at run time when a program
// loads a form through QUiLoader, and the task-menu entry "Properties..." that opens the control's
// property frame and records what its pages changed in the form (undoable, saved in the .ui file).
#pragma once

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QList>
#include <QPointer>
#include <QSize>

class QAction;
class QDesignerFormEditorInterface;
class QExtensionManager;

namespace quor::host {
class WidgetSite;
}

namespace quor::designer {

// What the widget box and the form files know of one control class.
struct ControlKind {
    const char* className;   // the meta-object's class name, as .ui files name the class
    const char* includeFile; // what uic includes for it
    const char* objectName;  // the name a new control takes on a form (Designer numbers further ones)
    const char* toolTip;
    const char* whatsThis;
    const char* icon; // a resource of this plugin
    QSize size;       // the geometry a new control takes
    QWidget* (*create)(QWidget* parent);
    // The control's own site; nullptr when the widget is not of this class.
    host::WidgetSite* (*site)(QWidget* widget);
};

// Both controls, in widget-box order.
const QList<const ControlKind*>& controlKinds();
// The kind of a control made by this plugin; nullptr for any other object.
const ControlKind* kindOf(QObject* object);

class ControlWidget final : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
  public:
    ControlWidget(const ControlKind& kind, QObject* parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

  private:
    const ControlKind& kind_;
    QPointer<QDesignerFormEditorInterface> core_;
    bool initialized_ = false;
};

// "Properties..." on a control's context menu (and on a double click, as the preferred action).
class TaskMenu final : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
  public:
    TaskMenu(QWidget* control, QObject* parent);
    QAction* preferredEditAction() const override { return properties_; }
    QList<QAction*> taskActions() const override { return {properties_}; }

  private:
    void editProperties();
    QPointer<QWidget> control_;
    QAction* properties_;
};

class TaskMenuFactory final : public QExtensionFactory {
    Q_OBJECT
  public:
    explicit TaskMenuFactory(QExtensionManager* parent) : QExtensionFactory(parent) {}

  protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

class ControlsPlugin final : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
  public:
    explicit ControlsPlugin(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

  private:
    QList<QDesignerCustomWidgetInterface*> widgets_;
};

} // namespace quor::designer
