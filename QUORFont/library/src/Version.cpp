// The library's build number and the file version of the companion file "zubo32.dll" found in
// the system directory.
#include "tavo32.h"

#include "quor/VersionResource.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace tavo {
namespace {

constexpr std::int32_t kBuildNumber = 9902110;

// The companion file by its name, or by the same name in another case, as a Windows file system
// would find it.
std::filesystem::path companionFile() {
    const std::filesystem::path dir = quor::systemDirectory();
    const std::string name = std::string("zubo") + "32" + ".dll";
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir / name, ec)) return dir / name;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string candidate = entry.path().filename().string();
        std::transform(candidate.begin(), candidate.end(), candidate.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (candidate == name) return entry.path();
    }
    return dir / name;
}

std::optional<quor::FixedFileVersion> companionVersion() noexcept {
    try {
        return quor::readFixedFileVersion(companionFile());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_FontGetVer(void) {
    return tavo::kBuildNumber;
}

extern "C" TAVO32_API int32_t TAVO_VersionMajor(void) {
    const auto v = tavo::companionVersion();
    return v ? v->major() : 0;
}

extern "C" TAVO32_API int32_t TAVO_VersionMinor(void) {
    const auto v = tavo::companionVersion();
    return v ? v->minor() : 0;
}

extern "C" TAVO32_API int32_t TAVO_VersionRevision(void) {
    const auto v = tavo::companionVersion();
    return v ? v->revision() : 0;
}
