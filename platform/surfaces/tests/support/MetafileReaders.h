// The independent programs that open our metafiles in tests: LibreOffice (to images) and emf2svg
// (a strict reader). Shared by every test that checks EMF output.
#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace quor::testsupport {

struct ToolRun {
    bool found = false;    // the program is installed
    bool finished = false; // it ended within its time
    bool normalExit = false;
    int exitCode = -1;
    std::string errors; // what it wrote to standard error
};

// Converts every file to PNG in `outDir`, in one LibreOffice run (it takes seconds to start) with a
// private profile under `profileDir`, away from any running instance and the user's settings.
ToolRun convertWithLibreOffice(const QStringList& files, const QString& outDir, const QString& profileDir);

// Converts one metafile to SVG with emf2svg-conv.
ToolRun convertWithEmf2Svg(const QString& emf, const QString& svg);

} // namespace quor::testsupport
