// Who makes this distribution of the toolkit: the name the about texts, printouts and version
// blocks show. Neutral placeholders for the project's own builds.
#pragma once

namespace quor::maker {

inline constexpr const char* kName = "Quorbar Toolkit Project";
inline constexpr const char* kStreet = "1 Example Road";
inline constexpr const char* kTown = "Sampletown 00000";
inline constexpr const char* kPhone = "000-000-0000";
inline constexpr const char* kFax = "000-000-0001";
inline constexpr const char* kWebsite = "https://www.example.org/quorbar";
inline constexpr const char* kRightsNotice =
    "Copyright (c) the Quorbar Toolkit Project. All rights reserved.";

} // namespace quor::maker
