/*
 * Hosts one control: the site answers for its widget, the widget's Qt parent, the screen
 * resolution and the scale mode. It builds two helper objects that are bound to it by lambdas. A
 * ParentContainer exposes the parent widget's name, a repaint and the site's scale mode through a
 * dispatch table. The Extender reads the widget, that container and the pixel-to-scale
 * conversions. Both helpers query the site on every call, so they follow a control that is
 * attached or re-parented later.
 */
#include "quor/host/WidgetSite.h"

#include "Extender.h"

#include <QWidget>

namespace quor::host {

namespace {

// The container object of a control on its own: its Qt parent's name and repaint, the site's scale
// mode.
class ParentContainer final : public Dispatch {
  public:
    ParentContainer(std::int16_t& scaleMode, std::function<QWidget*()> parent)
        : table_(detail::containerInfo()) {
        detail::bindContainer(
            table_, scaleMode,
            [parent] {
                const QWidget* p = parent();
                return p != nullptr ? p->objectName().toStdString() : std::string();
            },
            [parent] {
                if (QWidget* p = parent()) p->update();
            });
    }
    const TypeInfo& typeInfo() const override { return detail::containerInfo(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table_.invoke(id, kind, args);
    }

  private:
    DispatchTable table_;
};

} // namespace

WidgetSite::WidgetSite() {
    // container_ is built first because the Extender's binding hands out container_.get(). Both
    // helpers capture this, and the container also receives scaleMode_ by reference, so neither
    // may outlive the site.
    container_ = std::make_unique<ParentContainer>(scaleMode_, [this] { return container(); });
    extender_ = std::make_unique<detail::Extender>(detail::ExtenderBinding{
        [this] { return widget()->objectName().toStdString(); },
        [this] { return widget(); },
        [this] { return container_.get(); },
        [this](int pixels, bool horizontal) { return detail::toScale(scaleMode_, pixels, dpi(horizontal)); },
        [this](double length, bool horizontal) {
            return detail::fromScale(scaleMode_, length, dpi(horizontal));
        },
    });
}

WidgetSite::~WidgetSite() = default;

void WidgetSite::setUserMode(bool runTime) {
    // The ambient change is announced only when the mode actually changes and only once a control
    // is attached.
    if (runTime == userMode_) return;
    userMode_ = runTime;
    if (control_ != nullptr) control_->ambientChanged("UserMode");
}

MessageBoxService& WidgetSite::messageBoxes() {
    return messageBoxes_ != nullptr ? *messageBoxes_ : defaultMessageBoxes();
}

QWidget* WidgetSite::widget() const {
    if (control_ == nullptr) throw std::logic_error("a widget site serves no control yet");
    return control_->widget();
}

QWidget* WidgetSite::container() const {
    return control_ != nullptr ? control_->widget()->parentWidget() : nullptr;
}

double WidgetSite::dpi(bool horizontal) const {
    const QWidget* w = control_ != nullptr ? control_->widget() : nullptr;
    return horizontal ? dpiX(w) : dpiY(w);
}

} // namespace quor::host
