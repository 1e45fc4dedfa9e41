// kirpdemo: a window that hosts the drawn bar code control BarCode (KIRP32.BarCode) from its saved
// form, sets every option, shows its errors, prints it and writes it to a bitmap and a metafile.
#include "KirpWindow.h"
#include "ProgramInfo.h"

#include "quor/app/Program.h"
#include "quor/host/MessageBox.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char** argv) {
    using namespace quor;
    const auto parsed = app::parseCommandLine(kirpdemo::kProgram, argc, argv);
    if (parsed.exitNow) return *parsed.exitNow;
    QApplication application(argc, argv);
    QApplication::setApplicationName("kirpdemo");
    QApplication::setApplicationDisplayName(kirpdemo::kProgram.productName);
    QApplication::setWindowIcon(QIcon::fromTheme("kirpdemo", QIcon(":/icons/kirpdemo.svg")));
    host::DialogMessageBoxes boxes;
    try {
        kirpdemo::FormWindow frmKIRPDemo(boxes, parsed.options.printer);
        return app::runProgram(application, frmKIRPDemo, parsed.options);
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
