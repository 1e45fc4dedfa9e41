// The toolkit's error texts, for every code of the one numbering the library, the controls and
// the drawing engine share, generated from the error table.
#include "ErrorCodes.h"
#include "Exports.h"

#include "tavo32.h"

#include <algorithm>
#include <array>

namespace tavo {
namespace {

// An error text is stored in two halves. BC_StrErr writes the second half directly after the
// first, with no separator.
struct Message {
    std::int32_t code;
    std::string_view first;
    std::string_view second; // joined to the first with nothing between
};

// QUOR_ERROR_LIST invokes QUOR_ERROR_MESSAGE once for each error, so the array holds one Message
// per code in the table's order. Its element type and size are deduced.
constexpr std::array kCatalogue{
#define QUOR_ERROR_MESSAGE(code, name, first, second) Message{code, first, second},
    QUOR_ERROR_LIST(QUOR_ERROR_MESSAGE)
#undef QUOR_ERROR_MESSAGE
};

// This entry is returned for any code the catalogue lacks. Its own code field is never compared.
constexpr Message kUnknown{0, "Unknown error.", {}};
constexpr std::string_view kPrefix = "ERROR: ";
constexpr std::string_view kTooBig = "DLL logic error: error message too big";
static_assert(kTooBig.size() == 38);

// The search is linear, and the first entry with a matching code wins if a code appears twice.
const Message& messageOf(std::int32_t code) {
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                                 [code](const Message& m) { return m.code == code; });
    return it == kCatalogue.end() ? kUnknown : *it;
}

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_StrErr(int32_t code, char* buffer, int32_t bufferSize) {
    using namespace tavo;
    const Message& m = messageOf(code);
    // Codes in the closed range BC_ERR_INCOMPLETE_UPCA to BC_ERR_INCOMPLETE_POSTNET are written
    // without the "ERROR: " prefix. This relies on those codes being numbered contiguously.
    const bool prefixed = code < err::BC_ERR_INCOMPLETE_UPCA || code > err::BC_ERR_INCOMPLETE_POSTNET;
    const std::size_t length = (prefixed ? kPrefix.size() : 0) + m.first.size() + m.second.size();
    const std::size_t room = roomOf(buffer, bufferSize);
    // If the buffer is too small, as much of kTooBig as fits is copied and the call fails. A null
    // buffer or a non-positive size gives zero room, so nothing is copied.
    if (room < length) {
        copyOut(kTooBig.substr(0, std::min(room, kTooBig.size())), buffer);
        return err::BC_ERR_STRING_TOO_LONG_FOR_BUFFER;
    }
    if (prefixed) {
        copyOut(kPrefix, buffer);
        buffer += kPrefix.size();
    }
    copyOut(m.first, buffer);
    copyOut(m.second, buffer + m.first.size());
    return err::BC_OK;
}

// Each of these exports returns one of the incomplete-value codes that BC_StrErr writes without a
// prefix.
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCA(void) {
    return tavo::err::BC_ERR_INCOMPLETE_UPCA;
}
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCE(void) {
    return tavo::err::BC_ERR_INCOMPLETE_UPCE;
}
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_8(void) {
    return tavo::err::BC_ERR_INCOMPLETE_EANJAN_8;
}
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_13(void) {
    return tavo::err::BC_ERR_INCOMPLETE_EANJAN_13;
}
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_POSTNET(void) {
    return tavo::err::BC_ERR_INCOMPLETE_POSTNET;
}
