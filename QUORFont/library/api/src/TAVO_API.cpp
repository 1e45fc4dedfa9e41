/*
 * Binds the translation library's exports on demand and offers buffer-handling helpers over them.
 * One shared LazyLibrary stands for the DLL. A macro gives each export a function-local
 * LazyFunction, which resolves its name on its first call. Each public function of the same name
 * forwards its arguments to that entry unchanged. translate, errorText and faceName own the
 * buffers and turn lengths and return codes into strings. No setup call is needed: the first call
 * to any export loads the library.
 */
#include "quor/TAVO_API.h"

#include "quor/LazyLibrary.h"

#include <algorithm>
#include <vector>

namespace quor::tavo_api {
namespace {

// As a function-local static, the library object is built on first use, and every entry shares
// this one instance.
LazyLibrary& library() {
    static LazyLibrary tavo32(kLibraryFile);
    return tavo32;
}

// One lazily bound entry per exported name, resolved on its first call.
#define QUOR_TAVO_ENTRY(name, Signature)                                                                     \
    LazyFunction<Signature>& name##Entry() {                                                                 \
        static LazyFunction<Signature> entry(library(), #name);                                              \
        return entry;                                                                                        \
    }

// Each Signature must match the declaration in the header, because the forwarders below pass their
// arguments straight through.
QUOR_TAVO_ENTRY(BC_FontTranslate,
                std::int32_t(std::int32_t, const char*, std::int32_t, char*, std::int32_t, std::int32_t*))
QUOR_TAVO_ENTRY(BC_StrErr, std::int32_t(std::int32_t, char*, std::int32_t))
QUOR_TAVO_ENTRY(BC_FontGetFaceName, std::int32_t(const char*, std::int32_t, std::int32_t, std::int32_t, char*,
                                                 std::int32_t, std::int32_t*))
QUOR_TAVO_ENTRY(BC_CharCheck,
                std::int32_t(std::int32_t, std::uint32_t, std::int32_t, char*, std::int32_t, std::int32_t*))
QUOR_TAVO_ENTRY(BC_Font_ERR_INCOMPLETE_UPCA, std::int32_t())
QUOR_TAVO_ENTRY(BC_Font_ERR_INCOMPLETE_UPCE, std::int32_t())
QUOR_TAVO_ENTRY(BC_Font_ERR_INCOMPLETE_EANJAN_8, std::int32_t())
QUOR_TAVO_ENTRY(BC_Font_ERR_INCOMPLETE_EANJAN_13, std::int32_t())
QUOR_TAVO_ENTRY(BC_Font_ERR_INCOMPLETE_POSTNET, std::int32_t())
QUOR_TAVO_ENTRY(BC_FontGetVer, std::int32_t())
QUOR_TAVO_ENTRY(TAVO_VersionMajor, std::int32_t())
QUOR_TAVO_ENTRY(TAVO_VersionMinor, std::int32_t())
QUOR_TAVO_ENTRY(TAVO_VersionRevision, std::int32_t())

#undef QUOR_TAVO_ENTRY

} // namespace

// Each forwarder calls its entry accessor, so binding happens here on the first call. Any failure
// to load or resolve comes out of that call, not out of startup.
std::int32_t BC_FontTranslate(std::int32_t symbology, const char* value, std::int32_t checkFlag, char* output,
                              std::int32_t outputSize, std::int32_t* outputLength) {
    return BC_FontTranslateEntry()(symbology, value, checkFlag, output, outputSize, outputLength);
}
std::int32_t BC_StrErr(std::int32_t code, char* buffer, std::int32_t bufferSize) {
    return BC_StrErrEntry()(code, buffer, bufferSize);
}
std::int32_t BC_FontGetFaceName(const char* prefix, std::int32_t symbology, std::int32_t resolution,
                                std::int32_t caption, char* buffer, std::int32_t bufferSize,
                                std::int32_t* nameLength) {
    return BC_FontGetFaceNameEntry()(prefix, symbology, resolution, caption, buffer, bufferSize, nameLength);
}
std::int32_t BC_CharCheck(std::int32_t symbology, std::uint32_t character, std::int32_t withKeyCode,
                          char* buffer, std::int32_t bufferSize, std::int32_t* textLength) {
    return BC_CharCheckEntry()(symbology, character, withKeyCode, buffer, bufferSize, textLength);
}
// These take no arguments and return codes defined by the library. For example, the POSTNET one
// returns 32504 with the built library.
std::int32_t BC_Font_ERR_INCOMPLETE_UPCA() {
    return BC_Font_ERR_INCOMPLETE_UPCAEntry()();
}
std::int32_t BC_Font_ERR_INCOMPLETE_UPCE() {
    return BC_Font_ERR_INCOMPLETE_UPCEEntry()();
}
std::int32_t BC_Font_ERR_INCOMPLETE_EANJAN_8() {
    return BC_Font_ERR_INCOMPLETE_EANJAN_8Entry()();
}
std::int32_t BC_Font_ERR_INCOMPLETE_EANJAN_13() {
    return BC_Font_ERR_INCOMPLETE_EANJAN_13Entry()();
}
std::int32_t BC_Font_ERR_INCOMPLETE_POSTNET() {
    return BC_Font_ERR_INCOMPLETE_POSTNETEntry()();
}
std::int32_t BC_FontGetVer() {
    return BC_FontGetVerEntry()();
}
std::int32_t TAVO_VersionMajor() {
    return TAVO_VersionMajorEntry()();
}
std::int32_t TAVO_VersionMinor() {
    return TAVO_VersionMinorEntry()();
}
std::int32_t TAVO_VersionRevision() {
    return TAVO_VersionRevisionEntry()();
}

// With symbology 11, "AB" and no check, the result is code 0 and the five bytes written. A value
// too long for the buffer, such as 300 digits in 128 bytes, gives code 32510 and empty bytes.
Translation translate(std::int32_t symbology, std::string_view value, bool check, std::int32_t bufferSize) {
    const std::string text(value); // the library wants a terminated string
    // Clamping to zero keeps a negative size from becoming a huge size_t in the vector
    // constructor.
    std::vector<char> buffer(static_cast<std::size_t>(std::max(bufferSize, 0)));
    std::int32_t length = 0;
    Translation result;
    result.code =
        BC_FontTranslate(symbology, text.c_str(), check ? 1 : 0, buffer.data(), bufferSize, &length);
    // Exactly length bytes are copied, not bytes up to a terminator, so zero bytes inside the font
    // string survive.
    if (result.code == 0) result.bytes.assign(buffer.data(), static_cast<std::size_t>(length));
    return result;
}

// The return code of BC_StrErr is not checked. The result is whatever text the library wrote, or
// an empty string if it wrote none.
std::string errorText(std::int32_t code) {
    // The library may fill all 128 bytes it is offered. The extra zeroed byte then still ends the
    // string.
    char buffer[kBufferSize + 1] = {};
    BC_StrErr(code, buffer, kBufferSize);
    return std::string(buffer); // the library writes no terminator; the buffer was zeroed
}

// Passing "QUOR ", 11, 1 and true gives "QUOR 128 MC". The name is copied by the returned length
// and stays empty when the code is not 0.
FaceName faceName(std::string_view prefix, std::int32_t symbology, std::int32_t resolution, bool caption) {
    const std::string text(prefix);
    // No extra byte is needed here, since the name is taken by length rather than up to a
    // terminator.
    char buffer[kBufferSize] = {};
    std::int32_t length = 0;
    FaceName result;
    result.code = BC_FontGetFaceName(text.c_str(), symbology, resolution, caption ? 1 : 0, buffer,
                                     kBufferSize, &length);
    if (result.code == 0) result.name.assign(buffer, static_cast<std::size_t>(length));
    return result;
}

} // namespace quor::tavo_api
