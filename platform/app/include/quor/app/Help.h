// The help service: what stands in for the common dialog's help command. The toolkit's help book is
// HTML, installed under share/doc/quorbar/help; a program finds its contents page beside itself or
// in the install layout above it and hands it to the desktop's viewer.
#pragma once

#include <filesystem>
#include <vector>

namespace quor::app {

// Where the contents page lies relative to a program's folder, in the order they are tried:
// <folder>/help/index.html, <folder>/../share/doc/quorbar/help/index.html,
// <folder>/../../share/doc/quorbar/help/index.html.
std::vector<std::filesystem::path> helpContentsCandidates(const std::filesystem::path& programFolder);

// The first candidate that exists as a file; the first candidate when none does.
std::filesystem::path resolveHelpContents(const std::filesystem::path& programFolder);

// Shows the help book's contents page with the desktop's viewer (QDesktopServices), with the busy
// pointer while it is being handed over. Raises run-time error 53 ("File not found") when the
// contents page is not there, 75 ("Path/File access error") when no viewer takes it.
void showHelpContents(const std::filesystem::path& programFolder);

} // namespace quor::app
