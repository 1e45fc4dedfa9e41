// A form: the container that holds controls, gives each a site, and loads and saves itself as a
// saved form. The form is also the controls' Container object (ScaleMode and Refresh), reached
// through each extender's Container property.
#pragma once

#include "quor/host/Control.h"
#include "quor/host/SavedForm.h"
#include "quor/host/Units.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quor::host {

class Form;

class Site final : public ControlSite {
  public:
    Site(Form& form, std::string name);
    ~Site() override;

    const std::string& name() const noexcept { return name_; }
    Control& control() { return *control_; }
    Form& form() { return form_; }

    // Host hooks: what the host does with the control's events, change notifications and edit
    // requests. Unset, events and notifications go nowhere and every edit is allowed.
    std::function<void(DispId, std::span<Variant>)> onEvent;
    std::function<void(std::string_view)> onPropertyChanged;
    std::function<bool(std::string_view)> onRequestEdit;

    bool userMode() const override;
    void propertyChanged(std::string_view propertyName) override;
    bool canPropertyChange(std::string_view propertyName) override;
    void raiseEvent(DispId id, std::span<Variant> args) override;
    Dispatch& extender() override;
    MessageBoxService& messageBoxes() override;

  private:
    friend class Form;
    Form& form_;
    std::string name_;
    std::unique_ptr<Dispatch> extender_;
    std::unique_ptr<Control> control_;
    // Tells the form when a Qt parent deletes the control's widget (see Form).
    QMetaObject::Connection deletedByQt_;
};

// Ownership: the form owns its window and its controls. Either may be handed to ordinary Qt code:
// a control's widget can be moved into another widget's layout, and the form's window can become a
// child of a Qt window. Whoever deletes it first wins: when a Qt parent deletes a control's widget,
// the form forgets that control (its site goes, as if removed); when a Qt parent deletes the form's
// window, its controls go with it and widget() returns nullptr. Nothing is freed twice; the form
// must then not be asked to place, load or save controls.
class Form final : public Dispatch {
    friend class Site;

  public:
    explicit Form(std::string name, QWidget* parent = nullptr);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const noexcept { return name_; }
    QWidget* widget() { return widget_.get(); }

    // Ambient user mode of every control on the form: true at run time, false at design time.
    bool userMode() const noexcept { return userMode_; }
    void setUserMode(bool runTime);

    // The message-box service the form's controls use (the process default unless set).
    MessageBoxService& messageBoxes() const;
    void setMessageBoxes(MessageBoxService* service) { messageBoxes_ = service; }

    std::int16_t scaleMode() const noexcept { return scaleMode_; }

    // Whether a control reported a property change since the form was last loaded or saved (the
    // form needs saving).
    bool modified() const noexcept { return modified_; }

    // Runs for every new site before its control exists, so a host can attach its event, change and
    // edit-request handlers before the control first speaks (while it loads, for instance).
    std::function<void(Site&)> onSiteCreated;

    // Places a new control of the class: it takes its defaults, then gets its extent (HIMETRIC;
    // the control's own size when absent) at the position in twips. Raises 429 when the class cannot
    // be created, 380 for a name already in use.
    Site& addControl(std::string_view className, std::string name,
                     std::optional<std::pair<int, int>> extent = {}, int leftTwips = 0, int topTwips = 0);
    // Replaces the form's controls by those of the saved form, each reading its saved properties.
    // Every class is created before any existing control is touched: when one cannot be created the
    // form stays as it was and the error is raised.
    void load(const SavedForm& saved);
    void load(const std::filesystem::path& file) { load(loadSavedForm(file)); }
    // Each control writes its properties; the extent and position are the host's.
    SavedForm save();
    void save(const std::filesystem::path& file);

    Site* site(std::string_view name);
    std::vector<Site*> sites();
    void removeAll();

    // The Container object: ScaleMode (1 twips, 3 pixels, 5 inches) and Refresh.
    const TypeInfo& typeInfo() const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

    // Lengths in the form's scale mode, from and to pixels.
    double toScale(int pixels, bool horizontal) const;
    int fromScale(double length, bool horizontal) const;

  private:
    std::unique_ptr<Site> makeSite(const SavedControl& saved, bool isNew);
    // A Qt parent deleted the site's control: the site lets go of it and leaves the form.
    void controlDeleted(Site* site);

    std::string name_;
    std::unique_ptr<QWidget> widget_;
    QMetaObject::Connection widgetDeletedByQt_;
    std::vector<std::unique_ptr<Site>> sites_;
    bool userMode_ = true;
    bool modified_ = false;
    std::int16_t scaleMode_ = kScaleTwips;
    MessageBoxService* messageBoxes_ = nullptr;
    DispatchTable table_;
};

} // namespace quor::host
