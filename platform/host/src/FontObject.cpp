/*
 * Exposes a FontValue as an automation font object. Each of its six properties reads or writes one
 * field of the held value. The type information is built once and shared by every instance.
 */
#include "quor/host/FontObject.h"

#include "quor/RuntimeError.h"

#include <cmath>

namespace quor::host {

const TypeInfo& FontObject::typeInfo() const {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.libraryName = "QuorHost";
        t.className = "Font";
        t.progId = "QuorHost.Font";
        t.properties = {
            {kName, "Name", VarType::String, "", "The font's family name", kNoFlags, false},
            {kSize, "Size", VarType::Double, "", "The size in points", kNoFlags, false},
            {kBold, "Bold", VarType::Bool, "", "", kNoFlags, false},
            {kItalic, "Italic", VarType::Bool, "", "", kNoFlags, false},
            {kUnderline, "Underline", VarType::Bool, "", "", kNoFlags, false},
            {kStrikethrough, "Strikethrough", VarType::Bool, "", "", kNoFlags, false},
        };
        return t;
    }();
    return info;
}

// The table's lambdas capture this, so they act on this object's own value_.
FontObject::FontObject(FontValue value) : value_(std::move(value)), table_(typeInfo()) {
    table_.property(
        kName, [this] { return Variant(value_.name); },
        [this](const Variant& v) { value_.name = v.toString(); });
    table_.property(
        kSize, [this] { return Variant(value_.size); },
        [this](const Variant& v) {
            // The dispatch table has already converted the value to Double, the declared type of
            // Size.
            const double size = v.toDouble();
            // The negated comparison also refuses NaN, and isfinite refuses infinity, so the size
            // stays positive and finite: 0 and -2 fail, 0.5 passes.
            if (!(size > 0.0) || !std::isfinite(size))
                throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, "font size");
            value_.size = size;
        });
    table_.property(
        kBold, [this] { return Variant(value_.bold); },
        [this](const Variant& v) { value_.bold = v.toBool(); });
    table_.property(
        kItalic, [this] { return Variant(value_.italic); },
        [this](const Variant& v) { value_.italic = v.toBool(); });
    table_.property(
        kUnderline, [this] { return Variant(value_.underline); },
        [this](const Variant& v) { value_.underline = v.toBool(); });
    table_.property(
        kStrikethrough, [this] { return Variant(value_.strikethrough); },
        [this](const Variant& v) { value_.strikethrough = v.toBool(); });
}

Variant FontObject::invoke(DispId id, InvokeKind kind, std::span<Variant> args) {
    return table_.invoke(id, kind, args);
}

} // namespace quor::host
