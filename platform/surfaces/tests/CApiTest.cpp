// The C interface (quorgdi.h): every failure is a code and a reason, never a crash or a stray file;
// memory surfaces read back and write PNG and BMP files that Qt's image readers open as drawn.
#include "quorgdi.h"

#include "quor/FileFormats.h"
#include "quor/Surface.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace quor::gdi;

// Reads the last error into a 512-byte buffer; the null length pointer means only the text is
// wanted, which is then copied into a string up to its terminator.
std::string lastError() {
    char text[512];
    quorgdi_last_error(text, sizeof text, nullptr);
    return text;
}

std::string path(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(name).toStdString();
}

// Each call in the table runs while the table is built, so all of them run before any check. The
// same `h` receives every out-handle, so only the returned code is compared.
TEST(CApi, RefusesBadArgumentsWithTheirCode) {
    QTemporaryDir dir;
    int32_t h = 0, format = 0;
    const std::string svg = path(dir, "x.svg");
    struct Case {
        const char* name;
        int32_t code;
        int32_t want;
    };
    // Each entry pairs the code a call returned with the code it should return; `name` labels a
    // failing row in the test output.
    const Case cases[] = {
        {"null handle pointer", quorgdi_create_memory(1, 1, 96, 96, nullptr), QUORGDI_ERR_INVALID_ARGUMENT},
        {"zero dpi", quorgdi_create_memory(1, 1, 0, 96, &h), QUORGDI_ERR_INVALID_ARGUMENT},
        {"one side empty", quorgdi_create_memory(0, 5, 96, 96, &h), QUORGDI_ERR_INVALID_ARGUMENT},
        {"too large", quorgdi_create_memory(40000, 10, 96, 96, &h), QUORGDI_ERR_INVALID_ARGUMENT},
        {"file surface of PNG", quorgdi_create_file(QUORGDI_FORMAT_PNG, svg.c_str(), 96, 100, 100, &h),
         QUORGDI_ERR_INVALID_ARGUMENT},
        {"empty page", quorgdi_create_file(QUORGDI_FORMAT_SVG, svg.c_str(), 96, 0, 100, &h),
         QUORGDI_ERR_INVALID_ARGUMENT},
        {"null path", quorgdi_create_file(QUORGDI_FORMAT_SVG, nullptr, 96, 100, 100, &h),
         QUORGDI_ERR_INVALID_ARGUMENT},
        {"unknown format name", quorgdi_format("x.jpg", &format), QUORGDI_ERR_INVALID_ARGUMENT},
        {"unknown handle: pixels", quorgdi_read_pixels(987654, nullptr, 0), QUORGDI_ERR_INVALID_SURFACE},
        {"unknown handle: write", quorgdi_write_image(987654, QUORGDI_FORMAT_PNG, "x.png", 0, 0, 0),
         QUORGDI_ERR_INVALID_SURFACE},
        {"unknown handle: close", quorgdi_close(987654), QUORGDI_ERR_INVALID_SURFACE},
        {"unknown handle: release", quorgdi_release(0), QUORGDI_ERR_INVALID_SURFACE},
        {"unknown printer", quorgdi_create_printer("No Such Quorbar Queue", 0, nullptr, &h),
         QUORGDI_ERR_PRINTER_INFORMATION},
    };
    // The name is streamed into the failure message, so a mismatch shows which call returned the
    // wrong code.
    for (const auto& c : cases)
        EXPECT_EQ(c.code, c.want) << c.name;
    // The PNG file surface, the empty page and the null path all failed before writing, so the SVG
    // path must still not exist.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(svg)));

    // Format names are matched whatever their case, and a path yields the format of its extension:
    // "labels/a.Pdf" gives PDF.
    EXPECT_EQ(quorgdi_format("SVG", &format), 0);
    EXPECT_EQ(format, QUORGDI_FORMAT_SVG);
    EXPECT_EQ(quorgdi_format("labels/a.Pdf", &format), 0);
    EXPECT_EQ(format, QUORGDI_FORMAT_PDF);
}

// The reason text holds the path followed by the system's message, so a caller can report it
// unchanged.
TEST(CApi, FileErrorsNameTheSystemsReason) {
    QTemporaryDir dir;
    int32_t h = 0;
    const std::string missing = path(dir, "no/such/folder.pdf");
    EXPECT_EQ(quorgdi_create_file(QUORGDI_FORMAT_PDF, missing.c_str(), 300, 1000, 500, &h),
              QUORGDI_ERR_FILE_ACCESS);
    // `find` is used rather than equality, so any text around "path: reason" is allowed.
    EXPECT_NE(lastError().find(missing + ": No such file or directory"), std::string::npos) << lastError();

    // A read-only file stays as it was.
    const std::string readOnly = path(dir, "ro.png");
    QFile f(QString::fromStdString(readOnly));
    // The file is first written with known content so that the later read can show the failed
    // write left it untouched.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
    f.close();
    ::chmod(readOnly.c_str(), 0444);
    ASSERT_EQ(quorgdi_create_memory(8, 8, 96, 96, &h), 0);
    EXPECT_EQ(quorgdi_write_image(h, QUORGDI_FORMAT_PNG, readOnly.c_str(), 0, 0xFFFFFF, 0),
              QUORGDI_ERR_FILE_ACCESS);
    EXPECT_NE(lastError().find("ro.png: the file is read-only"), std::string::npos) << lastError();
    // The file still holds the four bytes written earlier, so the failed write neither truncated
    // nor replaced it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "keep");

    // A successful call clears the last error; a cut-short reason is still terminated.
    int32_t format = 0;
    EXPECT_EQ(quorgdi_format("png", &format), 0);
    // After a successful call the last error reads back as an empty string.
    EXPECT_EQ(lastError(), "");
    // A null buffer is an invalid argument for a memory surface, while for an unknown handle it
    // was the surface error; this sets a fresh error to read back.
    EXPECT_EQ(quorgdi_read_pixels(h, nullptr, 0), QUORGDI_ERR_INVALID_ARGUMENT);
    char small[5] = "xxxx";
    int32_t length = 0;
    // A 5-byte buffer takes four characters plus the terminator ("Inva"), and `length` still
    // reports the full reason's length.
    quorgdi_last_error(small, sizeof small, &length);
    EXPECT_EQ(std::string(small), "Inva");
    EXPECT_GT(length, 4);
    EXPECT_EQ(quorgdi_release(h), 0);
    // The first release frees the handle, so the second finds nothing and reports an invalid
    // surface.
    EXPECT_EQ(quorgdi_release(h), QUORGDI_ERR_INVALID_SURFACE);
}

TEST(CApi, MemorySurfacePixelsAndImages) {
    QTemporaryDir dir;
    int32_t h = 0;
    // The surface is 37 by 5 pixels with different horizontal and vertical DPI, so `surface_info`
    // must return each value in its own place.
    ASSERT_EQ(quorgdi_create_memory(37, 5, 300, 200, &h), 0);
    int32_t w = 0, ht = 0, dx = 0, dy = 0;
    ASSERT_EQ(quorgdi_surface_info(h, &w, &ht, &dx, &dy), 0);
    EXPECT_EQ(std::vector<int32_t>({w, ht, dx, dy}), std::vector<int32_t>({37, 5, 300, 200}));
    // The handle from the C interface also finds the C++ surface, so it can be drawn on directly.
    auto mem = findSurfaceAs<MemorySurface>(h);
    // Right and bottom edges are exclusive: {0, 0, 3, 5} paints columns 0 to 2 on all five rows.
    mem->fillRect({0, 0, 3, 5}, 0);                // black bars at x 0-2
    mem->fillRect({10, 1, 12, 2}, rgb(255, 0, 0)); // a red mark

    // Four bytes per pixel with no row padding: 37 × 4 × 5 = 740 bytes.
    std::vector<uint8_t> pixels(37 * 4 * 5);
    // A buffer of 739 bytes is refused with an overflow code rather than filled in part.
    EXPECT_EQ(quorgdi_read_pixels(h, pixels.data(), pixels.size() - 1), QUORGDI_ERR_OVERFLOW);
    ASSERT_EQ(quorgdi_read_pixels(h, pixels.data(), pixels.size()), 0);
    // Row-major offset: pixel (10, 1) starts at (1 × 37 + 10) × 4 = 188.
    auto at = [&](int x, int y) { return &pixels[static_cast<std::size_t>((y * 37 + x) * 4)]; };
    EXPECT_EQ(std::vector<uint8_t>(at(0, 0), at(0, 0) + 4), std::vector<uint8_t>({0, 0, 0, 0xFF}));
    EXPECT_EQ(std::vector<uint8_t>(at(5, 0), at(5, 0) + 4), std::vector<uint8_t>({0xFF, 0xFF, 0xFF, 0xFF}));
    // The red mark reads as 0, 0, 0xFF, 0xFF, so the bytes run blue, green, red, then an opaque
    // alpha.
    EXPECT_EQ(std::vector<uint8_t>(at(10, 1), at(10, 1) + 4), std::vector<uint8_t>({0, 0, 0xFF, 0xFF}));

    // PNG and both BMP depths, read back by Qt's image readers.
    const std::string png = path(dir, "m.png"), mono = path(dir, "m1.bmp"), colour = path(dir, "m4.bmp");
    ASSERT_EQ(quorgdi_write_image(h, QUORGDI_FORMAT_PNG, png.c_str(), 0, 0xFFFFFF, 0), 0);
    // With a last argument of 0 the BMP is read back at depth 1. With 0x0000FF, as in the next
    // call, the red mark keeps its colour.
    ASSERT_EQ(quorgdi_write_image(h, QUORGDI_FORMAT_BMP, mono.c_str(), 0, 0xFFFFFF, 0), 0);
    ASSERT_EQ(quorgdi_write_image(h, QUORGDI_FORMAT_BMP, colour.c_str(), 0, 0xFFFFFF, 0x0000FF), 0);
    const QImage fromPng(QString::fromStdString(png)), fromMono(QString::fromStdString(mono)),
        fromColour(QString::fromStdString(colour));
    ASSERT_EQ(fromPng.size(), QSize(37, 5));
    EXPECT_EQ(fromPng.pixel(10, 1), qRgb(255, 0, 0));
    // 300 DPI is stored as about 11811 dots per metre (300 / 0.0254).
    EXPECT_NEAR(fromPng.dotsPerMeterX(), 300 / 0.0254, 1);
    ASSERT_EQ(fromMono.size(), QSize(37, 5));
    EXPECT_EQ(fromMono.depth(), 1);
    EXPECT_EQ(fromMono.pixel(0, 4), qRgb(0, 0, 0));
    EXPECT_EQ(fromMono.pixel(10, 1), qRgb(255, 255, 255)); // red is not black: white in 1 bit
    ASSERT_EQ(fromColour.size(), QSize(37, 5));
    EXPECT_EQ(fromColour.pixel(10, 1), qRgb(255, 0, 0));
    // (36, 4) was never painted, so it keeps the memory surface's white.
    EXPECT_EQ(fromColour.pixel(36, 4), qRgb(255, 255, 255));
    // (2, 2) lies inside the black bars at x 0 to 2.
    EXPECT_EQ(fromColour.pixel(2, 2), qRgb(0, 0, 0));

    // File surfaces are not images.
    int32_t svg = 0;
    const std::string svgPath = path(dir, "s.svg");
    ASSERT_EQ(quorgdi_create_file(QUORGDI_FORMAT_SVG, svgPath.c_str(), 300, 500, 500, &svg), 0);
    // A file surface has no pixels, so both calls fail with a type mismatch instead of an argument
    // error.
    EXPECT_EQ(quorgdi_read_pixels(svg, pixels.data(), pixels.size()), QUORGDI_ERR_TYPE_MISMATCH);
    EXPECT_EQ(quorgdi_write_image(svg, QUORGDI_FORMAT_PNG, png.c_str(), 0, 0, 0), QUORGDI_ERR_TYPE_MISMATCH);
    EXPECT_EQ(quorgdi_release(h), 0);
    EXPECT_EQ(quorgdi_release(svg), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(svgPath))); // released without close: no file
}

// For each of the three file formats, nothing exists on disk after drawing. After close, the file
// starts with that format's signature.
TEST(CApi, FileSurfacesWriteOnCloseOnly) {
    QTemporaryDir dir;
    for (const int32_t format : {QUORGDI_FORMAT_EMF, QUORGDI_FORMAT_SVG, QUORGDI_FORMAT_PDF}) {
        // File names carry the format number ("f" plus the number), so each format writes its own
        // file.
        const std::string file = path(dir, ("f" + std::to_string(format)).c_str());
        int32_t h = 0;
        ASSERT_EQ(quorgdi_create_file(format, file.c_str(), 300, 1000, 250, &h), 0) << lastError();
        // `findSurface` returns the base surface, which is enough for `fillRect` whatever the
        // format.
        findSurface(h)->fillRect({0, 0, 30, 75}, 0);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
        EXPECT_EQ(quorgdi_close(h), 0) << lastError();
        // Close also releases the handle, so a second close finds no surface.
        EXPECT_EQ(quorgdi_close(h), QUORGDI_ERR_INVALID_SURFACE); // released by close
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << format;
        const QByteArray head = f.read(64);
        // PDF and SVG are recognised by their first five bytes, and EMF by the four header bytes
        // at offset 40.
        const QByteArray magic = format == QUORGDI_FORMAT_PDF   ? head.left(5)
                                 : format == QUORGDI_FORMAT_SVG ? head.left(5)
                                                                : head.mid(40, 4);
        EXPECT_EQ(magic, format == QUORGDI_FORMAT_PDF   ? "%PDF-"
                         : format == QUORGDI_FORMAT_SVG ? "<?xml"
                                                        : " EMF");
    }
}

} // namespace
