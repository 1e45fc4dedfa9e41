// quorbar verify: reads an image with zxing-cpp, an independent reader, and says what it found: the
// check that an exported or printed label scans.
#include "Commands.h"
#include "Options.h"

#include <QImage>
#include <QImageReader>
#include <QString>

#define ZX_USE_UTF8 1 // text as UTF-8 std::string
#include <ZXing/ReadBarcode.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

namespace quorbar {

void helpVerify(std::ostream& out) {
    out << "usage: quorbar verify [--expect VALUE] IMAGE\n\n"
           "Decodes a bar code in IMAGE (PNG, BMP, JPEG, ... as Qt reads them) with zxing-cpp and\n"
           "prints its format and text. With --expect, succeeds only when it reads exactly VALUE.\n"
           "MSI and PostNet are not read by zxing-cpp.\n\n"
           "  --expect VALUE   the text the image must hold\n\n"
           "Exit status: 0 found (and as expected), 1 nothing found, another value, or not an image\n"
           "Qt reads, 2 a usage error, 4 the file cannot be opened (with the system's reason).\n";
}

int runVerify(Args args, std::ostream& out, std::ostream& err) {
    Options opts(args, {}, {"expect"});
    if (!opts.ok() || opts.positional().size() != 1) {
        err << "quorbar verify: " << (opts.ok() ? "needs one IMAGE" : opts.error())
            << " (see quorbar verify --help)\n";
        return kExitUsage;
    }
    const std::string file(opts.positional()[0]);
    if (std::FILE* f = std::fopen(file.c_str(), "rb"))
        std::fclose(f);
    else {
        err << "quorbar verify: " << file << ": " << std::strerror(errno) << '\n';
        return kExitFile;
    }
    QImageReader reader(QString::fromStdString(file));
    QImage image = reader.read();
    if (image.isNull()) {
        err << "quorbar verify: " << file << ": " << reader.errorString().toStdString() << '\n';
        return kExitFailed;
    }
    image = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // One symbol: zxing-cpp 1.4's search for several symbols trips an assertion on some pages
    // (comparing linear results read on more than one line), so the single search is used.
    const auto result = ZXing::ReadBarcode(view, hints);
    const auto expected = opts.value("expect");
    bool matched = false;
    if (result.isValid()) {
        out << ZXing::ToString(result.format()) << ": " << result.text() << '\n';
        matched = expected && result.text() == *expected;
    } else {
        err << "quorbar verify: " << file << ": no bar code found\n";
        return kExitFailed;
    }
    if (expected && !matched) {
        err << "quorbar verify: " << file << ": expected '" << *expected << "', read '" << result.text()
            << "'\n";
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace quorbar

// The entries the command line binds when it loads this module for 'quorbar verify'.
extern "C" __attribute__((visibility("default"))) int
quorbar_verify_run(const std::string_view* args, std::size_t count, std::ostream* out, std::ostream* err) {
    return quorbar::runVerify(quorbar::Args(args, count), *out, *err);
}

extern "C" __attribute__((visibility("default"))) void quorbar_verify_help(std::ostream* out) {
    quorbar::helpVerify(*out);
}
