// quorbar list: the symbologies from the toolkit's one table, with the roads that draw them.
#include "Commands.h"

#include "quor/Symbology.h"

#include <iomanip>
#include <ostream>

namespace quorbar {

void helpList(std::ostream& out) {
    out << "usage: quorbar list\n\n"
           "Lists the symbologies: the toolkit's code, the name the commands take, the display name\n"
           "and the roads that make the symbol: \"font\" (quorbar translate, the bar code fonts) and\n"
           "\"drawn\" (quorbar draw and print, the drawing engine).\n";
}

// Prints a header and then one row per entry of quor::kSymbologies, in table order. Every entry is
// listed as drawn, and the ones whose fontRoad() holds are listed as font too.
int runList(Args args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "quorbar list: takes no arguments\n";
        return kExitUsage;
    }
    // setw pads each column and never cuts a value, so a name longer than its column pushes the
    // rest of its row to the right.
    out << std::left << std::setw(6) << "CODE" << std::setw(12) << "NAME" << std::setw(24) << "SYMBOLOGY"
        << "ROADS\n";
    for (const auto& s : quor::kSymbologies)
        out << std::left << std::setw(6) << s.code << std::setw(12) << s.cliName << std::setw(24)
            << s.displayName << (s.fontRoad() ? "font, drawn" : "drawn") << '\n';
    return kExitOk;
}

} // namespace quorbar
