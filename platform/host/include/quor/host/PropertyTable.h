// One declarative table of a control's properties. Each row holds everything the control world
// knows about one property: its name, dispatch identifier, type, help text, creation value,
// persistence (bag key, stored type, order, default when missing), the name its change
// notification carries, its error-trap label and its flags, with the getter, the public put and the
// raw field store. The control's type information, its dispatch registrations, its creation values
// and its property-bag reading and writing are all derived from the rows, so a property is written
// down once. Later layers (a designer's property list, Qt properties and signals) read the same rows.
#pragma once

#include "quor/host/Dispatch.h"
#include "quor/host/PropertyBag.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quor::host {

// How a property is kept in the property bag.
struct Persistence {
    std::string key{};             // bag key; empty: not saved
    int order = 0;                 // position among the saved entries (1 is read and written first)
    VarType type = VarType::Empty; // the type the value is written as
    Variant missing{};             // value read when the key is missing
    bool omitWhenDefault = false;  // written with `missing` as default: equal values are not stored
};

template <class C> struct PropertyRow {
    DispId id = 0;
    std::string name{};
    VarType type = VarType::Empty;
    std::string typeName{}; // an enumeration, "OLE_COLOR" or "StdFont"; empty for plain types
    std::string help{};
    std::uint32_t flags = kNoFlags;
    Variant initial{};                           // the value a new instance starts with
    Variant (*get)(C&) = nullptr;                // the public getter
    void (*put)(C&, const Variant&) = nullptr;   // the public put with its rules; nullptr: read-only
    void (*store)(C&, const Variant&) = nullptr; // writes the field directly (creation values)
    Persistence persistence{};
    std::string notifyName{}; // the name the change notification carries; empty: the property's name
    std::string label{};      // the error-trap label of the put; empty: the property's name
    // A value made anew for each instance (object values such as fonts): the creation value and, for
    // a saved property, the value read when the key is missing. nullptr: `initial`/`missing` as given.
    Variant (*fresh)() = nullptr;
    // A value read when the key is missing that depends on what was read before it; nullptr: none.
    Variant (*missingFor)(C&) = nullptr;

    const std::string& notification() const { return notifyName.empty() ? name : notifyName; }
    const std::string& trapLabel() const { return label.empty() ? name : label; }
    bool saved() const { return !persistence.key.empty(); }
};

template <class C> class PropertyTable {
  public:
    using Row = PropertyRow<C>;

    explicit PropertyTable(std::vector<Row> rows) : rows_(std::move(rows)) {
        for (const auto& row : rows_)
            if (row.saved()) saved_.push_back(&row);
        std::stable_sort(saved_.begin(), saved_.end(), [](const Row* a, const Row* b) {
            return a->persistence.order < b->persistence.order;
        });
    }

    // In the order of the dispatch interface's slots.
    const std::vector<Row>& rows() const noexcept { return rows_; }
    // The saved properties, in the order they are written and read.
    const std::vector<const Row*>& saved() const noexcept { return saved_; }

    const Row* find(DispId id) const {
        for (const auto& row : rows_)
            if (row.id == id) return &row;
        return nullptr;
    }
    const Row* find(std::string_view name) const {
        for (const auto& row : rows_)
            if (equalNoCase(row.name, name)) return &row;
        return nullptr;
    }
    const Row& at(DispId id) const {
        const Row* row = find(id);
        if (row == nullptr) throw std::logic_error("no property " + dispIdText(id));
        return *row;
    }

    // The properties as type information lists them.
    std::vector<PropertyInfo> propertyInfo() const {
        std::vector<PropertyInfo> out;
        for (const auto& row : rows_)
            out.push_back(
                {row.id, row.name, row.type, row.typeName, row.help, row.flags, row.put == nullptr});
        return out;
    }

    // Gives every field its creation value, without notifications.
    void initialize(C& object) const {
        for (const auto& row : rows_)
            if (row.store != nullptr) row.store(object, row.fresh ? row.fresh() : row.initial);
    }

    // Registers each property's getter and put with the control's dispatch table.
    void bind(DispatchTable& table, C& object) const {
        C* self = &object;
        for (const auto& row : rows_) {
            const Row* r = &row;
            DispatchTable::Setter set;
            if (r->put != nullptr) set = [self, r](const Variant& v) { r->put(*self, v); };
            table.property(
                r->id, [self, r] { return r->get(*self); }, std::move(set));
        }
    }

    // Writes every saved property through its getter, in order. A failure is raised after the
    // entries before it were written; the ones after it are not.
    void write(C& object, PropertyBag& bag) const {
        for (const Row* row : saved_) {
            const Variant value = row->get(object).convertedTo(row->persistence.type);
            if (row->persistence.omitWhenDefault)
                bag.write(row->persistence.key, value, missingValue(*row, object));
            else
                bag.write(row->persistence.key, value);
        }
    }

    // Reads every saved property in order and assigns it through its public put (with the put's
    // rules). A failure is raised at once: the entries after it are not read.
    // The value read is converted to the property's type first (object properties take what was
    // stored), so an entry that cannot be converted fails here, in the reader, and stops the reading.
    void read(C& object, const PropertyBag& bag) const {
        for (const Row* row : saved_) {
            Variant value = bag.read(row->persistence.key, missingValue(*row, object));
            if (row->type != VarType::Object) value = value.convertedTo(row->type);
            row->put(object, value);
        }
    }

    Variant missingValue(const Row& row, C& object) const {
        if (row.missingFor != nullptr) return row.missingFor(object);
        if (row.fresh != nullptr) return row.fresh();
        return row.persistence.missing;
    }

  private:
    std::vector<Row> rows_;
    std::vector<const Row*> saved_;
};

// Getter and raw store of a field, for rows built inside the control's class (which may reach its
// private fields): field<&C::value_>::get and field<&C::value_>::store.
template <auto Member> struct field;
template <class C, class T, T C::*Member> struct field<Member> {
    static Variant get(C& object) { return Variant(object.*Member); }
    static void store(C& object, const Variant& value) { object.*Member = as(value); }

  private:
    static T as(const Variant& value) {
        if constexpr (std::is_same_v<T, bool>)
            return value.toBool();
        else if constexpr (std::is_same_v<T, std::int16_t>)
            return value.toInt16();
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return value.toInt32();
        else if constexpr (std::is_same_v<T, float>)
            return value.toFloat();
        else if constexpr (std::is_same_v<T, double>)
            return value.toDouble();
        else if constexpr (std::is_same_v<T, std::string>)
            return value.toString();
        else
            return std::dynamic_pointer_cast<typename T::element_type>(value.toObjectReference());
    }
};

} // namespace quor::host
