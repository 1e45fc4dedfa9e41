// tavodemo: a window that translates a value with the bar code font translation library (bound by
// name, TAVO32.DLL) and shows and prints it in the bar code font the library names.
#include "MainWindow.h"
#include "ProgramInfo.h"

#include "quor/host/MessageBox.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    using namespace quor;
    const auto parsed = app::parseCommandLine(tavodemo::kProgram, argc, argv);
    if (parsed.exitNow) return *parsed.exitNow;
    QApplication application(argc, argv);
    QApplication::setApplicationName("tavodemo");
    QApplication::setApplicationDisplayName(tavodemo::kProgram.productName);
    QApplication::setWindowIcon(QIcon::fromTheme("tavodemo", QIcon(":/icons/tavodemo.svg")));
    host::DialogMessageBoxes boxes;
    tavodemo::MainWindow frmMain(boxes, parsed.options.printer);
    return app::runProgram(application, frmMain, parsed.options);
}
