/*
 * Keeps a control's saved properties as an ordered list of name/value entries matched
 * case-insensitively. A write that equals the given default removes the entry, so only non-default
 * values stay stored.
 */
#include "quor/host/PropertyBag.h"

#include "quor/RuntimeError.h"
#include "quor/host/Dispatch.h"
#include "quor/host/FontObject.h"

#include <algorithm>

namespace quor::host {

// Different types compare after converting the default to the value's type. For example, an Int16
// 5 against an Int32 default 5 converts the default to Int16 5 and counts as equal.
bool equalsDefault(const Variant& value, const Variant& defaultValue) {
    if (value.type() == defaultValue.type()) return value == defaultValue;
    try {
        return value == defaultValue.convertedTo(value.type());
    } catch (const RuntimeError&) {
        return false; // not convertible: certainly not equal
    }
}

const PropertyBag::Entry* PropertyBag::find(std::string_view name) const {
    for (const auto& entry : entries_)
        if (equalNoCase(entry.name, name)) return &entry;
    return nullptr;
}

Variant PropertyBag::read(std::string_view name, const Variant& defaultValue) const {
    if (const Entry* entry = find(name)) return entry->value;
    return defaultValue;
}

void PropertyBag::write(std::string_view name, const Variant& given,
                        const std::optional<Variant>& defaultValue) {
    // A bag keeps values: a font object is stored as the font it describes now.
    Variant value = given;
    if (value.type() == VarType::Object && dynamic_cast<const FontObject*>(value.toObject()) != nullptr)
        value = Variant(value.toFont());
    const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const Entry& entry) { return equalNoCase(entry.name, name); });
    // Without a default every value is stored. With one, a match also deletes an earlier entry, so
    // a read with the same default still returns an equal value.
    if (defaultValue && equalsDefault(value, *defaultValue)) {
        if (existing != entries_.end()) entries_.erase(existing);
        return;
    }
    if (existing != entries_.end()) {
        existing->value = value;
        return;
    }
    // New names go at the end, spelled as given, so entries keep the order of their first write.
    entries_.push_back({std::string(name), value});
}

} // namespace quor::host
