/*
 * Looks up members by name (ignoring case) and by id in a TypeInfo. DispatchTable maps each
 * dispatch id to a getter, setter and method, and routes an invoke to the right one. Before a
 * setter runs, its argument is converted to the property's declared type. Before a method runs,
 * the argument count is checked against its declared parameters. Unknown members raise "Object
 * doesn't support this property or method".
 */
#include "quor/host/Dispatch.h"

#include "quor/RuntimeError.h"

#include <cctype>
#include <cstdio>

namespace quor::host {

bool equalNoCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    // Compares byte by byte after std::tolower, so only single-byte letters match across case.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string dispIdText(DispId id) {
    char buffer[16];
    // Eight hex digits after 0x: id 7 gives "0x00000007", and its 10 characters fit the 16-byte
    // buffer.
    std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(id));
    return buffer;
}

const PropertyInfo* TypeInfo::property(DispId id) const {
    for (const auto& p : properties)
        if (p.id == id) return &p;
    return nullptr;
}

const MethodInfo* TypeInfo::method(DispId id) const {
    for (const auto& m : methods)
        if (m.id == id) return &m;
    return nullptr;
}

const EventInfo* TypeInfo::event(DispId id) const {
    for (const auto& e : events)
        if (e.id == id) return &e;
    return nullptr;
}

// Properties are searched before methods, so a property hides a method of the same name.
std::optional<DispId> TypeInfo::idOfName(std::string_view name) const {
    for (const auto& p : properties)
        if (equalNoCase(p.name, name)) return p.id;
    for (const auto& m : methods)
        if (equalNoCase(m.name, name)) return m.id;
    return std::nullopt;
}

std::optional<DispId> TypeInfo::eventIdOfName(std::string_view name) const {
    for (const auto& e : events)
        if (equalNoCase(e.name, name)) return e.id;
    return std::nullopt;
}

const EnumInfo* TypeInfo::enumeration(std::string_view name) const {
    for (const auto& e : enums)
        if (equalNoCase(e.name, name)) return &e;
    return nullptr;
}

void Dispatch::put(DispId id, Variant value) {
    // A put is a PropertyPut with the value as its only argument.
    Variant args[1] = {std::move(value)};
    invoke(id, InvokeKind::PropertyPut, args);
}

DispId Dispatch::idOfName(std::string_view name) const {
    if (const auto id = typeInfo().idOfName(name)) return *id;
    throw RuntimeError(DispatchErrors::kNotSupported, "Object doesn't support this property or method",
                       typeInfo().progId + "." + std::string(name));
}

void DispatchTable::property(DispId id, Getter get, Setter set) {
    // operator[] creates the entry if needed. A later property call replaces get and set but keeps
    // any method bound to the same id.
    auto& entry = entries_[id];
    entry.get = std::move(get);
    entry.set = std::move(set);
}

void DispatchTable::method(DispId id, Method call) {
    entries_[id].call = std::move(call);
}

Variant DispatchTable::invoke(DispId id, InvokeKind kind, std::span<Variant> args) const {
    const auto found = entries_.find(id);
    const auto notSupported = [&] {
        return RuntimeError(DispatchErrors::kNotSupported, "Object doesn't support this property or method",
                            info_.progId + " member " + dispIdText(id));
    };
    if (found == entries_.end()) throw notSupported();
    const Entry& entry = found->second;
    switch (kind) {
    case InvokeKind::PropertyGet:
        if (entry.get) return entry.get();
        // A method without arguments may also be read like a property.
        if (entry.call) return entry.call(args);
        throw notSupported();
    case InvokeKind::PropertyPut: {
        if (!entry.set) {
            // A getter with no setter means read-only; an id with only a method is not a property
            // at all.
            if (entry.get) throw RuntimeError(DispatchErrors::kReadOnly, "Can't set read-only property");
            throw notSupported();
        }
        if (args.size() != 1)
            throw RuntimeError(DispatchErrors::kWrongArguments,
                               "Wrong number of arguments or invalid property assignment");
        const PropertyInfo* info = info_.property(id);
        // The conversion can raise 6 or 13 before the setter sees anything. A property with no
        // type information gets the argument unchanged.
        entry.set(info ? args[0].convertedTo(info->type) : args[0]);
        return {};
    }
    case InvokeKind::Method:
        if (!entry.call) throw notSupported();
        if (const MethodInfo* info = info_.method(id); info) {
            // Optional parameters lower the minimum. With parameters (text, optional width), 1 or
            // 2 arguments pass, while 0 or 3 raise the wrong-arguments error. A method with no
            // type information accepts any count.
            std::size_t required = 0;
            for (const auto& p : info->params)
                required += p.optional ? 0 : 1;
            if (args.size() >= required && args.size() <= info->params.size()) return entry.call(args);
            throw RuntimeError(DispatchErrors::kWrongArguments,
                               "Wrong number of arguments or invalid property assignment");
        }
        return entry.call(args);
    }
    throw notSupported();
}

} // namespace quor::host
