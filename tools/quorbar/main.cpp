// quorbar: the toolkit's command line. Every subcommand reaches the libraries the way any caller
// does, by their Windows file names at run time.
#include "Commands.h"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>

namespace quorbar {
namespace {

// The table main searches by exact name. draw, print and verify exist only in builds with
// QUORBAR_HAVE_DRAW, and form only with QUORBAR_HAVE_FORM, so usage lists just this build's
// commands.
constexpr std::array kCommands {
    Command{"translate", "translate a value into its font string and name the font face", runTranslate,
            helpTranslate},
        Command{"sample", "translate a built-in sample value of every font symbology", runSample, helpSample},
        Command{"error", "print the toolkit's message for error codes", runError, helpError},
        Command{"version", "print the library's build number and the companion file's version", runVersion,
                helpVersion},
        Command{"list", "list the symbologies with their names, codes and roads", runList, helpList},
#if defined(QUORBAR_HAVE_DRAW)
        Command{"draw", "draw a bar code into a PNG, BMP, EMF, SVG or PDF file", runDraw, helpDraw},
        Command{"print", "print a bar code on a CUPS printer at its physical size", runPrint, helpPrint},
        Command{"verify", "decode a bar code in an image with zxing-cpp", runVerify, helpVerify},
#endif
#if defined(QUORBAR_HAVE_FORM)
    Command{"form", "load a saved form and write its controls' bitmaps, metafiles and PNGs", runForm, helpForm},
#endif
};

void usage(std::ostream& out) {
    out << "usage: quorbar COMMAND [OPTIONS] [ARGS]\n"
           "       quorbar COMMAND --help\n\n"
           "Commands:\n";
    // Each name is padded to a 12-column field so the summaries line up; for example, "list" gets
    // 8 spaces.
    for (const auto& c : kCommands)
        out << "  " << c.name << std::string(12 - c.name.size(), ' ') << c.summary << '\n';
    out << "\nOptions:\n  --help      this text (COMMAND --help: the command's)\n"
           "  --version   the program's version\n";
    out << "\nExit status: 0 success, 1 the library refused the input (its message is printed),\n"
           "2 a usage error, 3 a library could not be loaded, 4 a file could not be read or written\n"
           "(an existing output file is then left as it was).\n"
           "Libraries are found by the dynamic loader (LD_LIBRARY_PATH, then the run path).\n";
}

} // namespace
} // namespace quorbar

int main(int argc, char** argv) {
    using namespace quorbar;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // With no arguments at all, the usage goes to standard error as a usage error. An explicit
    // help request prints it to standard output and succeeds.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        usage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? kExitUsage : kExitOk;
    }
    if (args[0] == "--version") {
        std::cout << "quorbar (Quorbar) " QUORBAR_VERSION "\n";
        return kExitOk;
    }
    for (const auto& c : kCommands) {
        if (c.name != args[0]) continue;
        // The command receives only the arguments after its name, passed as a pointer and a count
        // into the same vector.
        const Args rest(args.data() + 1, args.size() - 1);
        // A --help or -h anywhere among the command's arguments replaces the run. For example,
        // "quorbar draw --dpi 5 --help" prints draw's help and exits 0 without checking --dpi.
        for (auto a : rest)
            if (a == "--help" || a == "-h") {
                c.help(std::cout);
                return kExitOk;
            }
        return c.run(rest, std::cout, std::cerr);
    }
    // This is reached only when no table entry's name equals the first argument exactly.
    std::cerr << "quorbar: unknown command '" << args[0] << "'\n";
    usage(std::cerr);
    return kExitUsage;
}
