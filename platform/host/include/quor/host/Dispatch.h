// The dispatch interface: members invoked by their fixed dispatch identifiers with variant
// arguments, names mapped to identifiers without regard to case, and type information that a host
// can list (members, identifiers, types, help strings, flags, enumerations, events).
#pragma once

#include "quor/host/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::host {

using DispId = std::int32_t;

enum class InvokeKind { PropertyGet, PropertyPut, Method };

// Member attributes a designer and an object browser look at.
enum MemberFlags : std::uint32_t {
    kNoFlags = 0,
    kBindable = 1u << 0,    // sends change notifications that data binding follows
    kRequestEdit = 1u << 1, // asks the host before it changes (the edit veto)
    kDisplayBind = 1u << 2, // shown to the user as bindable
    kDefaultBind = 1u << 3, // the one bindable property that best represents the object
    kUiDefault = 1u << 4,   // the member a designer offers first
    kHidden = 1u << 5,      // not shown by object browsers
};

struct EnumMember {
    std::string name;
    std::int32_t value;
};

struct EnumInfo {
    std::string name; // ends in "Constants"
    std::vector<EnumMember> members;
};

struct ParamInfo {
    std::string name;
    VarType type;
    std::string typeName; // "Integer"-like display name or the enumeration's name; empty for plain types
    bool optional = false; // may be left out (only after every required parameter)
};

struct PropertyInfo {
    DispId id;
    std::string name;
    VarType type;
    std::string typeName; // an enumeration name, "OLE_COLOR" for colours, else empty
    std::string help;
    std::uint32_t flags = kNoFlags;
    bool readOnly = false; // a getter only (setters that refuse at run time still count as settable)
};

struct MethodInfo {
    DispId id;
    std::string name;
    VarType result; // Empty for none
    std::vector<ParamInfo> params;
    std::string help;
    std::uint32_t flags = kNoFlags;
};

struct EventInfo {
    DispId id;
    std::string name;
    std::vector<ParamInfo> params; // all passed by reference
    std::string help;
};

// The type information of one control class (and its library).
struct TypeInfo {
    std::string libraryName; // "NEMU32"
    std::string libraryHelp;
    std::string className;      // "ZuvEzev"
    std::string progId;         // "NEMU32.ZuvEzev"
    std::string interfaceName;  // "_ZuvEzev"
    std::string eventInterface; // "__ZuvEzev"
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    std::vector<EventInfo> events;
    std::vector<EnumInfo> enums;
    std::vector<std::string> propertyPages; // in the order the frame shows them

    const PropertyInfo* property(DispId id) const;
    const MethodInfo* method(DispId id) const;
    const EventInfo* event(DispId id) const;
    // Member (property or method) name to identifier, ignoring case.
    std::optional<DispId> idOfName(std::string_view name) const;
    std::optional<DispId> eventIdOfName(std::string_view name) const;
    const EnumInfo* enumeration(std::string_view name) const;
};

bool equalNoCase(std::string_view a, std::string_view b) noexcept;

// Raised when a dispatch identifier or name names no member (438), or a member is called the wrong
// way, such as a put on a read-only property (383) or too few arguments (450).
struct DispatchErrors {
    static constexpr int kNotSupported = 438;
    static constexpr int kReadOnly = 383;
    static constexpr int kWrongArguments = 450;
};

class Dispatch {
  public:
    virtual ~Dispatch() = default;
    virtual const TypeInfo& typeInfo() const = 0;
    // Arguments of methods are passed by reference: a member may change them.
    virtual Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) = 0;

    // Conveniences over invoke.
    Variant get(DispId id) { return invoke(id, InvokeKind::PropertyGet, {}); }
    void put(DispId id, Variant value);
    Variant call(DispId id, std::span<Variant> args = {}) { return invoke(id, InvokeKind::Method, args); }
    // By name, through the type information (what a host's late binding does).
    DispId idOfName(std::string_view name) const;
    Variant get(std::string_view name) { return get(idOfName(name)); }
    void put(std::string_view name, Variant value) { put(idOfName(name), std::move(value)); }
    Variant call(std::string_view name, std::span<Variant> args = {}) { return call(idOfName(name), args); }
};

// A table of members for a class that implements Dispatch: each property's getter and setter and
// each method, by dispatch identifier. Put converts the argument to the property's declared type
// before the setter runs, so a conversion failure reaches the caller and the setter never sees it.
class DispatchTable {
  public:
    using Getter = std::function<Variant()>;
    using Setter = std::function<void(const Variant&)>;
    using Method = std::function<Variant(std::span<Variant>)>;

    explicit DispatchTable(const TypeInfo& info) : info_(info) {}
    void property(DispId id, Getter get, Setter set);
    void method(DispId id, Method call);
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) const;

  private:
    struct Entry {
        Getter get;
        Setter set;
        Method call;
    };
    const TypeInfo& info_;
    std::map<DispId, Entry> entries_;
};

// A member's text for messages: "0x6803000B".
std::string dispIdText(DispId id);

} // namespace quor::host
