/*
 * Turns a class name of the form Library.Class into a live control. The name is first checked,
 * either against the built-in class list or against a declaration file beside the library's
 * plugin. The plugin shared object is then found on the control search path, opened once with
 * dlopen, checked for its three entry points and its interface version, and asked to create the
 * class. Loaded plugins are cached for the life of the process behind one mutex. Every failure
 * raises the "Can't create object" run-time error, with the reason as its detail.
 */
#include "quor/host/ControlFactory.h"

#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace quor::host {
namespace {

[[noreturn]] void cannotCreate(const std::string& why) {
    throw RuntimeError(kCannotCreateObject, "Can't create object", why);
}

// The control classes of the toolkit's own libraries. Any other library must declare its classes in a
// file beside its plugin (see declarationFileName), which is read before the plugin is loaded.
struct KnownClass {
    std::string_view library;
    std::string_view name;
};
// Built-in library and class pairs. A library named here needs no declaration file and may also be
// found on the dynamic loader's own path.
constexpr KnownClass kKnownClasses[] = {{"NEMU32", "ZuvEzev"}, {"KIRP32", "BarCode"}};

// Lengths must match and bytes are compared after tolower, so "kirp32" matches "KIRP32".
bool equalNoCaseAscii(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool knownLibrary(std::string_view library) {
    return std::any_of(std::begin(kKnownClasses), std::end(kKnownClasses),
                       [&](const KnownClass& k) { return equalNoCaseAscii(k.library, library); });
}

// A library name becomes a file name: letters, digits and '_' only (no '/', no '..').
bool plainLibraryName(std::string_view library) {
    // An empty name fails, so "lib.so" is never looked up.
    return !library.empty() && std::all_of(library.begin(), library.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The classes a declaration file lists (one a line; blank lines and '#' comments skipped).
std::vector<std::string> declaredClasses(const std::filesystem::path& file) {
    std::vector<std::string> names;
    std::string text;
    try {
        // Any RuntimeError while reading gives an empty list, so the caller treats that folder as
        // declaring nothing.
        text = readFileLimited(file, 64 * 1024);
    } catch (const RuntimeError&) {
        return names;
    }
    std::string_view rest(text);
    while (!rest.empty()) {
        // find returns npos on a last line with no newline, and the min turns that into the
        // remaining length. The min below keeps remove_prefix from passing the end. For example,
        // "BarCode\r\n# note\n  Other  " yields "BarCode" (the \r is trimmed as a blank) and
        // "Other".
        const auto end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        // The '#' test runs after trimming, so an indented comment is skipped too.
        if (!line.empty() && line.front() != '#') names.emplace_back(line);
    }
    return names;
}

bool listed(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return equalNoCaseAscii(n, name); });
}

struct Plugin {
    void* handle = nullptr;
    std::string file;
    ControlClassesFunction classes = nullptr;
    CreateControlFunction create = nullptr;
};

std::filesystem::path hostLibraryFolder() {
    Dl_info info{};
    // dladdr on a function of this file names the shared object or executable this code was loaded
    // from. Its folder becomes the last search folder, and it is left out if the lookup fails.
    if (dladdr(reinterpret_cast<void*>(&pluginFileName), &info) != 0 && info.dli_fname != nullptr)
        return std::filesystem::path(info.dli_fname).parent_path();
    return {};
}

// Loaded plugins by library name (upper case), kept for the life of the process.
Plugin& plugin(std::string_view library) {
    static std::mutex mutex;
    static std::map<std::string, Plugin> loaded;
    // The lock is held through the whole load, so concurrent requests for one library open it
    // once. The returned reference stays valid because map entries are never erased.
    std::lock_guard lock(mutex);
    std::string key(library);
    // The key is upper-cased, so "kirp32" and "KIRP32" share one cache entry.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    if (auto found = loaded.find(key); found != loaded.end()) return found->second;

    const std::string file = pluginFileName(library);
    const bool known = knownLibrary(library);
    std::string tried;
    void* handle = nullptr;
    std::string where;
    for (const auto& folder : controlSearchPath()) {
        const auto candidate = folder / file;
        std::error_code error;
        // Another library's plugin is loaded only from a folder where it declares its classes.
        if (!std::filesystem::exists(candidate, error) ||
            (!known && !std::filesystem::exists(folder / declarationFileName(library), error))) {
            tried += " " + candidate.string();
            continue;
        }
        // A file that exists but fails to load ends the search with the loader's message; later
        // folders are not tried.
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) cannotCreate(candidate.string() + " cannot be loaded: " + dlerror());
        where = candidate.string();
        break;
    }
    if (handle == nullptr) {
        if (!known) cannotCreate("control library " + file + " not found (searched" + tried + ")");
        // Only a built-in library falls back to the bare file name, which lets the dynamic loader
        // search its own path.
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            cannotCreate("control library " + file + " not found (searched" + tried +
                         " and the loader's path: " + dlerror() + ")");
        where = file;
    }
    auto abi = reinterpret_cast<ControlAbiFunction>(dlsym(handle, "quor_control_abi"));
    Plugin entry;
    entry.handle = handle;
    entry.file = where;
    entry.classes = reinterpret_cast<ControlClassesFunction>(dlsym(handle, "quor_control_classes"));
    entry.create = reinterpret_cast<CreateControlFunction>(dlsym(handle, "quor_create_control"));
    if (abi == nullptr || entry.classes == nullptr || entry.create == nullptr)
        cannotCreate(where + " is not a control library (entry points missing)");
    // The version check runs before the cache entry is made. A mismatched plugin is never stored,
    // so a later request repeats the load and the error.
    if (abi() != kControlAbi)
        cannotCreate(where + " was built for control interface " + std::to_string(abi()) +
                     ", this host uses " + std::to_string(kControlAbi));
    return loaded.emplace(key, entry).first->second;
}

} // namespace

// The name needs exactly one dot with a plain name on each side. "KIRP32.BarCode" gives {"KIRP32",
// "BarCode"}, while "KIRP32", ".BarCode", "A.B.C" and "a/b.C" are refused.
ClassName splitClassName(std::string_view className) {
    const auto dot = className.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == className.size() ||
        className.find('.', dot + 1) != std::string_view::npos ||
        !plainLibraryName(className.substr(0, dot)) || !plainLibraryName(className.substr(dot + 1)))
        cannotCreate("'" + std::string(className) + "' is not a class name of the form Library.Class");
    return {std::string(className.substr(0, dot)), std::string(className.substr(dot + 1))};
}

std::string declarationFileName(std::string_view library) {
    std::string lower(library);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The name is lower-cased, so "Foo" gives "libfoo.controls", matching "libfoo.so" from
    // pluginFileName.
    return "lib" + lower + ".controls";
}

void checkClassName(std::string_view className) {
    // Checks the name without loading anything. A built-in library must list the class in
    // kKnownClasses. Any other library needs, in some search folder, both its plugin file and a
    // declaration listing the class, with case ignored.
    const ClassName parts = splitClassName(className);
    if (knownLibrary(parts.library)) {
        for (const auto& k : kKnownClasses)
            if (equalNoCaseAscii(k.library, parts.library) && equalNoCaseAscii(k.name, parts.name)) return;
        cannotCreate("the control library " + parts.library + " has no control class '" + parts.name + "'");
    }
    std::string searched;
    for (const auto& folder : controlSearchPath()) {
        const auto declaration = folder / declarationFileName(parts.library);
        // Each declaration path is added before the checks, so folders lacking the plugin still
        // appear in the error.
        searched += " " + declaration.string();
        std::error_code error;
        if (!std::filesystem::exists(folder / pluginFileName(parts.library), error)) continue;
        if (listed(declaredClasses(declaration), parts.name)) return;
    }
    cannotCreate("'" + std::string(className) +
                 "' is not a control class of this toolkit, and no control "
                 "library declares it (searched" +
                 searched + ")");
}

std::string pluginFileName(std::string_view library) {
    std::string lower(library);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return "lib" + lower + ".so";
}

std::vector<std::filesystem::path> controlSearchPath() {
    std::vector<std::filesystem::path> folders;
    // QUOR_CONTROL_PATH entries come first, in order, with empty entries skipped. "/a::/b:" gives
    // /a, /b and then the host's own folder.
    if (const char* env = std::getenv("QUOR_CONTROL_PATH"); env != nullptr) {
        std::string_view list(env);
        while (!list.empty()) {
            const auto colon = list.find(':');
            const auto item = list.substr(0, colon);
            if (!item.empty()) folders.emplace_back(item);
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    if (auto own = hostLibraryFolder(); !own.empty()) folders.push_back(own);
    return folders;
}

std::vector<std::string> controlClasses(std::string_view library) {
    if (!plainLibraryName(library)) cannotCreate("'" + std::string(library) + "' is not a library name");
    std::vector<std::string> names;
    // The plugin's list ends at a null pointer, and a null list gives no names.
    for (const char* const* name = plugin(library).classes(); name != nullptr && *name != nullptr; ++name)
        names.emplace_back(*name);
    return names;
}

std::unique_ptr<Control> createControl(std::string_view className, ControlSite& site, QWidget* parent) {
    checkClassName(className); // before any library is loaded
    const ClassName parts = splitClassName(className);
    Plugin& entry = plugin(parts.library);
    Control* control = entry.create(parts.name.c_str(), &site, parent);
    // A class the declaration lists but the plugin does not create gets the same error, naming the
    // loaded file.
    if (control == nullptr) cannotCreate(entry.file + " has no control class '" + parts.name + "'");
    return std::unique_ptr<Control>(control);
}

} // namespace quor::host
