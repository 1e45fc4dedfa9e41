// quorbar form: produces labels from a saved form. The form is loaded through the control host, as a
// program shows it at run time (every control created by class name, reading its saved properties);
// then each requested control writes a bitmap or metafile file (its WriteFile), renders into a PNG
// (its Render on a memory surface), and the form can be saved again. Every output goes through the
// toolkit's one writer (quor::AtomicFile): all targets are opened (and checked) first, the controls
// write into a private scratch folder, the bytes are copied into the open files, and the files are
// committed together at the end, so a failure anywhere writes nothing.
#include "Commands.h"

#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"
#include "quor/host/Form.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorbar {
namespace {

namespace host = quor::host;
namespace gdi = quor::gdi;
namespace fs = std::filesystem;

constexpr int kDefaultDpi = 300;

struct Output {
    std::string control;
    fs::path target;
    enum Kind { Bitmap, Metafile, Png } kind;
    fs::path scratch; // where the control writes, inside the private scratch folder
};

bool endsWithNoCase(const std::string& s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// Messages a control would show in a dialog go to standard error instead.
class PrintedMessages final : public host::MessageBoxService {
  public:
    explicit PrintedMessages(std::ostream& err) : err_(err) {}
    host::MessageResult show(const host::MessageRequest& request) override {
        err_ << "quorbar: message: " << request.text << '\n';
        return host::MessageResult::Ok;
    }

  private:
    std::ostream& err_;
};

struct Failure {
    std::string message;
};

// The control's own report of its last call: nothing when ErrNum is 0.
void checkControl(host::Control& control, const std::string& name) {
    const auto number = control.get("ErrNum").toInt32();
    if (number != 0)
        throw Failure{name + ": ErrNum " + std::to_string(number) + ": " + control.get("ErrDesc").toString()};
}

host::Control& controlNamed(host::Form& form, const std::string& name) {
    host::Site* site = form.site(name);
    if (site == nullptr) throw Failure{"the form has no control named '" + name + "'"};
    return site->control();
}

void writeFile(host::Control& control, const Output& o) {
    std::array<host::Variant, 2> args{
        host::Variant(o.scratch.string()),
        host::Variant(static_cast<std::int16_t>(o.kind == Output::Bitmap ? 0 : 1))};
    const bool written = control.call("WriteFile", args).toBool();
    checkControl(control, o.control);
    if (!written) throw Failure{o.control + ": WriteFile wrote nothing"};
}

QByteArray renderPng(host::Control& control, const Output& o, int dpi) {
    // The drawn size first, on a surface without a bitmap (nothing lands there), then the picture.
    const auto measure = gdi::MemorySurface::create(dpi, dpi);
    const auto render = [&](const std::shared_ptr<gdi::MemorySurface>& surface) {
        const std::int32_t handle = gdi::registerSurfaceAs(surface);
        std::array<host::Variant, 3> args{host::Variant(handle), host::Variant(0.0), host::Variant(0.0)};
        control.call("Render", args);
        gdi::releaseSurface(handle);
        checkControl(control, o.control);
    };
    render(measure);
    const auto dots = [dpi](double mils) { return static_cast<int>(std::lround(mils * dpi / 1000.0)); };
    const int width = dots(control.get("DrawnWidth").toDouble());
    const int height = dots(control.get("DrawnHeight").toDouble());
    if (width <= 0 || height <= 0) throw Failure{o.control + ": nothing to render"};
    const auto surface = gdi::MemorySurface::create(dpi, dpi);
    const auto bitmap = surface->createAndSelectBitmap(width, height);
    if (!bitmap)
        throw Failure{o.control + ": a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " dots is too large"};
    surface->fillRect({0, 0, width, height}, 0xFFFFFF);
    render(surface);
    QImage image = bitmap->toImage();
    const double dotsPerMetre = dpi / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(dotsPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dotsPerMetre)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Failure{o.control + ": the PNG image cannot be encoded"};
    return png;
}

// A file the control or the form wrote into the scratch folder, whole.
std::string scratchBytes(const fs::path& file) {
    return quor::readFileLimited(file, std::numeric_limits<std::size_t>::max());
}

// "NAME=PATH"
std::optional<std::pair<std::string, std::string>> splitAssignment(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == text.size()) return std::nullopt;
    return std::pair{std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

} // namespace

int runForm(Args args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file, savePath;
    std::vector<Output> outputs;
    int dpi = kDefaultDpi;
    const auto usage = [&](const std::string& what) {
        err << "quorbar form: " << what << "\n";
        helpForm(err);
        return kExitUsage;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        std::string_view name = a, value;
        bool inlineValue = false;
        if (a.starts_with("--") && a.find('=') != std::string_view::npos) { // --dpi=N, --write=NAME=PATH
            name = a.substr(0, a.find('='));
            value = a.substr(a.find('=') + 1);
            inlineValue = true;
        }
        const auto take = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return value;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (name == "--write" || name == "--render") {
            const auto v = take();
            const auto pair = v ? splitAssignment(*v) : std::nullopt;
            if (!pair) return usage(std::string(name) + " takes NAME=PATH");
            Output o{pair->first, pair->second, Output::Png, {}};
            if (name == "--render") {
                if (!endsWithNoCase(pair->second, ".png")) return usage("--render writes a .png file");
            } else if (endsWithNoCase(pair->second, ".bmp")) {
                o.kind = Output::Bitmap;
            } else if (endsWithNoCase(pair->second, ".emf")) {
                o.kind = Output::Metafile;
            } else {
                return usage("--write takes a .bmp or .emf file");
            }
            outputs.push_back(std::move(o));
        } else if (name == "--dpi") {
            const auto v = take();
            char* end = nullptr;
            const std::string text(v.value_or(""));
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || n < 10 || n > 4800) return usage("--dpi takes 10 to 4800");
            dpi = static_cast<int>(n);
        } else if (name == "--save") {
            const auto v = take();
            if (!v || v->empty()) return usage("--save takes a file");
            savePath = std::string(*v);
        } else if (a.starts_with("--")) {
            return usage("unknown option " + std::string(a));
        } else if (!file) {
            file = std::string(a);
        } else {
            return usage("one form file only");
        }
    }
    if (!file) return usage("missing FILE");

    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "quorbar";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    PrintedMessages messages(err);
    host::Form form("frmQuorbar");
    form.setMessageBoxes(&messages);
    form.setUserMode(true);
    try {
        form.load(fs::path(*file));
        // Every target is opened first: one that cannot be written (a device, a folder, a read-only
        // file, a missing folder, ...) fails before any work, with the system's reason.
        std::vector<std::unique_ptr<quor::AtomicFile>> files;
        for (const auto& o : outputs)
            files.push_back(std::make_unique<quor::AtomicFile>(o.target));
        std::unique_ptr<quor::AtomicFile> saved;
        if (savePath) saved = std::make_unique<quor::AtomicFile>(fs::path(*savePath));

        // The controls write into a folder of this process's own (mode 0700, removed at the end), so
        // nothing another user planted is followed and nothing half-written reaches a target.
        QTemporaryDir scratch;
        if (!scratch.isValid())
            throw quor::FileError(fs::path(QDir::tempPath().toStdString()), EIO,
                                  "no scratch folder: " + scratch.errorString().toStdString());
        const auto scratchFile = [&](std::size_t n, const char* ext) {
            return fs::path(scratch.filePath(QString::number(n) + QString::fromLatin1(ext)).toStdString());
        };
        for (std::size_t i = 0; i < outputs.size(); ++i) {
            Output& o = outputs[i];
            host::Control& control = controlNamed(form, o.control);
            if (o.kind == Output::Png) {
                const QByteArray png = renderPng(control, o, dpi);
                files[i]->write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
            } else {
                o.scratch = scratchFile(i, o.kind == Output::Bitmap ? ".bmp" : ".emf");
                writeFile(control, o);
                files[i]->write(scratchBytes(o.scratch));
            }
        }
        if (saved) {
            const fs::path copy = scratchFile(outputs.size(), ".qform");
            form.save(copy);
            saved->write(scratchBytes(copy));
        }
        // Published together: only when every output is complete.
        for (std::size_t i = 0; i < outputs.size(); ++i)
            files[i]->commit();
        if (saved) saved->commit();
        for (const auto& o : outputs)
            out << "wrote " << o.target.string() << '\n';
        if (savePath) out << "wrote " << *savePath << '\n';
    } catch (const Failure& f) {
        err << "quorbar: " << f.message << '\n';
        return kExitFailed;
    } catch (const quor::FileError& e) {
        err << "quorbar form: " << e.detail() << '\n';
        return kExitFile;
    } catch (const quor::RuntimeError& e) {
        err << "quorbar: " << (e.detail().empty() ? e.description() : e.detail()) << " (error " << e.number()
            << ")\n";
        return kExitFailed;
    }
    return kExitOk;
}

void helpForm(std::ostream& out) {
    out << "usage: quorbar form FILE [--write NAME=PATH]... [--render NAME=PATH.png]... [--dpi N]\n"
           "                         [--save PATH]\n\n"
           "Loads the saved form FILE with all its controls, as a program shows it at run time, then:\n"
           "  --write NAME=PATH    the control NAME writes PATH with its WriteFile: a bitmap for .bmp,\n"
           "                       an enhanced metafile for .emf\n"
           "  --render NAME=PATH   the control NAME renders into the PNG image PATH\n"
           "  --dpi N              resolution of the rendered images (default 300)\n"
           "  --save PATH          saves the form again\n\n"
           "Nothing is written unless every output succeeds. Exit status: 0 success; 1 when the file is\n"
           "not a valid form (its file:line reason is printed) or a control fails (its ErrNum and\n"
           "ErrDesc are printed); 2 a usage error; 4 a file could not be read or written (the\n"
           "system's reason is printed).\n";
}

} // namespace quorbar

// The module's entries, which the program finds by name (see DrawModule.cpp).
extern "C" __attribute__((visibility("default"))) int
quorbar_form_run(const std::string_view* args, std::size_t count, std::ostream* out, std::ostream* err) {
    return quorbar::runForm(quorbar::Args(args, count), *out, *err);
}

extern "C" __attribute__((visibility("default"))) void quorbar_form_help(std::ostream* out) {
    quorbar::helpForm(*out);
}
