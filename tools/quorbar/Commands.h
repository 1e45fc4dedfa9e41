// The subcommands of the quorbar command line, each in a source file of its own.
#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace quorbar {

using Args = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(Args args, std::ostream& out, std::ostream& err);
    void (*help)(std::ostream& out);
};

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the library refused the input; its message was printed
inline constexpr int kExitUsage = 2;   // the command line itself was wrong
inline constexpr int kExitRuntime = 3; // a library could not be loaded or bound
inline constexpr int kExitFile = 4;    // a file could not be read or written; the reason was printed

int runTranslate(Args args, std::ostream& out, std::ostream& err);
void helpTranslate(std::ostream& out);
int runSample(Args args, std::ostream& out, std::ostream& err);
void helpSample(std::ostream& out);
int runError(Args args, std::ostream& out, std::ostream& err);
void helpError(std::ostream& out);
int runVersion(Args args, std::ostream& out, std::ostream& err);
void helpVersion(std::ostream& out);
int runList(Args args, std::ostream& out, std::ostream& err);
void helpList(std::ostream& out);
// Built with the drawing surfaces: draw.cpp, Print.cpp, Verify.cpp.
int runDraw(Args args, std::ostream& out, std::ostream& err);
void helpDraw(std::ostream& out);
int runPrint(Args args, std::ostream& out, std::ostream& err);
void helpPrint(std::ostream& out);
int runVerify(Args args, std::ostream& out, std::ostream& err);
void helpVerify(std::ostream& out);
int runForm(Args args, std::ostream& out, std::ostream& err); // form.cpp, built with the control host
void helpForm(std::ostream& out);

} // namespace quorbar
