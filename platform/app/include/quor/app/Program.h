// What every demonstration program of the toolkit shares: its version block (printed by --version
// and shown in its About box), the command line, the screenshot mode, centring the window, the
// file test and the text of the "System Error" box.
#pragma once

#include "quor/RuntimeError.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QApplication;
class QWidget;

namespace quor::app {

// A program's version block.
struct ProgramInfo {
    const char* productName;
    const char* fileVersion; // "4.07": major, then minor in two digits
    const char* internalName;
    const char* originalFilename;
    const char* comments; // one line for --help
};

// The numbers of a "major.minor" version text, as the platform's App object reports them
// ("4.07" is major 4, minor 7, revision 0).
struct VersionNumbers {
    int major = 0, minor = 0, revision = 0;
};
VersionNumbers versionNumbers(std::string_view fileVersion);

// The version block, one "Key: value" line each (the --version output).
std::string versionBlock(const ProgramInfo& info);

// "<file name without extension>, Version: <major>.<minor>.<revision>" as the About boxes show it.
std::string versionLine(const ProgramInfo& info);

struct CommandLine {
    std::optional<std::filesystem::path> screenshot; // --screenshot FILE.png
    std::string printer;                             // --printer NAME; empty: the default printer
};

// Parses the program's arguments. --version and --help print to standard output and give the exit
// code 0; a usage error prints to standard error and gives 2. Otherwise the options to run with.
struct ParsedCommandLine {
    std::optional<int> exitNow;
    CommandLine options;
};
ParsedCommandLine parseCommandLine(const ProgramInfo& info, int argc, char** argv);

// Shows the window and runs the application. With a screenshot file: waits for the window's first
// paint, writes a grab of the window to the file and ends with 0 (1 when the file cannot be written
// or nothing was painted within ten seconds).
int runProgram(QApplication& app, QWidget& window, const CommandLine& options);

// The folder of the running program (where the demonstration programs look for their files).
std::filesystem::path programFolder();

// Where a program writes the files a user asks it for (an installed program's own folder is not
// writable): "<documents>/Quorbar/<program>" in the user's documents folder (their home when the
// desktop names none), created when needed. Raises run-time error 75 ("Path/File access error")
// when it cannot be created.
std::filesystem::path userOutputFolder(std::string_view program);

// Moves the window to the middle of its screen, never above or left of it (halves round to even).
void centerForm(QWidget& window);

// Whether a file of that name exists: blanks around the name are ignored; an empty name and a name
// that ends in "/", "/." or "/.." (a folder) are never a file; neither is a folder or a name that
// cannot be looked at.
bool fileExists(std::string_view fileName);

// "System Error = <number> Desc = <description><extra>": the box every program shows for a
// run-time error it traps.
std::string systemErrorText(const RuntimeError& error, std::string_view extra = {});

// The text the programs show for any exception that reaches one of their handlers.
RuntimeError asRuntimeError(const std::exception& error);

// The number at the start of a text, as the platform reads a number typed into a box: blanks are
// skipped, then an optional sign, digits with at most one decimal point and an optional exponent;
// reading stops at the first character that cannot continue the number; 0 when there is none.
double leadingNumber(std::string_view text);

// Carriage return and line feed, the line break of every text the programs show or print.
inline constexpr const char* kCrLf = "\r\n";

} // namespace quor::app
