/*
 * Shared start-up services for the programs: reading the command line, building the version texts,
 * and running the main window with an optional screenshot. It also finds and creates folders,
 * centres a window, tests for files, reads leading numbers and builds error texts.
 * parseCommandLine() fills a CommandLine that runProgram() uses: a screenshot request installs a
 * ScreenshotTaker on the window before it is shown and the event loop runs. The version helpers
 * all read the dotted file version through versionNumbers().
 */
#include "quor/app/Program.h"

#include "quor/Maker.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quor::app {
namespace {

// from_chars stops at the first non-digit and leaves value at 0 when there are no digits or the
// number overflows. So "07" gives 7 and "" gives 0.
int toNumber(std::string_view digits) {
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Halves to even, as the platform rounds.
int roundHalfEven(double value) {
    // The caller's rounding mode is saved and restored around the call. In to-nearest mode, 2.5
    // rounds to 2 and 3.5 to 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return static_cast<int>(rounded);
}

// Waits for the window's first paint, then grabs it into the file and ends the application.
class ScreenshotTaker final : public QObject {
  public:
    // The filter is installed before runProgram() shows the window, so the first paint is seen.
    // The timeout is parented to this object and cannot fire after it is destroyed.
    ScreenshotTaker(QWidget& window, std::filesystem::path file) : window_(window), file_(std::move(file)) {
        window_.installEventFilter(this);
        // A window that never paints must not keep a script waiting.
        QTimer::singleShot(10000, this, [this] {
            if (!done_) finish(false);
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the first paint schedules a grab; painted_ makes later paints pass through
        // untouched.
        if (watched == &window_ && event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // After this paint has finished, so the grab shows what the paint put on the screen.
            QTimer::singleShot(0, this, [this] { finish(true); });
        }
        // Returning false lets the paint go on to the window.
        return false;
    }

  private:
    void finish(bool painted) {
        // Marks the work as finished so the ten-second timeout does nothing once a grab has run.
        done_ = true;
        if (!painted) {
            std::fprintf(stderr, "the window was not painted within ten seconds\n");
            QCoreApplication::exit(1);
            return;
        }
        // The result is written as PNG whatever extension the file name has, and a failed save
        // exits with 1.
        const QImage image = window_.grab().toImage();
        if (!image.save(QString::fromStdString(file_.string()), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", file_.c_str());
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::exit(0);
    }

    QWidget& window_;
    std::filesystem::path file_;
    bool painted_ = false;
    bool done_ = false;
};

std::string usage(const ProgramInfo& info) {
    return std::string("Usage: ") + info.internalName + " [--screenshot FILE.png] [--printer NAME]\n" +
           info.comments +
           "\n\n"
           "  --screenshot FILE.png  start, wait for the window's first paint, write a picture of the\n"
           "                         window to FILE.png and exit\n"
           "  --printer NAME         print on the CUPS printer NAME instead of the default printer\n"
           "  --version              show the version block and exit\n"
           "  --help                 show this help and exit\n";
}

} // namespace

// The part before the first dot is the major number and the rest is read as the minor number, up
// to its first non-digit. "4.07" gives 4 and 7, "12.3.9" gives 12 and 3, and "5" gives major 5
// only.
VersionNumbers versionNumbers(std::string_view fileVersion) {
    VersionNumbers numbers;
    const auto dot = fileVersion.find('.');
    numbers.major = toNumber(fileVersion.substr(0, dot));
    if (dot != std::string_view::npos) numbers.minor = toNumber(fileVersion.substr(dot + 1));
    return numbers;
}

std::string versionBlock(const ProgramInfo& info) {
    std::string block;
    const auto line = [&block](const char* key, std::string_view value) {
        block.append(key).append(": ").append(value).append("\n");
    };
    line("ProductName", info.productName);
    line("FileVersion", info.fileVersion);
    // The product version repeats the file version.
    line("ProductVersion", info.fileVersion);
    line("InternalName", info.internalName);
    line("OriginalFilename", info.originalFilename);
    line("CompanyName", maker::kName);
    line("LegalCopyright", maker::kRightsNotice);
    return block;
}

std::string versionLine(const ProgramInfo& info) {
    const VersionNumbers v = versionNumbers(info.fileVersion);
    return std::string(info.internalName) + ", Version: " + std::to_string(v.major) + "." +
           std::to_string(v.minor) + "." + std::to_string(v.revision);
}

// --version or --help ends parsing at once with exit 0, even if later arguments are bad. A
// repeated option keeps its last value. An option's value is simply the next argument, even one
// that starts with "--". Anything unknown, or an option at the end with no value, prints the usage
// and exits with 2.
ParsedCommandLine parseCommandLine(const ProgramInfo& info, int argc, char** argv) {
    ParsedCommandLine parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--version") {
            std::fputs(versionBlock(info).c_str(), stdout);
            parsed.exitNow = 0;
            return parsed;
        }
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage(info).c_str(), stdout);
            parsed.exitNow = 0;
            return parsed;
        }
        if (arg == "--screenshot" && hasValue) {
            parsed.options.screenshot = argv[++i];
        } else if (arg == "--printer" && hasValue) {
            parsed.options.printer = argv[++i];
        } else {
            std::fprintf(stderr, "%s: unknown or incomplete option '%s'\n\n%s", info.internalName, argv[i],
                         usage(info).c_str());
            parsed.exitNow = 2;
            return parsed;
        }
    }
    return parsed;
}

int runProgram(QApplication& app, QWidget& window, const CommandLine& options) {
    // The taker lives until exec() returns, so its filter and timer stay valid for the whole event
    // loop.
    std::unique_ptr<ScreenshotTaker> taker;
    if (options.screenshot) taker = std::make_unique<ScreenshotTaker>(window, *options.screenshot);
    window.show();
    return app.exec();
}

std::filesystem::path programFolder() {
    const QString dir = QCoreApplication::applicationDirPath();
    return std::filesystem::path(dir.toStdString());
}

std::filesystem::path userOutputFolder(std::string_view program) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents location, the folder goes under the home folder.
    if (documents.isEmpty()) documents = QDir::homePath();
    const std::filesystem::path folder = std::filesystem::path(documents.toStdString()) / "Quorbar" / program;
    std::error_code error;
    // create_directories succeeds on a folder that already exists, and is_directory catches a path
    // that exists as something else.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError,
                           "cannot create " + folder.string() + ": " + error.message());
    return folder;
}

void centerForm(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QSize area = screen->geometry().size();
    const QSize frame = window.frameGeometry().size();
    // On a 1920-wide screen, a 801-wide frame gives 559.5, which rounds to 560, while a 803-wide
    // frame gives 558.5, which rounds to 558. A window wider than the screen is clamped to the
    // left edge.
    const int left = std::max(0, roundHalfEven((area.width() - frame.width()) / 2.0));
    const int top = std::max(0, roundHalfEven((area.height() - frame.height()) / 2.0));
    window.move(screen->geometry().topLeft() + QPoint(left, top));
}

bool fileExists(std::string_view fileName) {
    // Only spaces are trimmed, not tabs.
    while (!fileName.empty() && fileName.front() == ' ')
        fileName.remove_prefix(1);
    while (!fileName.empty() && fileName.back() == ' ')
        fileName.remove_suffix(1);
    if (fileName.empty()) return false;
    // Names that end in a folder component are refused before the disk is asked.
    for (std::string_view folderEnd : {"/", "/.", "/.."})
        if (fileName.ends_with(folderEnd)) return false;
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(fileName), error);
    // status follows symbolic links. Any error, such as a path that runs below a file, counts as
    // no file.
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Reads spaces or tabs, an optional sign, digits with an optional fraction and an optional
// exponent, and stops at the first character that does not fit. For "-3.5x", the text "-3.5" is
// collected and given to strtod.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digitAt = [&text](std::size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.push_back(text[i++]);
    bool digits = false;
    while (digitAt(i)) {
        number.push_back(text[i++]);
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number.push_back(text[i++]);
        while (digitAt(i)) {
            number.push_back(text[i++]);
            digits = true;
        }
    }
    // A sign or a dot with no digit, as in "-" or ".", reads as 0.
    if (!digits) return 0;
    // An exponent counts only when digits follow it ("12e" is 12).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent.push_back(text[j++]);
        if (digitAt(j)) {
            while (digitAt(j))
                exponent.push_back(text[j++]);
            number += exponent;
        }
    }
    // number holds only the accepted characters, so strtod reads all of it.
    return std::strtod(number.c_str(), nullptr);
}

std::string systemErrorText(const RuntimeError& error, std::string_view extra) {
    return "System Error = " + std::to_string(error.number()) + " Desc = " + error.description() +
           std::string(extra);
}

RuntimeError asRuntimeError(const std::exception& error) {
    // A RuntimeError is returned unchanged, keeping its own number and detail.
    if (const auto* runtime = dynamic_cast<const RuntimeError*>(&error)) return *runtime;
    // Anything else that escapes a library is reported as the platform reports an internal failure.
    return RuntimeError(51, "Internal error", error.what());
}

} // namespace quor::app
