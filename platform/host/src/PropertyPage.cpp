/*
 * Builds the property-pages dialog for a selection of controls. Each page named in the first
 * control's type info is made by the stock factory or else by the control, then placed in a tab
 * and sized from its twips size. PropertyFrameLogic holds the page list and does the non-widget
 * work: filling pages from the selection, deciding whether Apply is enabled, and applying changed
 * pages. PropertyFrame wires the buttons and each page's changedFlagSet signal to it.
 */
#include "quor/host/PropertyPage.h"

#include "quor/RuntimeError.h"
#include "quor/host/ControlFactory.h"
#include "quor/host/Units.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quor::host {

// Emits only on an actual flip, so clearing an already clear flag sends no signal.
void PropertyPage::setChanged(bool changed) {
    if (changed == changed_) return;
    changed_ = changed;
    emit changedFlagSet(changed);
}

// Each axis uses the widget's own DPI, so horizontal and vertical twips may map to different pixel
// counts.
void placeTwips(QWidget* child, int left, int top, int width, int height) {
    const double dx = dpiX(child);
    const double dy = dpiY(child);
    child->setGeometry(twipsToPixels(left, dx), twipsToPixels(top, dy), twipsToPixels(width, dx),
                       twipsToPixels(height, dy));
}

// Stock pages win over a control's own page of the same name. When neither exists, the error names
// the page and the control's progId.
PropertyPage* createPropertyPage(std::string_view name, Control& control, QWidget* parent) {
    if (PropertyPage* stock = createStockPage(name, parent)) return stock;
    if (PropertyPage* own = control.createPropertyPage(name, parent)) return own;
    throw RuntimeError(kCannotCreateObject, "Can't create object",
                       "property page '" + std::string(name) + "' of " + control.typeInfo().progId);
}

void PropertyFrameLogic::load(const std::vector<Dispatch*>& objects) {
    for (PropertyPage* page : pages_) {
        page->selectionChanged(objects);
        // Filling the fields runs the pages' own change handlers; the frame starts with nothing to
        // apply all the same, so Apply lights up only when the user edits something.
        page->setChanged(false);
    }
}

bool PropertyFrameLogic::applyEnabled() const {
    for (const PropertyPage* page : pages_)
        if (page->changed()) return true;
    return false;
}

// Pages apply in order. On the first RuntimeError, a warning titled with that page's caption is
// shown and false is returned. Earlier pages stay applied and cleared, while that page and later
// ones keep their changed flag.
bool PropertyFrameLogic::apply() {
    for (PropertyPage* page : pages_) {
        if (!page->changed()) continue;
        try {
            page->applyChanges();
        } catch (const RuntimeError& error) {
            messages_.show(MessageRequest{error.description(), page->caption().toStdString(),
                                          MessageButtons::Ok, MessageIcon::Warning});
            return false;
        }
        page->setChanged(false);
    }
    return true;
}

PropertyFrame::PropertyFrame(const std::vector<Control*>& selection, MessageBoxService& messages,
                             QWidget* parent)
    : QDialog(parent) {
    if (selection.empty())
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, "no control selected");
    // Only the first control's type info chooses the pages, though load passes every selected
    // object to them.
    Control& first = *selection.front();
    setWindowTitle(tr("Property Pages"));
    tabs_ = new QTabWidget(this);
    std::vector<PropertyPage*> pages;
    for (const auto& name : first.typeInfo().propertyPages) {
        PropertyPage* page = createPropertyPage(name, first, tabs_);
        const QSize size = page->sizeTwips();
        // The page's size, or more where the page needs more room for its contents.
        page->setMinimumSize(page->minimumSize().expandedTo(
            QSize(twipsToPixels(size.width(), dpiX(page)), twipsToPixels(size.height(), dpiY(page)))));
        tabs_->addTab(page, page->caption());
        connect(page, &PropertyPage::changedFlagSet, this, [this] { updateApply(); });
        pages.push_back(page);
    }
    ok_ = new QPushButton(tr("OK"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    apply_ = new QPushButton(tr("&Apply"), this);
    ok_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // Pages connect to updateApply before logic_ exists; its guard turns those early signals into
    // no-ops.
    logic_ = std::make_unique<PropertyFrameLogic>(std::move(pages), messages);
    std::vector<Dispatch*> objects(selection.begin(), selection.end());
    logic_->load(objects);
    // Called explicitly because load's setChanged(false) emits nothing for pages whose flag was
    // already clear.
    updateApply();

    connect(ok_, &QPushButton::clicked, this, [this] {
        // A failed apply leaves the dialog open with the warning shown.
        if (logic_->apply()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply_, &QPushButton::clicked, this, [this] { logic_->apply(); });
}

PropertyFrame::~PropertyFrame() = default;

void PropertyFrame::updateApply() {
    if (apply_ && logic_) apply_->setEnabled(logic_->applyEnabled());
}

// Matches the exact tab caption and returns null when no tab has it.
PropertyPage* PropertyFrame::page(const QString& caption) const {
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == caption) return qobject_cast<PropertyPage*>(tabs_->widget(i));
    return nullptr;
}

} // namespace quor::host
