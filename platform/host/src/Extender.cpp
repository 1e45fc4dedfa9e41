/*
 * Builds the two dispatch objects every host hands a control. The extender's Left, Top, Width,
 * Height and Visible read and move the control's widget through an ExtenderBinding. The
 * container's members are tied by bindContainer to fields of its owner. Lengths pass through
 * toScale and fromScale, which convert pixels to and from the container's scale mode at the
 * widget's logical dpi. Type information for both objects is built once, on first use, and shared.
 */
#include "Extender.h"

#include "quor/RuntimeError.h"
#include "quor/host/Control.h"
#include "quor/host/Units.h"

#include <QWidget>
#include <cmath>

namespace quor::host::detail {

namespace {

// Ids start at 1 in declaration order; extenderInfo and the table bindings use the same values.
enum ExtenderId : DispId { kName = 1, kVisible, kLeft, kTop, kWidth, kHeight, kContainer };

const TypeInfo& extenderInfo() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.libraryName = "QuorHost";
        t.className = "Extender";
        t.progId = "QuorHost.Extender";
        // The last field is true exactly for Name and Container, the two members bound without a
        // setter.
        t.properties = {
            {kName, "Name", VarType::String, "", "The control's name on its form", kNoFlags, true},
            {kVisible, "Visible", VarType::Bool, "", "Whether the control is shown", kNoFlags, false},
            {kLeft, "Left", VarType::Float, "", "Distance from the container's left edge", kNoFlags, false},
            {kTop, "Top", VarType::Float, "", "Distance from the container's top edge", kNoFlags, false},
            {kWidth, "Width", VarType::Float, "", "Width in the container's scale mode", kNoFlags, false},
            {kHeight, "Height", VarType::Float, "", "Height in the container's scale mode", kNoFlags, false},
            {kContainer, "Container", VarType::Object, "", "The form that holds the control", kNoFlags, true},
        };
        return t;
    }();
    return info;
}

[[noreturn]] void invalidValue(const std::string& detail) {
    throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, detail);
}

} // namespace

const TypeInfo& containerInfo() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.libraryName = "QuorHost";
        t.className = "Form";
        t.progId = "QuorHost.Form";
        t.properties = {
            {kScaleMode, "ScaleMode", VarType::Int16, "", "1 = twips, 3 = pixels, 5 = inches", kNoFlags,
             false},
            {kFormName, "Name", VarType::String, "", "The form's name", kNoFlags, true},
        };
        t.methods = {{kRefresh, "Refresh", VarType::Empty, {}, "Repaints the form", kNoFlags}};
        return t;
    }();
    return info;
}

void checkScaleMode(std::int16_t mode) {
    if (mode != kScaleTwips && mode != kScalePixels && mode != kScaleInches)
        invalidValue("scale mode " + std::to_string(mode) +
                     " (1 twips, 3 pixels and 5 inches are supported)");
}

// At 96 dpi, 96 pixels are 96 in pixels, 1.0 in inches and 1440 in twips. Any mode other than
// pixels and inches is treated as twips.
double toScale(std::int16_t mode, int pixels, double dpi) {
    if (mode == kScalePixels) return pixels;
    if (mode == kScaleInches) return pixels / dpi;
    return pixelsToTwips(pixels, dpi);
}

int fromScale(std::int16_t mode, double length, double dpi) {
    // NaN and infinity are refused before any rounding. At 96 dpi, 1440 twips become 96 pixels and
    // 0.5 inch becomes 48.
    if (!std::isfinite(length) || std::fabs(length) > 1e9) invalidValue("a length out of range");
    if (mode == kScalePixels) return static_cast<int>(std::lround(length));
    if (mode == kScaleInches) return static_cast<int>(std::lround(length * dpi));
    return twipsToPixels(length, dpi);
}

void bindContainer(DispatchTable& table, std::int16_t& scaleMode, std::function<std::string()> name,
                   std::function<void()> refresh) {
    // The setter keeps a pointer to the owner's field, so the owner must outlive the table.
    std::int16_t* mode = &scaleMode;
    table.property(
        kScaleMode, [mode] { return Variant(*mode); },
        [mode](const Variant& v) {
            // The Int16 conversion can raise 6 or 13, and the mode check runs before the store. A
            // refused value leaves the mode as it was.
            const auto wanted = v.toInt16();
            checkScaleMode(wanted);
            *mode = wanted;
        });
    table.property(
        kFormName, [name = std::move(name)] { return Variant(name()); }, nullptr);
    table.method(kRefresh, [refresh = std::move(refresh)](std::span<Variant>) {
        refresh();
        return Variant();
    });
}

Extender::Extender(ExtenderBinding binding) : binding_(std::move(binding)), table_(extenderInfo()) {
    // The binding's functions are called on every access, so each read or write sees the current
    // widget and scale mode. The lambdas capture this, which ties them to this object's address.
    auto widget = binding_.widget;
    table_.property(
        kName, [this] { return Variant(binding_.name()); }, nullptr);
    table_.property(
        kVisible, [widget] { return Variant(!widget()->isHidden()); },
        [widget](const Variant& v) { widget()->setVisible(v.toBool()); });
    table_.property(
        kLeft, [this, widget] { return scaled(widget()->x(), true); },
        [this, widget](const Variant& v) {
            // Only x changes and the current y is kept; Top does the reverse.
            widget()->move(binding_.fromScale(v.toDouble(), true), widget()->y());
        });
    table_.property(
        kTop, [this, widget] { return scaled(widget()->y(), false); },
        [this, widget](const Variant& v) {
            widget()->move(widget()->x(), binding_.fromScale(v.toDouble(), false));
        });
    table_.property(
        kWidth, [this, widget] { return scaled(widget()->width(), true); },
        [this, widget](const Variant& v) {
            // A negative width is refused before the resize. resizeNow delivers the resize event
            // at once, even while the widget is hidden.
            resizeNow(widget(), QSize(nonNegative(v, true), widget()->height()));
        });
    table_.property(
        kHeight, [this, widget] { return scaled(widget()->height(), false); },
        [this, widget](const Variant& v) {
            resizeNow(widget(), QSize(widget()->width(), nonNegative(v, false)));
        });
    table_.property(
        kContainer, [this] { return Variant(binding_.container()); }, nullptr);
}

const TypeInfo& Extender::typeInfo() const {
    return extenderInfo();
}

Variant Extender::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    return table_.invoke(id, kind, args);
}

Variant Extender::scaled(int pixels, bool horizontal) const {
    // The value is narrowed to float, the type declared for Left, Top, Width and Height.
    return Variant(static_cast<float>(binding_.toScale(pixels, horizontal)));
}

int Extender::nonNegative(const Variant& v, bool horizontal) const {
    // Scale conversion happens before the sign test, so -1 twip can round to 0 pixels and be
    // accepted.
    const int pixels = binding_.fromScale(v.toDouble(), horizontal);
    if (pixels < 0) invalidValue("a size cannot be negative");
    return pixels;
}

} // namespace quor::host::detail
