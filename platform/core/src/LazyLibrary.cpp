/*
 * Maps a Windows library file name to a shared object, opens it on first use, then looks up entry
 * points in it. Failures surface as RuntimeError: FileNotFound for the library and
 * DllFunctionNotFound for an entry.
 */
#include "quor/LazyLibrary.h"

#include "quor/RuntimeError.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>

namespace quor {

// Keeps only the part after the last slash or backslash, lowercases it and drops a trailing .dll,
// so C:\Bin\QBar.DLL becomes libqbar.so; a name that is only ".dll" keeps its suffix.
std::string sharedObjectName(std::string_view windowsFileName) {
    const auto slash = windowsFileName.find_last_of("/\\");
    if (slash != std::string_view::npos) windowsFileName.remove_prefix(slash + 1);
    std::string base(windowsFileName);
    std::transform(base.begin(), base.end(), base.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (base.size() > 4 && base.ends_with(".dll")) base.resize(base.size() - 4);
    return "lib" + base + ".so";
}

LazyLibrary::LazyLibrary(std::string windowsFileName) : windowsFileName_(std::move(windowsFileName)) {}

// Opens at most once, under the mutex. After a failure the handle stays null, so the next call
// tries again. Without QUOR_LIBRARY_DIR the bare name is left to the loader's own search.
void* LazyLibrary::handle() {
    std::lock_guard lock(mutex_);
    if (handle_ == nullptr) {
        const std::string soName = sharedObjectName(windowsFileName_);
        std::string path = soName;
        if (const char* dir = std::getenv("QUOR_LIBRARY_DIR"); dir != nullptr && *dir != '\0')
            path = std::string(dir) + "/" + soName;
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ == nullptr) {
            const char* why = dlerror();
            throw RuntimeError(RuntimeErrorNumber::FileNotFound,
                               windowsFileName_ + " (" + path + "): " + (why ? why : "not found"));
        }
    }
    return handle_;
}

void* LazyLibrary::resolve(const char* entryName) {
    void* library = handle();
    // Clears any earlier loader error before the lookup.
    dlerror();
    void* address = dlsym(library, entryName);
    if (address == nullptr)
        throw RuntimeError(RuntimeErrorNumber::DllFunctionNotFound,
                           std::string(entryName) + " in " + windowsFileName_);
    return address;
}

} // namespace quor
