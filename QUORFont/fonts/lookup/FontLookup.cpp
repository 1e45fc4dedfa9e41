#include "quor/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace quor::fonts {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

} // namespace

std::optional<std::string> substitutedFamily(std::string_view family) {
    const std::string wanted(family);
    // Built from the family as a value, not parsed as a font name: names may hold '-' and ':'.
    Pattern pattern(FcPatternCreate());
    if (!pattern || !FcPatternAddString(pattern.get(), FC_FAMILY, fc(wanted))) return std::string();
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::string();
    // A font lists its family names (in several languages): any of them answers the request.
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, fc(wanted)) == 0) return std::nullopt;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &name) == FcResultMatch)
        return std::string(reinterpret_cast<const char*>(name));
    return std::string();
}

std::optional<std::string> substitutionWarning(std::string_view program, std::string_view family) {
    const auto other = substitutedFamily(family);
    if (!other) return std::nullopt;
    std::string line =
        std::string(program) + ": warning: font \"" + std::string(family) + "\" is not installed";
    line +=
        other->empty() ? "; fontconfig finds no font at all" : "; fontconfig substitutes \"" + *other + "\"";
    return line;
}

} // namespace quor::fonts
