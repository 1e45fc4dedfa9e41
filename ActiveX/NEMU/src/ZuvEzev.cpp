/*
 * Implements the bar code control as a widget that shows its Value through a FontStringLabel drawn
 * in a bar code font. Every property call goes through a dispatch table built from the type info.
 * A setter stores its value, tells the site and Qt's listeners, and runs InternalRefresh.
 * InternalRefresh asks the library for the translated font string and the font face, gives both to
 * the label, then sizes the control and the label together. Failures inside trapped blocks become
 * ErrDesc and ErrNum, and library errors also raise ErrorEvent at run time or show a message box
 * at design time. Mouse input becomes host events and Qt signals.
 */
#include "quor/nemu/ZuvEzev.h"

#include "FontStringLabel.h"

#include "quor/host/QtBridge.h"

#include "GeneralPage.h"

#include "quor/BC_Errors.h"
#include "quor/FontText.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"
#include "quor/about/About.h"
#include "quor/host/StockPages.h"
#include "quor/host/Units.h"

#include <QFontInfo>
#include <QMouseEvent>

#include <array>
#include <cstring>

namespace quor::nemu {

using host::Variant;

namespace {

// Label fonts take point sizes from just above zero up to this.
constexpr std::int16_t kLargestPointSize = 2160;

// Only space and tab count as blanks; newlines and other whitespace are kept.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmedBlanks(std::string text) {
    std::size_t begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    std::size_t end = text.size();
    // The end never passes begin, so an all-blank text comes back empty. For example, "  Bad value
    // \t" becomes "Bad value".
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Wide text to the single-byte text the library takes. A character without a Windows-1252 byte
// (or a NUL, which would end the string early) cannot reach the library unchanged.
std::optional<std::string> toSingleByte(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    std::string bytes;
    // The reserve uses the UTF-16 length, which is at least the number of code points toUcs4
    // yields.
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins each surrogate pair into one code point, so a character outside the BMP is one
    // lookup.
    for (const char32_t cp : text.toUcs4()) {
        const auto byte = unicodeToWin1252(cp);
        if (!byte || *byte == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

// A font string as the text that draws its glyphs in the bar code fonts.
QString fontText(const std::string& bytes) {
    return QString::fromStdString(fontStringToUtf8(bytes));
}

// Left adds 1, right 2, middle 4; left and right held together give 3.
std::int16_t buttonMask(Qt::MouseButtons buttons) {
    std::int16_t mask = 0;
    if (buttons & Qt::LeftButton) mask |= 1;
    if (buttons & Qt::RightButton) mask |= 2;
    if (buttons & Qt::MiddleButton) mask |= 4;
    return mask;
}

// Shift adds 1, Control 2, Alt 4; Control with Alt gives 6.
std::int16_t shiftMask(Qt::KeyboardModifiers modifiers) {
    std::int16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= 1;
    if (modifiers & Qt::ControlModifier) mask |= 2;
    if (modifiers & Qt::AltModifier) mask |= 4;
    return mask;
}

} // namespace

// Returns false after recording a RuntimeError through ErrorLogic. Exceptions of any other type
// pass through untrapped.
template <class Body> bool ZuvEzev::trapped(const char* routine, Body&& body) {
    try {
        body();
        return true;
    } catch (const RuntimeError& error) {
        ErrorLogic(routine, error);
        return false;
    }
}

// Only this constructor creates its own site, then runs initProperties and applies the design-time
// size at once through resizeNow.
ZuvEzev::ZuvEzev(QWidget* parent) : ZuvEzev(std::make_unique<host::WidgetSite>(), parent) {
    initProperties();
    host::resizeNow(this, QWidget::size());
}

// *own binds site_ to the WidgetSite before the unique_ptr is moved into ownSite_; the object
// itself stays where it is, so the reference stays valid.
ZuvEzev::ZuvEzev(std::unique_ptr<host::WidgetSite>&& own, QWidget* parent)
    : ZuvEzev(*own, parent, std::move(own)) {}

ZuvEzev::ZuvEzev(host::ControlSite& site, QWidget* parent) : ZuvEzev(site, parent, nullptr) {}

ZuvEzev::ZuvEzev(host::ControlSite& site, QWidget* parent, std::unique_ptr<host::WidgetSite>&& own)
    : QWidget(parent), ownSite_(std::move(own)), site_(site), table_(zuvEzevTypeInfo()),
      lblValue_(new FontStringLabel(this)) {
    // Only a site this control created is attached to it; a site passed in by reference is used as
    // it is.
    if (ownSite_) ownSite_->attach(*this);
    setObjectName("ZuvEzev");
    // In a layout the control may grow but is never cut below its bar code string (sizeHint).
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setMouseTracking(true);
    lblValue_->move(0, 0);
    // The design-time size of a new control.
    resize(host::twipsToPixels(2640, host::dpiX(this)), host::twipsToPixels(1140, host::dpiY(this)));

    // Sets the properties to their initial values, then binds the table's property ids to this
    // instance; the four methods are bound by dispid below.
    properties().initialize(*this);
    properties().bind(table_, *this);
    table_.method(dispid::GetFontFaceName, [this](std::span<Variant>) { return Variant(GetFontFaceName()); });
    table_.method(dispid::GetTranslatedString,
                  [this](std::span<Variant>) { return Variant(GetTranslatedString()); });
    table_.method(dispid::RefreshNow, [this](std::span<Variant>) {
        RefreshNow();
        return Variant();
    });
    table_.method(dispid::ShowAboutBox, [this](std::span<Variant>) {
        ShowAboutBox();
        return Variant();
    });

    // A new instance starts without an error.
    trapped("UserControl_Initialize", [this] {
        // The description is cleared without notification, while ErrNum goes through Set_ErrNum
        // and so is reported.
        errDesc_.clear();
        Set_ErrNum(0);
    });
}

ZuvEzev::~ZuvEzev() = default;

Variant ZuvEzev::invoke(host::DispId id, host::InvokeKind kind, std::span<Variant> args) {
    return table_.invoke(id, kind, args);
}

// ---- Qt's properties and signals ----

QVariant ZuvEzev::qtGet(host::DispId id) const {
    // The const_cast is needed because qtPropertyGet takes a non-const control.
    return host::qtPropertyGet(const_cast<ZuvEzev&>(*this), id);
}

void ZuvEzev::qtSet(host::DispId id, const QVariant& value) {
    host::qtPropertySet(*this, id, value);
}

void ZuvEzev::notifyChanged(const char* property) {
    // The site hears the change first, then Qt's change signal for the same property is emitted.
    site_.propertyChanged(property);
    host::emitQtSignal(*this, host::qtChangeSignal(property));
}

void ZuvEzev::raise(host::DispId id, std::span<Variant> args) {
    // Qt's listeners hear the values the control raised, whatever the host's handler did to them.
    const std::vector<Variant> raised(args.begin(), args.end());
    site_.raiseEvent(id, args);
    static constexpr std::pair<host::DispId, const char*> kSignals[] = {
        {dispid::Change, "changed"},          {dispid::Click, "clicked"},
        {dispid::DblClick, "doubleClicked"},  {dispid::MouseDown, "mousePressed"},
        {dispid::MouseMove, "mouseMoved"},    {dispid::MouseUp, "mouseReleased"},
        {dispid::ErrorEvent, "errorOccurred"}};
    // Ids without an entry here, if raised, reach only the site.
    for (const auto& [event, name] : kSignals)
        if (event == id) host::emitQtSignal(*this, name, raised);
}

QSize ZuvEzev::sizeHint() const {
    // Never smaller than 16 by 16, even when the label is empty.
    return lblValue_->sizeHint().expandedTo({16, 16});
}

// ---- error state ----

void ZuvEzev::ErrorLogic(const char* routine, const RuntimeError& error) {
    // A failure while recording a failure (the host's change notification failing again) is not
    // trapped a second time: that would never end.
    if (inErrorLogic_) return;
    // The flag is cleared on every exit from this function, including an exception thrown by the
    // setters below.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(inErrorLogic_);
    Set_ErrDesc(error.description() + " [Details: " + routine + "]");
    // Clamped to fit ErrNum's 16 bits; for example, error number 70000 is stored as 32767.
    Set_ErrNum(static_cast<std::int16_t>(std::clamp(error.number(), -32768, 32767)));
}

void ZuvEzev::Set_ErrDesc(const std::string& text) {
    // A failure inside this trap comes back to ErrorLogic, which returns at once because its flag
    // is still set.
    trapped("Set_ErrDesc", [&] {
        errDesc_ = text;
        notifyChanged("ErrDesc");
    });
}

void ZuvEzev::Set_ErrNum(std::int16_t number) {
    trapped("Set_ErrNum", [&] {
        errNum_ = number;
        notifyChanged("ErrNum");
    });
}

void ZuvEzev::putErrDesc(const std::string&) {
    // The value passed in is ignored; in user mode the call does nothing at all.
    trapped("ErrDesc", [this] {
        if (!site_.userMode()) site_.messageBoxes().show("Error, the 'ErrDesc' property is read-only");
    });
}

void ZuvEzev::putErrNum(std::int16_t) {
    trapped("ErrNum", [this] {
        if (!site_.userMode()) site_.messageBoxes().show("Error, the 'ErrNum' property is read-only");
    });
}

// ---- setters ----

void ZuvEzev::storeAndRefresh(const char* routine, const char* property, auto&& store) {
    // All three steps share one trap. If notifyChanged throws, the stored value stays and the
    // refresh is skipped.
    trapped(routine, [&] {
        store();
        notifyChanged(property);
        InternalRefresh();
    });
}

void ZuvEzev::putValue(const std::string& value) {
    trapped("Value", [&] {
        // Only Value asks the site for permission; the setters below store without asking.
        if (!site_.canPropertyChange("Value"))
            return; // the host's veto: nothing changes, nothing is reported
        value_ = value;
        notifyChanged("Value");
        InternalRefresh();
    });
}

void ZuvEzev::putSymbology(std::int32_t v) {
    storeAndRefresh("Symbology", "Symbology", [&] { symbology_ = v; });
}
void ZuvEzev::putResolution(std::int32_t v) {
    storeAndRefresh("Resolution", "Resolution", [&] { resolution_ = v; });
}
void ZuvEzev::putSize(std::int16_t v) {
    storeAndRefresh("Size", "Size", [&] { size_ = v; });
}
void ZuvEzev::putCaption(std::int32_t v) {
    storeAndRefresh("Caption", "Caption", [&] { caption_ = v; });
}
void ZuvEzev::setCheckDigit(bool v) {
    storeAndRefresh("CheckDigit", "CheckDigit", [&] { checkDigit_ = v; });
}
void ZuvEzev::setAutoSize(bool v) {
    storeAndRefresh("AutoSize", "AutoSize", [&] { autoSize_ = v; });
}
void ZuvEzev::setForeColor(std::int32_t v) {
    storeAndRefresh("ForeColor", "ForeColor", [&] { foreColor_ = v; });
}
void ZuvEzev::setBackColor(std::int32_t v) {
    storeAndRefresh("BackColor", "BackColor", [&] { backColor_ = v; });
}

// ---- the refresh pipeline ----

void ZuvEzev::libraryErrorReport(std::int32_t code) {
    // Codes outside 16 bits throw Overflow, which the caller's trap records instead of a library
    // message.
    if (code < -32768 || code > 32767) throw RuntimeError(RuntimeErrorNumber::Overflow);
    std::array<char, tavo_api::kBufferSize + 1> buffer{}; // one spare NUL: the text ends inside
    // The library may fill kBufferSize bytes; the extra zeroed byte keeps the text terminated.
    tavo_api::BC_StrErr(code, buffer.data(), tavo_api::kBufferSize);
    const std::string text = trimmedBlanks(std::string(buffer.data()));
    Set_ErrDesc(text);
    Set_ErrNum(static_cast<std::int16_t>(code));
    // At run time the error goes to the host as ErrorEvent; at design time it is shown in a
    // message box.
    if (site_.userMode()) {
        std::array<Variant, 2> args{Variant(code), Variant(win1252ToUtf8(text))};
        raise(dispid::ErrorEvent, args); // what the handler does to the arguments is ignored
    } else {
        site_.messageBoxes().show("Error = " + std::to_string(code) + "  " + win1252ToUtf8(text));
    }
}

std::string ZuvEzev::translatedBytes() {
    std::string result;
    trapped("GetTranslatedString", [&] {
        const auto bytes = toSingleByte(value_);
        // A character with no Windows-1252 byte is reported as an illegal character before the
        // library is called.
        if (!bytes) {
            libraryErrorReport(bc_errors::BC_ERR_ILLEGAL_CHARACTER);
            return;
        }
        std::array<char, tavo_api::kBufferSize> buffer{};
        std::int32_t length = 0;
        // The check digit flag is passed as -1 when ticked and 0 when not.
        const std::int32_t code = tavo_api::BC_FontTranslate(symbology_, bytes->c_str(), checkDigit_ ? -1 : 0,
                                                             buffer.data(), tavo_api::kBufferSize, &length);
        if (code != 0) {
            libraryErrorReport(code);
            return;
        }
        // Success clears the error state, so callers can test errNum_ afterwards; on any failure
        // the result stays empty.
        Set_ErrDesc("");
        Set_ErrNum(0);
        // Keeps the reported length inside the buffer: a negative length becomes 0 and one beyond
        // the buffer becomes kBufferSize.
        length = std::clamp<std::int32_t>(length, 0, tavo_api::kBufferSize);
        result.assign(buffer.data(), static_cast<std::size_t>(length));
    });
    return result;
}

std::string ZuvEzev::GetTranslatedString() {
    return fontStringToUtf8(translatedBytes());
}

std::string ZuvEzev::GetFontFaceName() {
    std::string result;
    trapped("GetFontFaceName", [&] {
        std::array<char, tavo_api::kBufferSize> buffer{};
        std::int32_t length = 0;
        const std::int32_t code = tavo_api::BC_FontGetFaceName(kFacePrefix, symbology_, resolution_, caption_,
                                                               buffer.data(), tavo_api::kBufferSize, &length);
        if (code != 0) {
            libraryErrorReport(code);
            return;
        }
        Set_ErrDesc("");
        Set_ErrNum(0);
        length = std::clamp<std::int32_t>(length, 0, tavo_api::kBufferSize);
        result = win1252ToUtf8(std::string(buffer.data(), static_cast<std::size_t>(length)));
    });
    return result;
}

void ZuvEzev::InternalRefresh() {
    // refreshing_ stops a nested refresh. SizeThings resizes the control, the resize event calls
    // InternalRefresh, and that call returns here at once.
    if (!allowRefresh_ || refreshing_) return;
    refreshing_ = true;
    trapped("InternalRefresh", [this] {
        const std::string bytes = translatedBytes();
        // errNum_ is nonzero only when translatedBytes just failed, since success clears it.
        if (errNum_ != 0) return;
        lblValue_->setCaption(fontText(bytes));
        const std::string face = GetFontFaceName();
        if (errNum_ != 0) return;
        // Sizes run from 1 to 2160. For example, 0 or 3000 throws InvalidPropertyValue, which the
        // trap records, and the label keeps its previous font.
        if (size_ <= 0 || size_ > kLargestPointSize)
            throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue,
                               "font size " + std::to_string(size_));
        QFont font(QString::fromStdString(face));
        font.setPointSizeF(static_cast<double>(size_));
        font.setBold(false);
        font.setItalic(false);
        font.setStrikeOut(false);
        font.setUnderline(false);
        // Each byte of the font string is one glyph of this very font: no kerning, no fallback fonts.
        // (Not PreferNoShaping: Qt's unshaped path finds no glyphs for private-use characters.)
        font.setKerning(false);
        font.setStyleStrategy(QFont::NoFontMerging);
        lblValue_->setLabelFont(font);
        // A face that is not installed is substituted by Qt, as a label's font is; the substitute has
        // no glyphs at U+F000 + byte, so it shows the bytes as their Windows-1252 characters instead
        // of nothing (and the control keeps a size).
        if (QFontInfo(font).family() != font.family())
            lblValue_->setCaption(QString::fromStdString(win1252ToUtf8(bytes)));
        // The colors are applied after the font and text, so SizeThings measures the finished
        // label.
        lblValue_->setForeColor(host::colorFromValue(foreColor_));
        lblValue_->setBackColor(host::colorFromValue(backColor_));
        SizeThings();
        repaint();
    });
    // Reset after the trap so that a recorded error does not block every later refresh.
    refreshing_ = false;
}

void ZuvEzev::SizeThings() {
    trapped("SizeThings", [this] {
        // With AutoSize on, the label sizes itself, and the control takes first its height and
        // then its width.
        if (autoSize_) {
            lblValue_->setAutoSize(true);
            host::resizeNow(this, QSize(width(), lblValue_->height()));
            host::resizeNow(this, QSize(lblValue_->width(), height()));
        } else {
            // With AutoSize off, the label is stretched or shrunk to fill the control exactly.
            if (lblValue_->width() != width()) lblValue_->resize(width(), lblValue_->height());
            if (lblValue_->height() != height()) lblValue_->resize(lblValue_->width(), height());
        }
        // A layout gives the control at least the label's new size.
        updateGeometry();
    });
}

void ZuvEzev::RefreshNow() {
    trapped("RefreshNow", [this] {
        // Switches refreshing back on, so a caller that set AllowRefresh to false, as the General
        // page's apply does, gets one redraw here.
        allowRefresh_ = true;
        InternalRefresh();
        repaint();
    });
}

void ZuvEzev::ShowAboutBox() {
    about::ShowAboutDialog(about::kNemu32);
}

// ---- the life of the control ----

void ZuvEzev::initProperties() {
    // Runs only from the constructor that creates its own site.
    trapped("UserControl_InitProperties", [this] {
        Set_ErrDesc("");
        Set_ErrNum(0);
    });
}

void ZuvEzev::readProperties(const host::PropertyBag& bag) {
    const bool completed = trapped("UserControl_ReadProperties", [&] {
        // Holds refreshes off while each property is read, so the label is rebuilt once with every
        // value in place.
        allowRefresh_ = false;
        properties().read(*this, bag);
        allowRefresh_ = true;
        InternalRefresh();
    });
    // If reading failed, refreshing is switched back on, so later setters still redraw.
    if (!completed) allowRefresh_ = true;
}

void ZuvEzev::writeProperties(host::PropertyBag& bag) {
    trapped("WriteProperties", [&] { properties().write(*this, bag); });
}

host::PropertyPage* ZuvEzev::createPropertyPage(std::string_view name, QWidget* parent) {
    // The name match ignores case. The caller receives a new widget parented to parent, or nullptr
    // for any other name.
    if (host::equalNoCase(name, "General")) return new GeneralPage(parent);
    if (host::equalNoCase(name, about::kNemu32.pageName)) return new about::AboutPage(about::kNemu32, parent);
    return nullptr;
}

// ---- window events ----

void ZuvEzev::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each resize refreshes, so that with AutoSize off the label follows the control's new size.
    trapped("UserControl_Resize", [this] { InternalRefresh(); });
}

void ZuvEzev::paintEvent(QPaintEvent*) {
    // Nothing: the label paints itself.
}

// Press and release pass the one button that changed, while move passes every button held. The
// position is converted from pixels to twips, each axis with its own dpi.
void ZuvEzev::raiseMouse(host::DispId id, const char* routine, QMouseEvent* event, Qt::MouseButtons buttons) {
    trapped(routine, [&] {
        const QPointF at = event->position();
        std::array<Variant, 4> args{
            Variant(buttonMask(buttons)), Variant(shiftMask(event->modifiers())),
            Variant(static_cast<float>(host::pixelsToTwips(at.x(), host::dpiX(this)))),
            Variant(static_cast<float>(host::pixelsToTwips(at.y(), host::dpiY(this))))};
        raise(id, args);
    });
}

void ZuvEzev::mousePressEvent(QMouseEvent* event) {
    // A new press starts a fresh click, so a stale double-click mark cannot swallow it.
    afterDoubleClick_ = false;
    raiseMouse(dispid::MouseDown, "UserControl_MouseDown", event, event->button());
}

void ZuvEzev::mouseMoveEvent(QMouseEvent* event) {
    raiseMouse(dispid::MouseMove, "UserControl_MouseMove", event, event->buttons());
}

void ZuvEzev::mouseReleaseEvent(QMouseEvent* event) {
    // A double click arrives as press, release, double click, release. The first release raises
    // MouseUp and Click; the second raises only MouseUp.
    raiseMouse(dispid::MouseUp, "UserControl_MouseUp", event, event->button());
    // The release that ends a double click is not a click of its own.
    if (afterDoubleClick_) {
        afterDoubleClick_ = false;
        return;
    }
    // A release outside the control, after dragging out, raises no Click.
    if (rect().contains(event->position().toPoint()))
        trapped("UserControl_Click", [this] { raise(dispid::Click, {}); });
}

void ZuvEzev::mouseDoubleClickEvent(QMouseEvent*) {
    // Marks the coming release so that it does not raise a second Click.
    afterDoubleClick_ = true;
    trapped("UserControl_DblClick", [this] { raise(dispid::DblClick, {}); });
}

} // namespace quor::nemu
