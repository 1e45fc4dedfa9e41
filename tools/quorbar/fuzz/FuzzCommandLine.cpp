// The command line's parsing of every draw option, from any arguments (numbers that overflow, nan,
// infinities, odd text, options without values): quorbar draw answers with an exit status of its
// table and no undefined behaviour, drawing when the arguments are good. The output is always a path
// that cannot be created (under /dev/null), so nothing is ever written, and a draw that got that far
// must end with the file error's status.
#include "../Commands.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments separated by NUL bytes: options first, then the symbology and the value.
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    parts.push_back(current);
    if (parts.size() < 2 || parts.size() > 24) return 0;
    std::vector<std::string_view> args;
    for (std::size_t i = 0; i + 2 < parts.size(); ++i) {
        if (parts[i].starts_with("--batch")) return 0; // reads files or standard input: not fuzzed here
        args.emplace_back(parts[i]);
    }
    args.emplace_back("--");
    args.emplace_back(parts[parts.size() - 2]);
    args.emplace_back(parts.back());
    args.emplace_back("/dev/null/quorbar-fuzz.png");
    std::ostringstream out, err;
    const int status = quorbar::runDraw(args, out, err);
    if (status != quorbar::kExitFailed && status != quorbar::kExitUsage && status != quorbar::kExitFile)
        __builtin_trap();
    return 0;
}
