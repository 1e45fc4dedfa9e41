/*
 * Finds the help book's contents page and hands it to the desktop's viewer. resolveHelpContents
 * tries the candidates in order and normalises the first one that exists, falling back to the
 * first candidate. showHelpContents checks that path again and turns a missing page into
 * FileNotFound and a refused URL into PathFileAccessError.
 */
#include "quor/app/Help.h"

#include "quor/RuntimeError.h"
#include "quor/app/Program.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QUrl>

namespace quor::app {

std::vector<std::filesystem::path> helpContentsCandidates(const std::filesystem::path& programFolder) {
    const std::filesystem::path book =
        std::filesystem::path("share") / "doc" / "quorbar" / "help" / "index.html";
    return {programFolder / "help" / "index.html", programFolder / ".." / book,
            programFolder / ".." / ".." / book};
}

std::filesystem::path resolveHelpContents(const std::filesystem::path& programFolder) {
    const auto candidates = helpContentsCandidates(programFolder);
    for (const auto& candidate : candidates)
        if (fileExists(candidate.string())) return candidate.lexically_normal();
    return candidates.front().lexically_normal();
}

void showHelpContents(const std::filesystem::path& programFolder) {
    // The busy pointer while the page is handed over; restored on every way out.
    struct BusyPointer {
        BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    } busy;
    const std::filesystem::path contents = resolveHelpContents(programFolder);
    // This check is needed because the fallback from resolveHelpContents may name a page that does
    // not exist.
    if (!fileExists(contents.string()))
        throw RuntimeError(RuntimeErrorNumber::FileNotFound, "no help book at " + contents.string());
    const QUrl url =
        QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(contents).string()));
    if (!QDesktopServices::openUrl(url))
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError,
                           "no viewer opened " + url.toString().toStdString());
}

} // namespace quor::app
