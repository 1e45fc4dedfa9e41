// Property bags: the named, typed values a control saves with its form. Names are matched without
// regard to case; entries keep the order in which they were written.
#pragma once

#include "quor/host/Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quor::host {

class PropertyBag {
  public:
    struct Entry {
        std::string name;
        Variant value;
        bool operator==(const Entry&) const = default;
    };

    // The stored value, or defaultValue when there is no entry of that name.
    Variant read(std::string_view name, const Variant& defaultValue = {}) const;
    // Stores the value under the name (replacing an entry of the same name in any letter case). With
    // a default, a value equal to it is not stored and an older entry of that name is dropped. A font
    // object is stored as its font value.
    void write(std::string_view name, const Variant& value, const std::optional<Variant>& defaultValue = {});

    // Adds an entry whose name the caller knows to be new (a reader that checked it), without the
    // search write() makes.
    void append(std::string name, Variant value) { entries_.push_back({std::move(name), std::move(value)}); }

    bool contains(std::string_view name) const { return find(name) != nullptr; }
    const std::vector<Entry>& entries() const noexcept { return entries_; }
    bool operator==(const PropertyBag&) const = default;

  private:
    const Entry* find(std::string_view name) const;
    std::vector<Entry> entries_;
};

// A value equal to a default in the sense the bag uses: the same after converting the default to
// the value's type (a string "123" equals a default "123"; an i2 36 equals an i4 36).
bool equalsDefault(const Variant& value, const Variant& defaultValue);

} // namespace quor::host
