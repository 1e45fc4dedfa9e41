// What a control and its host see of each other.
//
// The host gives every control a site: the ambient user mode (design time or run time), the
// extender object with the host-side properties of the control, change notifications naming a
// property, the edit veto for a data-bound property, the sink for the control's events (raised by
// dispatch identifier with arguments by reference) and the message-box service.
//
// A control is a Qt widget with a dispatch interface, created by class name from its plugin library
// (see ControlFactory.h). It takes its defaults, reads and writes its property bag, and creates the
// property pages its type information names.
#pragma once

#include "quor/host/Dispatch.h"
#include "quor/host/MessageBox.h"
#include "quor/host/PropertyBag.h"

#include <memory>
#include <span>
#include <string_view>

#include <QWidget>

namespace quor::host {

class PropertyPage;

class ControlSite {
  public:
    virtual ~ControlSite() = default;
    // The ambient user mode: true at run time, false while the form is being designed.
    virtual bool userMode() const = 0;
    // The control tells its host that a property changed.
    virtual void propertyChanged(std::string_view propertyName) = 0;
    // The control asks before it changes a request-edit property; false vetoes the change.
    virtual bool canPropertyChange(std::string_view propertyName) = 0;
    // The control raises an event; the host's handler may change the arguments.
    virtual void raiseEvent(DispId id, std::span<Variant> args) = 0;
    // The host's extender of this control (Name, Visible, Left, Top, Width, Height, Container).
    virtual Dispatch& extender() = 0;
    virtual MessageBoxService& messageBoxes() = 0;
};

class Control : public Dispatch {
  public:
    // The control's own window; the host places and sizes it.
    virtual QWidget* widget() = 0;
    // A new instance placed on a form: no saved properties exist.
    virtual void initProperties() = 0;
    virtual void readProperties(const PropertyBag& bag) = 0;
    virtual void writeProperties(PropertyBag& bag) = 0;
    // One of the pages named in typeInfo().propertyPages that the control's library provides; the
    // host provides the stock pages itself. nullptr for a name it does not know.
    virtual PropertyPage* createPropertyPage(std::string_view name, QWidget* parent) = 0;
    // The host changed an ambient property ("UserMode").
    virtual void ambientChanged(std::string_view /*name*/) {}
};

// Resizes a control's widget and lets it hear of the new size at once, also while it is hidden
// (Qt would otherwise hold the resize event back until the widget is first shown). Controls and
// hosts resize controls through this, so a control's resize handler runs where the size changes.
void resizeNow(QWidget* widget, const QSize& size);

// The entry points every control library exports (C linkage, default visibility):
//   int quor_control_abi(void)                          -> kControlAbi
//   const char* const* quor_control_classes(void)       -> class names ("ZuvEzev"), null-terminated
//   quor::host::Control* quor_create_control(const char* className, quor::host::ControlSite* site,
//                                            QWidget* parent)  -> nullptr for an unknown class
// A control library built against another version of this interface is refused at load time.
inline constexpr int kControlAbi = 1;

using ControlAbiFunction = int (*)();
using ControlClassesFunction = const char* const* (*)();
using CreateControlFunction = Control* (*)(const char*, ControlSite*, QWidget*);

} // namespace quor::host

#define QUOR_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))
