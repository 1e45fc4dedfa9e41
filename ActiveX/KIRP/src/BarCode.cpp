/*
 * The control widget that draws a barcode symbol through the drawing engine and exposes its
 * properties, methods and events to an embedding host. The constructors bind the property table
 * and register the dispatch methods, and each put stores its value, notifies the host and Qt
 * listeners, then repaints through InternalRefresh. paintEvent fills the background and calls
 * DrawTheBarCode. That converts the texts to single-byte strings, fills the engine's parameter
 * block, dispatches by symbology and records the status in ErrNum and ErrDesc. With AutoSize on,
 * it resizes the control through the container's extender and schedules a repaint on the 10 ms
 * timer. Entry points run their bodies under trapped, so a RuntimeError becomes ErrDesc and ErrNum
 * instead of escaping to the host.
 */
#include "quor/kirp/BarCode.h"

#include "quor/host/QtBridge.h"

#include "Pages.h"

#include "quor/BC_Errors.h"
#include "quor/PeloDraw_API.h"
#include "quor/Surface.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"
#include "quor/about/About.h"
#include "quor/host/StockPages.h"
#include "quor/host/Units.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <climits>

namespace quor::kirp {

using host::Variant;

namespace {

// The rectangle that shows the control's extent while the form is being designed.
class DesignBorder final : public QWidget {
  public:
    explicit DesignBorder(QWidget* parent) : QWidget(parent) {
        setObjectName("shpBack");
        // Mouse events pass through the border to the BarCode widget underneath, so clicks at
        // design time still reach the control.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        // The rectangle is shrunk by one pixel so the 1-pixel pen's right and bottom edges fall
        // inside the widget rather than just past it.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Bits 1, 2 and 4 for left, right and middle; left plus middle held gives 5.
std::int16_t buttonMask(Qt::MouseButtons buttons) {
    std::int16_t mask = 0;
    if (buttons & Qt::LeftButton) mask |= 1;
    if (buttons & Qt::RightButton) mask |= 2;
    if (buttons & Qt::MiddleButton) mask |= 4;
    return mask;
}

// Bits 1, 2 and 4 for Shift, Control and Alt; Ctrl+Alt gives 6.
std::int16_t shiftMask(Qt::KeyboardModifiers modifiers) {
    std::int16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}

// The container's key code of a key: letters and digits as their upper-case characters, the
// function, cursor and editing keys by their virtual-key numbers; 0 for a key without one.
std::int16_t keyCode(int key) {
    // Qt's codes for 0-9 and A-Z equal their upper-case ASCII characters, so they pass through
    // unchanged.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return static_cast<std::int16_t>(key);
    // The F-keys are consecutive in both numberings, so the offset carries over: F3 is Key_F1 + 2,
    // giving 114.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    struct Pair {
        int qt;
        std::int16_t code;
    };
    static constexpr Pair kKeys[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},    {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},  {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},   {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},   {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
    };
    // A linear search of the table; any key not listed falls through to 0.
    for (const auto& k : kKeys)
        if (k.qt == key) return k.code;
    return 0;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed, from both ends; an all-blank string yields an empty one
// because begin meets end.
std::string trimmedBlanks(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Text to the single-byte text the engine takes; nothing for a character without a Windows-1252
// byte (or a NUL, which would end the string early).
std::optional<std::string> toSingleByte(const std::string& utf8) {
    std::string bytes;
    // Decoding to code points first lets a multi-byte UTF-8 character map as one unit.
    for (const char32_t cp : QString::fromStdString(utf8).toUcs4()) {
        const auto byte = unicodeToWin1252(cp);
        if (!byte || *byte == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::int32_t roundEven32(double value) {
    return static_cast<std::int32_t>(host::roundToInteger(value, INT32_MIN, INT32_MAX));
}

// The eleven ratios a put accepts, compared as 32-bit floats.
bool isValidRatio(float ratio) {
    // Both sides are floats, so a Variant holding the double 2.1 converts to the same float as
    // 2.1f and matches, while 2.15 matches none.
    static constexpr float kRatios[] = {2.0f, 2.1f, 2.2f, 2.3f, 2.4f, 2.5f, 2.6f, 2.7f, 2.8f, 2.9f, 3.0f};
    return std::find(std::begin(kRatios), std::end(kRatios), ratio) != std::end(kRatios);
}

} // namespace

// Only RuntimeError is caught and routed to ErrorLogic under the routine's name; any other
// exception propagates. The result tells whether the body ran to its end.
bool BarCode::trapped(const std::string& routine, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const RuntimeError& error) {
        ErrorLogic(routine, error);
        return false;
    }
}

// Only this constructor, which owns its site, runs initProperties and forces an initial resize;
// the constructors taking a host's site leave both to that host.
BarCode::BarCode(QWidget* parent) : BarCode(std::make_unique<host::WidgetSite>(), parent) {
    initProperties();
    host::resizeNow(this, size());
}

// The site reference is taken from *own before the pointer is moved into ownSite_; the object does
// not move, so site_ stays valid.
BarCode::BarCode(std::unique_ptr<host::WidgetSite>&& own, QWidget* parent)
    : BarCode(*own, parent, std::move(own)) {}

BarCode::BarCode(host::ControlSite& site, QWidget* parent) : BarCode(site, parent, nullptr) {}

BarCode::BarCode(host::ControlSite& site, QWidget* parent, std::unique_ptr<host::WidgetSite>&& own)
    : QWidget(parent), ownSite_(std::move(own)), site_(site), table_(barCodeTypeInfo()),
      Timer1_(new QTimer(this)), shpBack_(new DesignBorder(this)) {
    // Only an owned site is attached to this widget; a site supplied by the host is used as it is.
    if (ownSite_) ownSite_->attach(*this);
    setObjectName("BarCode");
    // In a layout the control may grow but is never cut below the symbol it draws (sizeHint).
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    Timer1_->setObjectName("Timer1");
    Timer1_->setInterval(10);
    // The handler stops the timer first, so each start yields exactly one RefreshNow.
    connect(Timer1_, &QTimer::timeout, this, [this] {
        trapped("Timer1_Timer", [this] {
            Timer1_->stop();
            RefreshNow();
        });
    });
    shpBack_->hide();
    surface_ = gdi::WindowSurface::create(this);
    // hdc_ is the handle DrawTheBarCode passes to the engine when painting; the destructor
    // releases it.
    hdc_ = gdi::registerSurfaceAs(surface_);
    // The design-time size of a new control.
    resize(host::twipsToPixels(2880, host::dpiX(this)), host::twipsToPixels(1440, host::dpiY(this)));

    properties().bind(table_, *this);
    // The first argument is required; left and top default to 0 when absent or empty.
    table_.method(dispid::Render, [this](std::span<Variant> a) {
        const auto at = [&](std::size_t i) {
            return i < a.size() && !a[i].isEmpty() ? a[i].toDouble() : 0.0;
        };
        Render(a[0].toInt32(), at(1), at(2));
        return Variant();
    });
    // Registers a no-argument bool method as a dispatch method that returns its result as a
    // Variant.
    const auto flag = [this](host::DispId id, bool (BarCode::*method)()) {
        table_.method(id, [this, method](std::span<Variant>) { return Variant((this->*method)()); });
    };
    flag(dispid::Is_A_UPC, &BarCode::Is_A_UPC);
    flag(dispid::DoesBarSizeApply, &BarCode::DoesBarSizeApply);
    flag(dispid::DoesRatioApply, &BarCode::DoesRatioApply);
    flag(dispid::DoesChkDigitApply, &BarCode::DoesChkDigitApply);
    // Registers a void method; the dispatch call returns an empty Variant.
    const auto action = [this](host::DispId id, void (BarCode::*method)()) {
        table_.method(id, [this, method](std::span<Variant>) {
            (this->*method)();
            return Variant();
        });
    };
    action(dispid::RefreshNow, &BarCode::RefreshNow);
    action(dispid::RefreshOn, &BarCode::RefreshOn);
    action(dispid::RefreshOff, &BarCode::RefreshOff);
    action(dispid::ShowAboutBox, &BarCode::ShowAboutBox);
    table_.method(dispid::GetSymName, [this](std::span<Variant>) { return Variant(GetSymName()); });
    table_.method(dispid::WriteFile, [this](std::span<Variant> a) {
        return Variant(WriteFile(a[0].toString(), a[1].toInt16()));
    });

    // Initialize: every field takes its creation value; ErrNum through Set_ErrNum; refreshing on and
    // the container not yet probed, last.
    trapped("UserControl_Initialize", [this] {
        properties().initialize(*this);
        Set_ErrNum(0);
        refreshEnabled_ = true;
        autoSizeSupported_ = false;
    });
}

BarCode::~BarCode() {
    // Releases the handle registered in the constructor.
    gdi::releaseSurface(hdc_);
}

Variant BarCode::invoke(host::DispId id, host::InvokeKind kind, std::span<Variant> args) {
    // Properties and methods alike are dispatched through the one table bound in the constructor.
    return table_.invoke(id, kind, args);
}

// ---- error state ----

void BarCode::ErrorLogic(const std::string& routine, const RuntimeError& error) {
    // A failure while recording a failure (the host's change notification failing again) is not
    // trapped a second time: that would never end.
    if (inErrorLogic_) return;
    // Set_ErrDesc and Set_ErrNum run under trapped themselves, so a failure inside them re-enters
    // here and returns at once.
    inErrorLogic_ = true;
    Set_ErrDesc(error.description() + " [Details: " + routine + "]");
    // The engine's number is clamped to 16 bits: 70000 is stored as 32767.
    Set_ErrNum(static_cast<std::int16_t>(std::clamp(error.number(), -32768, 32767)));
    inErrorLogic_ = false;
}

void BarCode::Set_ErrDesc(const std::string& text) {
    trapped("Set_ErrDesc", [&] {
        // The text is stored before the host is notified, so a failing notification still leaves
        // the new value in place.
        errDesc_ = text;
        notifyChanged("ErrDesc");
    });
}

void BarCode::Set_ErrNum(std::int16_t number) {
    trapped("Set_ErrNum", [&] {
        errNum_ = number;
        notifyChanged("ErrNum");
    });
}

void BarCode::putReadOnly(const char* property) {
    trapped(property, [&] {
        // At design time the host shows a message; at run time the put is silently ignored.
        // Nothing is stored in either case.
        if (!site_.userMode())
            site_.messageBoxes().show(std::string("Error, the '") + property + "' property is read-only");
    });
}

// ---- Qt's properties and signals ----

QVariant BarCode::qtGet(host::DispId id) const {
    // The host's getter takes a non-const control, hence the cast.
    return host::qtPropertyGet(const_cast<BarCode&>(*this), id);
}

void BarCode::qtSet(host::DispId id, const QVariant& value) {
    host::qtPropertySet(*this, id, value);
}

void BarCode::notifyChanged(const std::string& notification, const std::string& property) {
    // The host hears the notification name, while Qt listeners get the change signal looked up by
    // the property name.
    site_.propertyChanged(notification);
    host::emitQtSignal(*this, host::qtChangeSignal(property));
}

void BarCode::raise(host::DispId id, std::span<Variant> args) {
    // Qt's listeners hear the values the control raised, whatever the host's handler did to them.
    const std::vector<Variant> raised(args.begin(), args.end());
    site_.raiseEvent(id, args);
    static constexpr std::pair<host::DispId, const char*> kSignals[] = {
        {dispid::Click, "clicked"},           {dispid::DblClick, "doubleClicked"},
        {dispid::MouseDown, "mousePressed"},  {dispid::MouseMove, "mouseMoved"},
        {dispid::MouseUp, "mouseReleased"},   {dispid::KeyDown, "keyPressed"},
        {dispid::KeyPress, "characterTyped"}, {dispid::KeyUp, "keyReleased"},
        {dispid::ErrorEvent, "errorOccurred"}};
    // Only the listed events have Qt signals; any other event reaches the host alone.
    for (const auto& [event, name] : kSignals)
        if (event == id) host::emitQtSignal(*this, name, raised);
}

QSize BarCode::sizeHint() const {
    // Before any successful draw the hint is the current size, at least 16 by 16. After one, the
    // drawn size in thousandths of an inch is converted at the screen DPI: 2000 at 96 dpi gives
    // 192 pixels, never below 1.
    if (drawnWidth_ <= 0.0f || drawnHeight_ <= 0.0f) return QWidget::size().expandedTo({16, 16});
    const auto pixels = [](float mils, double dpi) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(mils) / 1000.0 * dpi)));
    };
    return {pixels(drawnWidth_, host::dpiX(this)), pixels(drawnHeight_, host::dpiY(this))};
}

// ---- puts ----

void BarCode::storeAndRefresh(host::DispId id, const std::function<void()>& store) {
    // The property table row supplies both the trap label and the notification name. If store
    // throws, neither the notification nor the refresh happens.
    const auto& row = properties().at(id);
    trapped(row.trapLabel(), [&] {
        store();
        notifyChanged(row.notification(), row.name);
        InternalRefresh();
    });
}

void BarCode::putValue(const Variant& v) {
    trapped("Value", [&] {
        if (!site_.canPropertyChange("Value")) return; // the host's veto: nothing changes
        value_ = v.toString();
        notifyChanged("Value");
        InternalRefresh();
    });
}

void BarCode::putRatio(const Variant& v) {
    trapped("Ratio", [&] {
        const float ratio = v.toFloat();
        // An invalid ratio keeps the previous one, silently at run time; the change is still
        // announced and the control still repaints.
        if (isValidRatio(ratio))
            ratio_ = ratio;
        else if (!site_.userMode())
            site_.messageBoxes().show(
                "Error, valid range for 'Ratio' is 2.0 to 3.0, specified in 0.1 increments");
        notifyChanged("Ratio");
        InternalRefresh();
    });
}

void BarCode::putAutoSize(const Variant& v) {
    trapped("AutoSize", [&] {
        // AutoSize stays false until CheckContainer has found a container that can size the
        // control.
        autoSize_ = autoSizeSupported_ ? v.toBool() : false;
        notifyChanged("AutoSize");
        RefreshNow();
        RefreshNow();
    });
}

Variant BarCode::getAutoSize() {
    // The getter also clears the stored flag, so a value read from a property bag cannot stay on
    // without a capable container.
    if (!autoSizeSupported_) autoSize_ = false;
    return Variant(autoSize_);
}

void BarCode::putCaptionFont(const Variant& v) {
    storeAndRefresh(dispid::CaptionFont, [&] {
        // A font value (as a property bag holds it) becomes a font object of its own.
        if (v.type() == host::VarType::Font) {
            captionFont_ = host::FontObject::create(v.toFont());
            return;
        }
        auto font = std::dynamic_pointer_cast<host::FontObject>(v.toObjectReference());
        if (!font) throw RuntimeError(RuntimeErrorNumber::TypeMismatch, "CaptionFont takes a font object");
        captionFont_ = std::move(font); // the same object: later changes to it show at the next repaint
    });
}

// ---- methods ----

bool BarCode::Is_A_UPC() {
    // Each query returns false when its body traps.
    bool result = false;
    trapped("Is_A_UPC", [&] { result = isUpcEanFamily(symbology_); });
    return result;
}

bool BarCode::DoesBarSizeApply() {
    bool result = false;
    trapped("DoesBarSizeApply",
            [&] { result = symbology_ != static_cast<std::int32_t>(Symbology::PostNet); });
    return result;
}

namespace {
// The ratio and the optional check digit belong to the two-width symbologies (and to any code the
// table does not know).
bool twoWidthRule(std::int32_t s) {
    // The listed codes give false; every other value, including codes the table does not know,
    // gives true.
    return !(s == 5 || s == 6 || s == 7 || s == 8 || s == 9 || s == 10 || s == 11 || s == 13 || s == 14 ||
             s == 15);
}
} // namespace

bool BarCode::DoesRatioApply() {
    bool result = false;
    trapped("DoesRatioApply", [&] { result = twoWidthRule(symbology_); });
    return result;
}

bool BarCode::DoesChkDigitApply() {
    bool result = false;
    // The same rule as DoesRatioApply.
    trapped("DoesChkDigitApply", [&] { result = twoWidthRule(symbology_); });
    return result;
}

std::string BarCode::GetSymName() {
    std::string result;
    trapped("GetSymName", [&] { result = symbologyName(symbology_); });
    return result;
}

void BarCode::RefreshNow() {
    // RefreshNow repaints regardless of refreshEnabled_, while InternalRefresh, used by the puts,
    // honours it; both repaint synchronously.
    trapped("RefreshNow", [this] { repaint(); });
}

void BarCode::InternalRefresh() {
    trapped("InternalRefresh", [this] {
        if (refreshEnabled_) repaint();
    });
}

void BarCode::ShowAboutBox() {
    about::ShowAboutDialog(about::kKirp32);
}

// ---- the container probe ----

void BarCode::CheckContainer() {
    if (containerChecked_) return;
    // The flag is set before the probe, so a failed probe is never retried for this control.
    containerChecked_ = true;
    try {
        host::Dispatch& extender = site_.extender();
        host::Dispatch* container = extender.get("Container").toObject();
        if (container == nullptr) return;
        (void)container->get("ScaleMode");
        (void)extender.get("Width");
        (void)extender.get("Height");
        container->call("Refresh");
        // Reached only after the Container, ScaleMode, Width and Height reads and the Refresh call
        // all succeeded.
        autoSizeSupported_ = true;
    } catch (const std::exception&) {
        // A container without these members cannot size the control: AutoSize stays off.
    }
}

// ---- the life of the control ----

void BarCode::initProperties() {
    trapped("UserControl_InitProperties", [this] {
        Set_ErrDesc("");
        Set_ErrNum(0);
    });
}

void BarCode::readProperties(const host::PropertyBag& bag) {
    trapped("UserControl_ReadProperties", [&] {
        // The probe normally runs at the first drawing, which the first property read asks for; a
        // host that loads its controls before showing them has drawn nothing yet.
        CheckContainer();
        properties().read(*this, bag);
    });
}

void BarCode::writeProperties(host::PropertyBag& bag) {
    trapped("WriteProperties", [&] { properties().write(*this, bag); });
}

host::PropertyPage* BarCode::createPropertyPage(std::string_view name, QWidget* parent) {
    // Page names are matched case-insensitively; an unknown name yields nullptr.
    if (host::equalNoCase(name, "QBC_General")) return new GeneralPage(parent);
    if (host::equalNoCase(name, "QBC_Caption")) return new CaptionPage(parent);
    if (host::equalNoCase(name, about::kKirp32.pageName)) return new about::AboutPage(about::kKirp32, parent);
    return nullptr;
}

void BarCode::ambientChanged(std::string_view name) {
    // The design border depends on UserMode, so it is placed again whenever that ambient changes.
    if (host::equalNoCase(name, "UserMode")) placeBorder();
}

void BarCode::placeBorder() {
    trapped("UserControl_Resize", [this] {
        // In design mode the border covers the whole control; in user mode it is hidden.
        if (!site_.userMode()) {
            shpBack_->setGeometry(0, 0, width(), height());
            shpBack_->show();
        } else {
            shpBack_->hide();
        }
    });
}

void BarCode::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBorder();
}

void BarCode::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A loaded control takes its saved size without a resize event.
    placeBorder();
}

void BarCode::paintEvent(QPaintEvent*) {
    trapped("UserControl_Paint", [this] {
        const QColor back = host::colorFromValue(backgroundColor_);
        // The palette is kept in step with BackColor; setPalette runs only on a change.
        if (palette().color(backgroundRole()) != back) {
            QPalette p = palette();
            p.setColor(backgroundRole(), back);
            setPalette(p);
        }
        {
            QPainter painter(this);
            painter.fillRect(rect(), back);
        }
        // The engine's surface is cleared after the background fill and before drawing, at the
        // origin with bScreen true.
        if (surface_) surface_->clear();
        DrawTheBarCode(hdc_, true, 0, 0);
    });
}

// ---- events forwarded to the host ----

double BarCode::toContainerUnits(double pixels, bool horizontal) {
    // ScaleMode is read on every call. Mode 3 returns pixels unchanged, mode 5 gives inches and
    // any other mode twips. For 48 pixels at 96 dpi, mode 5 gives 0.5 and the default 720.
    const double dpi = horizontal ? host::dpiX(this) : host::dpiY(this);
    std::int16_t mode = 1;
    try {
        if (host::Dispatch* container = site_.extender().get("Container").toObject())
            mode = container->get("ScaleMode").toInt16();
    } catch (const RuntimeError&) {
        // A container without a scale mode measures in twips.
    }
    if (mode == 3) return pixels;
    if (mode == 5) return pixels / dpi;
    return host::pixelsToTwips(pixels, dpi);
}

// The buttons come in separately: press and release pass the single button that changed, move
// passes all buttons held.
void BarCode::raiseMouse(host::DispId id, const char* routine, QMouseEvent* event, Qt::MouseButtons buttons) {
    trapped(routine, [&] {
        const QPointF at = event->position();
        std::array<Variant, 4> args{Variant(buttonMask(buttons)), Variant(shiftMask(event->modifiers())),
                                    Variant(static_cast<float>(toContainerUnits(at.x(), true))),
                                    Variant(static_cast<float>(toContainerUnits(at.y(), false)))};
        raise(id, args);
    });
}

void BarCode::mousePressEvent(QMouseEvent* event) {
    // A fresh press clears any pending double-click state.
    afterDoubleClick_ = false;
    raiseMouse(dispid::MouseDown, "UserControl_MouseDown", event, event->button());
}

void BarCode::mouseMoveEvent(QMouseEvent* event) {
    raiseMouse(dispid::MouseMove, "UserControl_MouseMove", event, event->buttons());
}

void BarCode::mouseReleaseEvent(QMouseEvent* event) {
    raiseMouse(dispid::MouseUp, "UserControl_MouseUp", event, event->button());
    // The release that ends a double click is not a click of its own.
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    // A click is raised only when the release lands inside the control.
    if (rect().contains(event->position().toPoint()))
        trapped("UserControl_Click", [this] { raise(dispid::Click, {}); });
}

void BarCode::mouseDoubleClickEvent(QMouseEvent*) {
    afterDoubleClick_ = true;
    trapped("UserControl_DblClick", [this] { raise(dispid::DblClick, {}); });
}

void BarCode::keyPressEvent(QKeyEvent* event) {
    trapped("UserControl_KeyDown", [&] {
        std::array<Variant, 2> args{Variant(keyCode(event->key())), Variant(shiftMask(event->modifiers()))};
        raise(dispid::KeyDown, args);
    });
    // KeyDown is always raised, but KeyPress only for a key whose text is one UTF-16 unit with a
    // non-zero Windows-1252 byte; 'é' raises it, a key with no text does not.
    const QString text = event->text();
    if (text.size() == 1) {
        const auto byte = unicodeToWin1252(text.at(0).unicode());
        if (byte && *byte != 0)
            trapped("UserControl_KeyPress", [&] {
                std::array<Variant, 1> args{Variant(static_cast<std::int16_t>(*byte))};
                raise(dispid::KeyPress, args);
            });
    }
}

void BarCode::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are skipped, so holding a key gives repeated KeyDown events but a
    // single KeyUp.
    if (event->isAutoRepeat()) return;
    trapped("UserControl_KeyUp", [&] {
        std::array<Variant, 2> args{Variant(keyCode(event->key())), Variant(shiftMask(event->modifiers()))};
        raise(dispid::KeyUp, args);
    });
}

// ---- drawing ----

void BarCode::engineError(std::int16_t status) {
    // The engine's message is fetched for the status code, trimmed of blanks and converted to
    // UTF-8. It is stored in ErrDesc and ErrNum, then raised as ErrorEvent at run time or shown in
    // a message box at design time.
    std::array<char, tavo_api::kBufferSize + 1> buffer{}; // one spare NUL: the text ends inside
    tavo_api::BC_StrErr(status, buffer.data(), tavo_api::kBufferSize);
    const std::string text = win1252ToUtf8(trimmedBlanks(std::string(buffer.data())));
    Set_ErrDesc(text);
    Set_ErrNum(status);
    if (site_.userMode()) {
        std::array<Variant, 2> args{Variant(status), Variant(text)};
        raise(dispid::ErrorEvent, args);
    } else {
        site_.messageBoxes().show("Error = " + std::to_string(status) + "  " + text);
    }
}

void BarCode::DrawTheBarCode(std::int32_t hdc, bool bScreen, double left, double top) {
    trapped("DrawTheBarCode", [&] {
        CheckContainer();
        // resized_ is cleared on every draw; only a successful AutoSize fit sets it again.
        resized_ = false;
        // An empty Value draws nothing and leaves ErrNum and ErrDesc as they were.
        if (value_.empty()) return;

        const bool upc = isUpcEanFamily(symbology_);
        const host::FontValue font = captionFont_ ? captionFont_->value() : host::FontValue{};
        // The texts the engine reads, as single-byte strings that live through the call.
        const auto value = toSingleByte(value_);
        const auto caption = toSingleByte(captionSameAsBC_ ? value_ : captionValue_);
        const auto face = toSingleByte(font.name);
        const auto postal = toSingleByte(maxiCodePostalCode_);
        const auto country = toSingleByte(maxiCodeCountryCode_);
        const auto service = toSingleByte(maxiCodeClassOfService_);

        BC_DrawParams p{};
        // The check digit is passed to the engine as a -1/0 flag.
        p.checkDigit = checkDigit_ ? -1 : 0;
        p.value = value ? value->c_str() : "";
        p.symbology = symbology_;
        p.units = PELO32_UNITS_MILS;
        p.left = static_cast<float>(left);
        p.top = static_cast<float>(top);
        p.drawnWidth = 0;
        p.drawnHeight = 0;
        // The ratio goes to the engine in tenths: 2.5 becomes 25.
        p.ratio = roundEven32(static_cast<double>(ratio_) * 10.0);
        if (upc) {
            p.barWidth = upcPercentNominal_;
            // Scaled by 1000 to the mils the engine is told to use: a height of 0.5 becomes 500.
            p.barHeight = upcBarHeight_ * 1000.0f;
            // UPC auto height is on unless the override is set.
            p.upcAutoHeight = upcOverrideHeight_ ? 0.0f : 1.0f;
        } else {
            p.barWidth = static_cast<float>(barWidth_);
            p.barHeight = barHeight_ * 1000.0f;
            p.upcAutoHeight = 0.0f;
        }
        p.rotation = rotation_;
        p.magnification = PELO32_MAGNIFICATION_ACTUAL;
        p.barColor = barColor_;
        p.backgroundColor = backgroundColor_;
        p.caption = caption ? caption->c_str() : "";
        p.fontFace = face ? face->c_str() : "";
        p.fontSize = roundEven32(font.size);
        p.fontStyle = (font.bold ? PELO32_STYLE_BOLD : 0) | (font.italic ? PELO32_STYLE_ITALIC : 0) |
                      (font.underline ? PELO32_STYLE_UNDERLINE : 0) |
                      (font.strikethrough ? PELO32_STYLE_STRIKEOUT : 0);
        p.alignment = alignment_;
        p.captionColor = captionColor_;

        // Only screen drawing sizes the control; Render passes false and never touches the
        // container.
        const bool sizing = autoSize_ && bScreen;
        host::Dispatch* container = nullptr;
        Variant scaleMode;
        if (sizing) {
            container = site_.extender().get("Container").toObject();
            // Without a container, error 91 is thrown and trapped into ErrNum and ErrDesc.
            if (container == nullptr)
                throw RuntimeError(91, "Object variable or With block variable not set");
            // The container's scale mode is saved so it can be restored after the switch to
            // inches.
            scaleMode = container->get("ScaleMode");
        }

        std::int32_t result = bc_errors::BC_ERR_ILLEGAL_CHARACTER; // a text the engine cannot take
        // If any text failed to convert, the engine is not called and the illegal-character status
        // is reported instead.
        if (value && caption && face && postal && country && service) {
            switch (static_cast<Symbology>(symbology_)) {
            case Symbology::PDF417: {
                BC_PDF417Params pdf{pdf417Cols_,
                                    pdf417Rows_,
                                    pdf417ErrLvl_,
                                    static_cast<std::int16_t>(pdf417Truncate_ ? -1 : 0),
                                    0,
                                    0};
                result = pelodraw_api::BC_DrawPDF417(hdc, &p, &pdf);
                break;
            }
            case Symbology::MaxiCode: {
                BC_MaxiCodeParams maxi{maxiCodeMode_, postal->c_str(), country->c_str(), service->c_str(), 0};
                result = pelodraw_api::BC_DrawMaxiCode(hdc, &p, &maxi);
                break;
            }
            case Symbology::DataMatrix: {
                BC_DataMatrixParams dm{0};
                result = pelodraw_api::BC_DrawDataMatrix(hdc, &p, &dm);
                break;
            }
            default:
                result = pelodraw_api::BC_DrawBarCode(hdc, &p);
            }
        }
        // The engine's status is clamped to 16 bits before it is reported.
        const auto status = static_cast<std::int16_t>(host::roundToInteger(result, -32768, 32767));

        if (status != 0) {
            engineError(status);
        } else {
            Set_ErrDesc("");
            Set_ErrNum(0);
            // Compared before storing, so a layout is told to recompute only when the symbol's
            // size actually changed.
            const bool resized = drawnWidth_ != p.drawnWidth || drawnHeight_ != p.drawnHeight;
            drawnWidth_ = p.drawnWidth;
            drawnHeight_ = p.drawnHeight;
            // A layout gives the control at least the new symbol's size.
            if (resized && bScreen) updateGeometry();
            if (sizing) {
                host::Dispatch& extender = site_.extender();
                container->put("ScaleMode", Variant(std::int16_t{5}) /* inches */);
                const auto fit = [&](const char* side, float drawn) {
                    const double inches = static_cast<double>(drawn) / 1000.0;
                    const double off = extender.get(side).toDouble() - inches;
                    // The tolerance is 0.01 inch: a drawn 2000 (2.0 inches) against a Width of
                    // 2.005 leaves it as is, while 2.05 is set to 2.0 and marks resized_.
                    if (!(off >= static_cast<double>(-0.01f) && off <= static_cast<double>(0.01f))) {
                        extender.put(side, Variant(static_cast<float>(inches)));
                        resized_ = true;
                    }
                };
                fit("Width", drawnWidth_);
                fit("Height", drawnHeight_);
            }
        }
        // The saved scale mode is put back after both success and an engine error.
        if (sizing) container->put("ScaleMode", scaleMode);
        // resized_ is only set while sizing, so container is non-null here; the timer repaints 10
        // ms later, at the new size.
        if (resized_) {
            container->call("Refresh");
            Timer1_->setInterval(10);
            Timer1_->start();
        }
    });
}

void BarCode::Render(std::int32_t hdc, double left, double top) {
    // Draws to a caller's handle at the given offset, without auto sizing.
    trapped("Render", [&] { DrawTheBarCode(hdc, false, left, top); });
}

bool BarCode::WriteFile(const std::string& fileName, std::int16_t type) {
    bool written = false;
    trapped("WriteFile", [&] {
        // Type 0 writes a bitmap, any other type an enhanced metafile; success is read from ErrNum
        // after the write.
        if (type == 0)
            WriteBitmapFile(fileName);
        else
            WriteEnhMetafile(fileName);
        written = errNum_ == 0;
    });
    return written;
}

} // namespace quor::kirp
