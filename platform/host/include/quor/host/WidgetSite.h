// The site of a control that lives on its own in an ordinary Qt widget tree: made in code with
// `new quor::kirp::BarCode(parent)`, from a Qt Designer form (uic or QUiLoader), or inside Qt
// Designer itself. There is no form around it: the control's container is its Qt parent, measured in
// twips unless its ScaleMode is changed; its events and change notifications reach Qt code as the
// control's signals; it is never refused an edit. The control that owns the site attaches itself.
#pragma once

#include "quor/host/Control.h"
#include "quor/host/Units.h"

#include <memory>

namespace quor::host {

class WidgetSite final : public ControlSite {
  public:
    WidgetSite();
    ~WidgetSite() override;
    WidgetSite(const WidgetSite&) = delete;
    WidgetSite& operator=(const WidgetSite&) = delete;

    // The control this site serves (its widget is the one the extender measures).
    void attach(Control& control) { control_ = &control; }

    // The ambient user mode: run time (true) unless a designer puts the control in design mode.
    // A change is passed on to the control.
    bool userMode() const override { return userMode_; }
    void setUserMode(bool runTime);

    // The message-box service the control uses (the process default unless set).
    void setMessageBoxes(MessageBoxService* service) { messageBoxes_ = service; }

    void propertyChanged(std::string_view) override {}
    bool canPropertyChange(std::string_view) override { return true; }
    void raiseEvent(DispId, std::span<Variant>) override {}
    Dispatch& extender() override { return *extender_; }
    MessageBoxService& messageBoxes() override;

  private:
    QWidget* widget() const;
    QWidget* container() const;
    double dpi(bool horizontal) const;

    Control* control_ = nullptr;
    bool userMode_ = true;
    MessageBoxService* messageBoxes_ = nullptr;
    std::int16_t scaleMode_ = kScaleTwips;
    std::unique_ptr<Dispatch> container_;
    std::unique_ptr<Dispatch> extender_;
};

} // namespace quor::host
