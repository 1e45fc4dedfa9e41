// Face names of the bar code fonts, by symbology, resolution and caption variant.
#include "ErrorCodes.h"
#include "Exports.h"

#include "tavo32.h"

#include <array>

namespace tavo {
namespace {

// [resolution][caption] for the families with a caption variant.
using FaceRow = std::array<std::array<std::string_view, 2>, 3>;

// The row is indexed [resolution][caption]. The L, M and H names are resolutions 0, 1 and 2, and
// the C variants are caption 1.
constexpr FaceRow row(std::string_view l, std::string_view lc, std::string_view m, std::string_view mc,
                      std::string_view h, std::string_view hc) {
    return {{{l, lc}, {m, mc}, {h, hc}}};
}

// faceRow returns this row for both Code 39 forms.
constexpr FaceRow kCode39 = row("39 L", "39 LC", "39 M", "39 MC", "39 H", "39 HC");
constexpr FaceRow kI2of5 = row("I2of5 L", "I2of5 LC", "I2of5 M", "I2of5 MC", "I2of5 H", "I2of5 HC");
constexpr FaceRow kCodabar =
    row("CODABAR L", "CODABAR LC", "CODABAR M", "CODABAR MC", "CODABAR H", "CODABAR HC");
constexpr FaceRow kMsi = row("MSI L", "MSI LC", "MSI M", "MSI MC", "MSI H", "MSI HC");
constexpr FaceRow kCode93 = row("93 L", "93 LC", "93 M", "93 MC", "93 H", "93 HC");
constexpr FaceRow kCode128 = row("128 L", "128 LC", "128 M", "128 MC", "128 H", "128 HC");
// The UPC/EAN faces always draw their caption digits.
constexpr FaceRow kUpcEan = row("UPC LC", "UPC LC", "UPC MC", "UPC MC", "UPC EAN JAN", "UPC EAN JAN");

// clang-format off
const FaceRow* faceRow(std::int32_t symbology) {
    // A symbology with no row here yields nullptr, which BC_FontGetFaceName reports as an unknown
    // symbology.
    switch (symbology) {
    case TAVO_SYM_CODE39:
    case TAVO_SYM_CODE39STANDARD: return &kCode39;
    case TAVO_SYM_INTER2OF5: return &kI2of5;
    case TAVO_SYM_CODABAR: return &kCodabar;
    case TAVO_SYM_MSI: return &kMsi;
    case TAVO_SYM_CODE93: return &kCode93;
    case TAVO_SYM_CODE128: return &kCode128;
    case TAVO_SYM_UPCA:
    case TAVO_SYM_UPCE:
    case TAVO_SYM_EANJAN8:
    case TAVO_SYM_EANJAN13: return &kUpcEan;
    default: return nullptr;
    }
}
// clang-format on

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_FontGetFaceName(const char* prefix, int32_t symbology, int32_t resolution,
                                                 int32_t caption, char* buffer, int32_t bufferSize,
                                                 int32_t* nameLength) {
    using namespace tavo;
    std::string_view entry;
    // PostNet never reaches the resolution check, so any resolution or caption value is accepted
    // for it.
    if (symbology == TAVO_SYM_POSTNET) {
        entry = "POSTNET"; // one face for every resolution and caption value
    } else {
        const FaceRow* faces = faceRow(symbology);
        // An out-of-range resolution is reported with the same unknown-symbology code as an
        // unsupported symbology.
        if (faces == nullptr || resolution < 0 || resolution > 2) return err::BC_ERR_UNKNOWN_SYMBOLOGY;
        // Any nonzero caption value selects the caption variant.
        entry = (*faces)[static_cast<std::size_t>(resolution)][caption != 0 ? 1 : 0];
    }
    // A null prefix counts as empty, so the entry alone is written.
    const std::string_view head = prefix == nullptr ? std::string_view{} : std::string_view(prefix);
    const std::size_t length = head.size() + entry.size();
    // The buffer must hold at least length + 1 bytes. For example, a one-character prefix with "39
    // MC" has length 6 and needs a size of 7. A null nameLength fails with the same code.
    if (nameLength == nullptr || roomOf(buffer, bufferSize) < length + 1 || length > INT32_MAX)
        return err::BC_ERR_TOO_MANY_CHARACTERS;
    copyOut(head, buffer);
    copyOut(entry, buffer + head.size());
    *nameLength = static_cast<int32_t>(length);
    return err::BC_OK;
}
