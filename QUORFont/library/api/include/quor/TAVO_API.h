// The translation library as its callers see it: every function the controls, the demonstration
// programs and the command line use, declared against "TAVO32.DLL" and bound on the first call.
// A missing library or entry raises quor::RuntimeError (53 or 453) from that call; the caller
// reports it through its own error path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quor::tavo_api {

inline constexpr const char* kLibraryFile = "TAVO32.DLL";
// Every caller in the toolkit hands the library 128-byte buffers.
inline constexpr std::int32_t kBufferSize = 128;

// The raw exports, with the library's own argument lists.
std::int32_t BC_FontTranslate(std::int32_t symbology, const char* value, std::int32_t checkFlag, char* output,
                              std::int32_t outputSize, std::int32_t* outputLength);
std::int32_t BC_StrErr(std::int32_t code, char* buffer, std::int32_t bufferSize);
std::int32_t BC_FontGetFaceName(const char* prefix, std::int32_t symbology, std::int32_t resolution,
                                std::int32_t caption, char* buffer, std::int32_t bufferSize,
                                std::int32_t* nameLength);
std::int32_t BC_CharCheck(std::int32_t symbology, std::uint32_t character, std::int32_t withKeyCode,
                          char* buffer, std::int32_t bufferSize, std::int32_t* textLength);
std::int32_t BC_Font_ERR_INCOMPLETE_UPCA();
std::int32_t BC_Font_ERR_INCOMPLETE_UPCE();
std::int32_t BC_Font_ERR_INCOMPLETE_EANJAN_8();
std::int32_t BC_Font_ERR_INCOMPLETE_EANJAN_13();
std::int32_t BC_Font_ERR_INCOMPLETE_POSTNET();
std::int32_t BC_FontGetVer();
std::int32_t TAVO_VersionMajor();
std::int32_t TAVO_VersionMinor();
std::int32_t TAVO_VersionRevision();

// Conveniences over the raw exports with the toolkit's 128-byte buffers (or a caller's size).
struct Translation {
    std::int32_t code = 0; // 0 on success
    std::string bytes;     // the font string on success
};
Translation translate(std::int32_t symbology, std::string_view value, bool check,
                      std::int32_t bufferSize = kBufferSize);
// The catalogue text of a code, as BC_StrErr gives it into a 128-byte buffer.
std::string errorText(std::int32_t code);
// The face name, or an empty string with the code when the library refuses.
struct FaceName {
    std::int32_t code = 0;
    std::string name;
};
FaceName faceName(std::string_view prefix, std::int32_t symbology, std::int32_t resolution, bool caption);

} // namespace quor::tavo_api
