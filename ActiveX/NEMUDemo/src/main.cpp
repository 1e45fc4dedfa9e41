// nemudemo: a window that hosts the font bar code control ZuvEzev (NEMU32.ZuvEzev) from its saved
// form, sets its options, shows its errors and prints it.
#include "FormWindow.h"
#include "ProgramInfo.h"

#include "quor/app/Program.h"
#include "quor/host/MessageBox.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace quor;
    const auto parsed = app::parseCommandLine(nemudemo::kProgram, argc, argv);
    if (parsed.exitNow) return *parsed.exitNow;
    QApplication application(argc, argv);
    QApplication::setApplicationName("nemudemo");
    QApplication::setApplicationDisplayName(nemudemo::kProgram.productName);
    QApplication::setWindowIcon(QIcon::fromTheme("nemudemo", QIcon(":/icons/nemudemo.svg")));
    host::DialogMessageBoxes boxes;
    try {
        nemudemo::FormWindow frmNEMU(boxes, parsed.options.printer);
        return app::runProgram(application, frmNEMU, parsed.options);
    } catch (const std::exception& e) {
        // The window cannot exist without its control (the plugin or the saved form is missing).
        const RuntimeError error = app::asRuntimeError(e);
        const std::string text = app::systemErrorText(error) +
                                 (error.detail().empty() ? std::string() : app::kCrLf + error.detail());
        std::fprintf(stderr, "%s\n", text.c_str());
        if (!parsed.options.screenshot) static_cast<host::MessageBoxService&>(boxes).show(text);
        return 1;
    }
}
