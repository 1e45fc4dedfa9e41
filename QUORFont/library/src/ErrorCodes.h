// The codes the translation library raises itself.
#pragma once

#include <cstdint>

namespace tavo::err {

inline constexpr std::int32_t kOk = 0;
inline constexpr std::int32_t kIncompleteUpcA = 32500;
inline constexpr std::int32_t kIncompleteUpcE = 32501;
inline constexpr std::int32_t kIncompleteEan8 = 32502;
inline constexpr std::int32_t kIncompleteEan13 = 32503;
inline constexpr std::int32_t kIncompletePostNet = 32504;
inline constexpr std::int32_t kIllegalCharacter = 32505;
inline constexpr std::int32_t kNotAscii = 32506;
inline constexpr std::int32_t kNotNumeric = 32507;
inline constexpr std::int32_t kUpcEZeroPlacement = 32509;
inline constexpr std::int32_t kTooManyCharacters = 32510;
inline constexpr std::int32_t kUnknownSymbology = 32511;
inline constexpr std::int32_t kMessageTooBig = 32512;
inline constexpr std::int32_t kSoftwareLogic = 32513;
inline constexpr std::int32_t kEmptyString = 32541;

} // namespace tavo::err
