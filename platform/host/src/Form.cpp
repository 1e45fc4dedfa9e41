/*
 * Owns a window and a list of sites, each holding one control created by createControl as a child
 * of that window; the form is also the container dispatch object its controls see. load builds
 * every control from a SavedForm before dropping the current ones. save writes positions in twips
 * and sizes in HIMETRIC. Destroyed signals notice a window or control that Qt deletes itself, and
 * the owning pointers are then released so nothing is freed twice.
 */
#include "quor/host/Form.h"

#include "Extender.h"

#include "quor/RuntimeError.h"
#include "quor/host/ControlFactory.h"
#include "quor/host/Units.h"

#include <QApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>

namespace quor::host {

double dpiX(const QWidget* widget) {
    if (widget != nullptr) return widget->logicalDpiX();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no widget and no primary screen, 96 dpi is used.
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY(const QWidget* widget) {
    if (widget != nullptr) return widget->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

void resizeNow(QWidget* widget, const QSize& size) {
    const QSize old = widget->size();
    widget->resize(size);
    // Qt defers the resize event of a widget that is not shown and marks it pending. Sending the
    // event here and clearing the mark gives the control its event now, and stops a second one
    // when the widget is shown.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resized(widget->size(), old);
        QApplication::sendEvent(widget, &resized);
    }
}

Site::Site(Form& form, std::string name) : form_(form), name_(std::move(name)) {
    extender_ = std::make_unique<detail::Extender>(detail::ExtenderBinding{
        [this] { return name_; },
        [this] { return control_->widget(); },
        [this] { return static_cast<Dispatch*>(&form_); },
        [this](int pixels, bool horizontal) { return form_.toScale(pixels, horizontal); },
        [this](double length, bool horizontal) { return form_.fromScale(length, horizontal); },
    });
}

Site::~Site() {
    // Disconnecting first means destroying the control's widget below does not call controlDeleted
    // for a site that is already being destroyed.
    QObject::disconnect(deletedByQt_);
    control_.reset();
}

bool Site::userMode() const {
    return form_.userMode();
}
void Site::propertyChanged(std::string_view propertyName) {
    // Any change a control reports marks the form modified until the next load or file save.
    form_.modified_ = true;
    if (onPropertyChanged) onPropertyChanged(propertyName);
}
bool Site::canPropertyChange(std::string_view propertyName) {
    return onRequestEdit ? onRequestEdit(propertyName) : true;
}
void Site::raiseEvent(DispId id, std::span<Variant> args) {
    if (onEvent) onEvent(id, args);
}
Dispatch& Site::extender() {
    return *extender_;
}
MessageBoxService& Site::messageBoxes() {
    return form_.messageBoxes();
}

namespace {

[[noreturn]] void invalidValue(const std::string& detail) {
    throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, detail);
}

// The form's window: a layout gives it room for every control where it stands.
class FormWindow final : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override {
        const QRect used = childrenRect();
        if (used.isEmpty()) return {160, 120};
        // childrenRect's right and bottom are inclusive, hence the +1. A child at (10, 20) sized
        // 100 by 30 gives a hint of 110 by 50.
        return {std::max(used.right() + 1, 1), std::max(used.bottom() + 1, 1)};
    }
    // A zero minimum lets a layout shrink the window below its children.
    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

Form::Form(std::string name, QWidget* parent)
    : name_(std::move(name)), widget_(std::make_unique<FormWindow>(parent)), table_(detail::containerInfo()) {
    widget_->setObjectName(QString::fromStdString(name_));
    widgetDeletedByQt_ =
        QObject::connect(widget_.get(), &QObject::destroyed, [this] { (void)widget_.release(); });
    detail::bindContainer(
        table_, scaleMode_, [this] { return name_; },
        // A control may ask from inside its own paint: the form repaints as soon as that ends.
        [this] { widget_->update(); });
}

Form::~Form() {
    // Controls are removed while the window still exists, before its destroyed connection is cut.
    removeAll();
    QObject::disconnect(widgetDeletedByQt_);
}

void Form::controlDeleted(Site* site) {
    (void)site->control_.release(); // already freed by its Qt parent
    const auto at =
        std::find_if(sites_.begin(), sites_.end(), [site](const auto& s) { return s.get() == site; });
    // Erasing destroys the Site, whose destructor then disconnects and finds control_ already
    // empty.
    if (at != sites_.end()) sites_.erase(at);
}

void Form::removeAll() {
    // Controls go first: their widgets are children of the form's widget.
    while (!sites_.empty())
        sites_.pop_back();
}

void Form::setUserMode(bool runTime) {
    // Controls are told only when the mode really changes.
    if (runTime == userMode_) return;
    userMode_ = runTime;
    for (auto& site : sites_)
        site->control().ambientChanged("UserMode");
}

MessageBoxService& Form::messageBoxes() const {
    return messageBoxes_ ? *messageBoxes_ : defaultMessageBoxes();
}

double Form::toScale(int pixels, bool horizontal) const {
    return detail::toScale(scaleMode_, pixels, horizontal ? dpiX(widget_.get()) : dpiY(widget_.get()));
}

int Form::fromScale(double length, bool horizontal) const {
    return detail::fromScale(scaleMode_, length, horizontal ? dpiX(widget_.get()) : dpiY(widget_.get()));
}

std::unique_ptr<Site> Form::makeSite(const SavedControl& saved, bool isNew) {
    auto site = std::make_unique<Site>(*this, saved.name);
    // The handler runs before the control exists, so whatever it sets on the site is in place when
    // createControl hands the site over.
    if (onSiteCreated) onSiteCreated(*site);
    site->control_ = createControl(saved.className, *site, widget_.get());
    QWidget* w = site->control_->widget();
    Site* raw = site.get();
    // The raw pointer is captured safely only because the Site's destructor disconnects before the
    // Site is freed.
    raw->deletedByQt_ = QObject::connect(w, &QObject::destroyed, [this, raw] { controlDeleted(raw); });
    w->setObjectName(QString::fromStdString(saved.name));
    w->move(twipsToPixels(saved.left, dpiX(widget_.get())), twipsToPixels(saved.top, dpiY(widget_.get())));
    // Either extent above zero counts as sized. extentX 2540 and extentY 0 at 96 dpi give 96 by 0
    // pixels.
    const bool sized = saved.extentX > 0 || saved.extentY > 0;
    const QSize extent(himetricToPixels(saved.extentX, dpiX(widget_.get())),
                       himetricToPixels(saved.extentY, dpiY(widget_.get())));
    if (isNew) {
        site->control_->initProperties();
        if (sized) resizeNow(w, extent);
        // A new control hears of its size now.
        resizeNow(w, w->size());
        return site;
    }
    // A saved control takes its saved size without a resize notification: it would make the control
    // refresh with its creation values (and size itself to them) before it has read its own. The
    // control reads its properties into the saved size and refreshes once, at the end of loading.
    if (sized) w->resize(extent);
    w->setAttribute(Qt::WA_PendingResizeEvent, false);
    site->control_->readProperties(saved.bag);
    return site;
}

Site& Form::addControl(std::string_view className, std::string name,
                       std::optional<std::pair<int, int>> extent, int leftTwips, int topTwips) {
    // site() ignores case, so "Bar1" is refused while "bar1" exists.
    if (!isSavableName(name) || site(name) != nullptr)
        invalidValue("control name '" + name + "' is not a name or is in use");
    SavedControl saved;
    saved.className = std::string(className);
    saved.name = std::move(name);
    saved.left = leftTwips;
    saved.top = topTwips;
    // extent is in HIMETRIC and left and top in twips, as in a saved form.
    if (extent) {
        saved.extentX = extent->first;
        saved.extentY = extent->second;
    }
    // If creation throws, nothing is added and the name stays free.
    sites_.push_back(makeSite(saved, true));
    sites_.back()->control().widget()->show();
    return *sites_.back();
}

void Form::load(const SavedForm& saved) {
    std::vector<std::unique_ptr<Site>> created;
    // Creating every control first means a missing class leaves the form untouched. The new widgets
    // stay hidden until the old controls are gone.
    for (const auto& control : saved.controls)
        created.push_back(makeSite(control, false));
    removeAll();
    name_ = saved.name;
    widget_->setObjectName(QString::fromStdString(name_));
    sites_ = std::move(created);
    // A freshly loaded form counts as unmodified.
    modified_ = false;
    for (auto& site : sites_)
        site->control().widget()->show();
}

SavedForm Form::save() {
    SavedForm saved;
    saved.name = name_;
    for (auto& site : sites_) {
        SavedControl control;
        QWidget* w = site->control().widget();
        // The saved class name is the control's progId, which load passes back to createControl.
        control.className = site->control().typeInfo().progId;
        control.name = site->name();
        // Values are rounded through the form's dpi. At 96 dpi, a 96-pixel width saves as 2540 and
        // an x of 10 pixels as 150 twips.
        control.extentX = pixelsToHimetric(w->width(), dpiX(widget_.get()));
        control.extentY = pixelsToHimetric(w->height(), dpiY(widget_.get()));
        control.left = static_cast<std::int32_t>(std::lround(pixelsToTwips(w->x(), dpiX(widget_.get()))));
        control.top = static_cast<std::int32_t>(std::lround(pixelsToTwips(w->y(), dpiY(widget_.get()))));
        site->control().writeProperties(control.bag);
        saved.controls.push_back(std::move(control));
    }
    return saved;
}

void Form::save(const std::filesystem::path& file) {
    // modified_ is cleared only after saveSavedForm returns, so a throwing save leaves the form
    // marked modified.
    saveSavedForm(save(), file);
    modified_ = false;
}

Site* Form::site(std::string_view name) {
    // Returns the first match, ignoring case.
    for (auto& s : sites_)
        if (equalNoCase(s->name(), name)) return s.get();
    return nullptr;
}

std::vector<Site*> Form::sites() {
    // The pointers stay valid only while their sites remain on the form; load, removeAll and a
    // control deleted by Qt free them.
    std::vector<Site*> out;
    for (auto& s : sites_)
        out.push_back(s.get());
    return out;
}

const TypeInfo& Form::typeInfo() const {
    return detail::containerInfo();
}

Variant Form::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    return table_.invoke(id, kind, args);
}

} // namespace quor::host
