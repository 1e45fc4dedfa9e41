/*
 * Runs outside converters on metafiles and reports each run as a ToolRun. The helper finds the
 * program on the search path, waits up to a timeout, and records whether it was found and
 * finished, whether it exited normally, its exit code and its standard error.
 */
#include "MetafileReaders.h"

#include <QProcess>
#include <QStandardPaths>

namespace quor::testsupport {
namespace {

ToolRun run(const char* program, const QStringList& args, int timeoutMs) {
    ToolRun result;
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    // A missing program returns before found is set, so callers can tell an absent tool from a
    // failed run.
    if (path.isEmpty()) return result;
    result.found = true;
    QProcess p;
    p.start(path, args);
    result.finished = p.waitForFinished(timeoutMs);
    result.normalExit = p.exitStatus() == QProcess::NormalExit;
    result.exitCode = p.exitCode();
    result.errors = p.readAllStandardError().toStdString();
    return result;
}

} // namespace

ToolRun convertWithLibreOffice(const QStringList& files, const QString& outDir, const QString& profileDir) {
    // Gives soffice the caller's own profile folder and asks for a PNG of each file in outDir.
    QStringList args{"-env:UserInstallation=file://" + profileDir,
                     "--headless",
                     "--norestore",
                     "--convert-to",
                     "png",
                     "--outdir",
                     outDir};
    args << files;
    return run("soffice", args, 480000);
}

ToolRun convertWithEmf2Svg(const QString& emf, const QString& svg) {
    return run("emf2svg-conv", {"-i", emf, "-o", svg}, 60000);
}

} // namespace quor::testsupport
