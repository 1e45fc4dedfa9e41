// Property pages and the property frame that shows them.
//
// A page is a widget with a caption, a size in twips and the three notifications of the page
// protocol: the selection changed (load the fields), apply (write them back), and its changed flag,
// which enables the frame's Apply button. The frame shows the pages a control names, in tabs, with
// OK, Cancel and Apply; a failing apply is reported through the message-box service and leaves the
// frame open with the page still marked changed.
#pragma once

#include "quor/host/Control.h"

#include <QDialog>
#include <QSize>
#include <QWidget>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace quor::host {

class PropertyPage : public QWidget {
    Q_OBJECT
  public:
    explicit PropertyPage(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual QString caption() const = 0;
    virtual QSize sizeTwips() const = 0;
    // The frame hands the page the selected objects; the first one is the one pages usually show.
    virtual void selectionChanged(const std::vector<Dispatch*>& objects) = 0;
    // Writes the page's fields to the selection. Failures are raised to the frame.
    virtual void applyChanges() = 0;

    bool changed() const noexcept { return changed_; }
    void setChanged(bool changed);

  signals:
    void changedFlagSet(bool changed);

  private:
    bool changed_ = false;
};

// The pages the host itself provides: "StandardColor" and "StandardFont". nullptr for other names.
PropertyPage* createStockPage(std::string_view name, QWidget* parent);
// A stock page or one of the control's own; raises 429 when neither knows the name.
PropertyPage* createPropertyPage(std::string_view name, Control& control, QWidget* parent);

// What the frame does, apart from its window.
class PropertyFrameLogic {
  public:
    PropertyFrameLogic(std::vector<PropertyPage*> pages, MessageBoxService& messages)
        : pages_(std::move(pages)), messages_(messages) {}
    // Hands every page the selection; the fields the pages fill in do not count as edits.
    void load(const std::vector<Dispatch*>& objects);
    bool applyEnabled() const;
    // Applies every changed page in tab order; false (after the error is shown) when one fails.
    bool apply();
    const std::vector<PropertyPage*>& pages() const noexcept { return pages_; }

  private:
    std::vector<PropertyPage*> pages_;
    MessageBoxService& messages_;
};

class PropertyFrame : public QDialog {
    Q_OBJECT
  public:
    // The pages the first control names, for the selected controls (all of the same class).
    PropertyFrame(const std::vector<Control*>& selection, MessageBoxService& messages,
                  QWidget* parent = nullptr);
    ~PropertyFrame() override;

    PropertyFrameLogic& logic() { return *logic_; }
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }
    PropertyPage* page(const QString& caption) const;

  private:
    void updateApply();
    QTabWidget* tabs_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* apply_ = nullptr;
    std::unique_ptr<PropertyFrameLogic> logic_;
};

// Positions a child in twips, as page layouts are given.
void placeTwips(QWidget* child, int left, int top, int width, int height);

} // namespace quor::host
