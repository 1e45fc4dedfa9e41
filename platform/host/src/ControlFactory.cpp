#include "quor/host/ControlFactory.h"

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

struct Plugin {
    void* handle = nullptr;
    std::string file;
    ControlClassesFunction classes = nullptr;
    CreateControlFunction create = nullptr;
};

std::filesystem::path hostLibraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&pluginFileName), &info) != 0 && info.dli_fname != nullptr)
        return std::filesystem::path(info.dli_fname).parent_path();
    return {};
}

// Loaded plugins by library name (upper case), kept for the life of the process.
Plugin& plugin(std::string_view library) {
    static std::mutex mutex;
    static std::map<std::string, Plugin> loaded;
    std::lock_guard lock(mutex);
    std::string key(library);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
    if (auto found = loaded.find(key); found != loaded.end()) return found->second;

    const std::string file = pluginFileName(library);
    std::string tried;
    void* handle = nullptr;
    std::string where;
    for (const auto& folder : controlSearchPath()) {
        const auto candidate = folder / file;
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) {
            tried += " " + candidate.string();
            continue;
        }
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) cannotCreate(candidate.string() + " cannot be loaded: " + dlerror());
        where = candidate.string();
        break;
    }
    if (handle == nullptr) {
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
    if (abi() != kControlAbi)
        cannotCreate(where + " was built for control interface " + std::to_string(abi()) +
                     ", this host uses " + std::to_string(kControlAbi));
    return loaded.emplace(key, entry).first->second;
}

} // namespace

ClassName splitClassName(std::string_view className) {
    const auto dot = className.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == className.size() ||
        className.find('.', dot + 1) != std::string_view::npos)
        cannotCreate("'" + std::string(className) + "' is not a class name of the form Library.Class");
    return {std::string(className.substr(0, dot)), std::string(className.substr(dot + 1))};
}

std::string pluginFileName(std::string_view library) {
    std::string lower(library);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return "lib" + lower + ".so";
}

std::vector<std::filesystem::path> controlSearchPath() {
    std::vector<std::filesystem::path> folders;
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
    std::vector<std::string> names;
    for (const char* const* name = plugin(library).classes(); name != nullptr && *name != nullptr; ++name)
        names.emplace_back(*name);
    return names;
}

std::unique_ptr<Control> createControl(std::string_view className, ControlSite& site, QWidget* parent) {
    const ClassName parts = splitClassName(className);
    Plugin& entry = plugin(parts.library);
    Control* control = entry.create(parts.name.c_str(), &site, parent);
    if (control == nullptr) cannotCreate(entry.file + " has no control class '" + parts.name + "'");
    return std::unique_ptr<Control>(control);
}

} // namespace quor::host
