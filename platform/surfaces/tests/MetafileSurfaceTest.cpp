#include "EmfChecks.h"
#include "quor/EmfWriter.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

using namespace quor::gdi;
using namespace quor::gdi::test;

namespace {

std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(name).toStdString();
}

const EmfRecord* firstOf(const EmfFile& f, std::uint32_t type) {
    for (const auto& r : f.records)
        if (r.type == type) return &r;
    return nullptr;
}

} // namespace

TEST(MetafileSurface, WritesASoundFileOfEveryRecordKind) {
    QTemporaryDir dir;
    const auto file = pathIn(dir, "all.emf");
    auto s = MetafileSurface::create(file, 300, 300, std::nullopt, "0");
    EXPECT_EQ(s->kind(), SurfaceKind::Metafile);
    EXPECT_EQ(s->dpiX(), 300);
    EXPECT_EQ(s->planes(), 1);
    EXPECT_EQ(s->bitsPerPixel(), 32);

    s->fillRect({2, 3, 7, 11}, 0x112233);
    s->fillRect({20, 3, 27, 11}, 0x112233); // same colour: same brush
    const PointF far[] = {{40000, 10}, {40010, 10}, {40005, 30}};
    s->fillPolygon(far, 0x00FF00); // beyond 16 bits: EMR_POLYGON
    s->fillEllipse({50, 60, 90, 80}, 0xFF0000);
    ASSERT_TRUE(s->drawText({"DejaVu Sans", 12, true}, {100, 100},
                            "Gr\xF6\xDF"
                            "e \x80",
                            0x0000FF));
    ASSERT_TRUE(s->drawText({"DejaVu Sans", 12}, {100, 200}, "X", 0x0000FF)); // another font
    EXPECT_FALSE(std::filesystem::exists(file));                              // nothing on disk before close
    s->close();

    const auto bytes = readFile(file);
    const EmfFile f = readEmf(bytes);
    ASSERT_EQ(f.error, "");
    for (const std::uint32_t type : {1u, 3u, 14u, 17u, 18u, 19u, 22u, 24u, 37u, 39u, 40u, 42u, 82u, 84u, 86u})
        EXPECT_GT(f.typeCounts.count(type), 0u) << "record type " << type;
    EXPECT_EQ(f.typeCounts.at(39), 3); // one brush per change of colour: 0x112233, green, red
    EXPECT_EQ(f.typeCounts.at(82), 2);
    EXPECT_EQ(f.description, std::u16string(u"0\0\0", 3));

    // Bounds: inclusive dots of everything drawn; frame: the same in hundredths of a millimetre.
    EXPECT_EQ(f.bounds[0], 2);
    EXPECT_EQ(f.bounds[1], 3);
    EXPECT_EQ(f.bounds[2], 40010 - 1);
    EXPECT_GE(f.bounds[3], 200 + 16);
    EXPECT_EQ(f.frame[0], std::lround(2 * 2540 / 300.0));
    EXPECT_NEAR(f.frame[2], 40010 * 2540.0 / 300, 1.5);
    EXPECT_DOUBLE_EQ(double(f.device[0]) / f.millimetres[0], 300 / 25.4);

    // The first rectangle as a 16-bit polygon of its four corners.
    const EmfRecord* poly = firstOf(f, 86);
    ASSERT_NE(poly, nullptr);
    ASSERT_EQ(poly->u32(24), 4u);
    const std::int16_t expected[] = {2, 3, 7, 3, 7, 11, 2, 11};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<std::int16_t>(poly->bytes[28 + 2 * i] | poly->bytes[29 + 2 * i] << 8),
                  expected[i]);

    // The text: its characters as UTF-16 (the Windows-1252 bytes decoded), an advance for each that
    // adds up to the measured width, in a font named as asked with its character height.
    const EmfRecord* text = firstOf(f, 84);
    ASSERT_NE(text, nullptr);
    const std::uint32_t chars = text->u32(44), offString = text->u32(48), offDx = text->u32(72);
    ASSERT_EQ(chars, 7u);
    std::u16string decoded;
    for (std::uint32_t i = 0; i < chars; ++i)
        decoded.push_back(
            static_cast<char16_t>(text->bytes[offString + 2 * i] | text->bytes[offString + 2 * i + 1] << 8));
    EXPECT_EQ(decoded, u"Größe €");
    std::int32_t sum = 0;
    for (std::uint32_t i = 0; i < chars; ++i)
        sum += text->i32(offDx + 4 * i);
    const auto extent = s->measureText({"DejaVu Sans", 12, true}, "Gr\xF6\xDF"
                                                                  "e \x80");
    EXPECT_NEAR(sum, extent->width, 1);
    const EmfRecord* font = firstOf(f, 82);
    EXPECT_EQ(font->i32(12), -50); // 12 points at 300 dpi
    EXPECT_EQ(font->i32(28), 700);
    EXPECT_EQ(font->bytes[40] | font->bytes[41] << 8, 'D'); // the face name
    const EmfRecord* colour = firstOf(f, 24);
    EXPECT_EQ(colour->u32(8), 0x0000FFu);
}

TEST(MetafileSurface, KeepsTheFrameItIsGiven) {
    QTemporaryDir dir;
    const auto file = pathIn(dir, "frame.emf");
    auto s = MetafileSurface::create(file, 96, 96, Rect{0, 0, 5080, 2540});
    s->fillRect({0, 0, 192, 96}, 0);
    s->close();
    const EmfFile f = readEmf(readFile(file));
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.frame[2], 5080);
    EXPECT_EQ(f.frame[3], 2540);
    EXPECT_EQ(f.bounds[2], 191);
    EXPECT_EQ(f.description, u"");
}

TEST(MetafileSurface, AnEmptyPictureIsStillAFile) {
    QTemporaryDir dir;
    const auto file = pathIn(dir, "empty.emf");
    MetafileSurface::create(file)->close();
    const EmfFile f = readEmf(readFile(file));
    ASSERT_EQ(f.error, "");
    EXPECT_LT(f.bounds[2], f.bounds[0]); // no bounds
}

TEST(MetafileSurface, WritesWholeFilesOrNone) {
    QTemporaryDir dir;
    // A folder that does not exist: reported when the surface is made.
    try {
        MetafileSurface::create(pathIn(dir, "missing/x.emf"));
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_EQ(e.description(), "Path/File access error");
        EXPECT_NE(e.detail().find("missing/x.emf"), std::string::npos);
    }

    // Abandoned before close: an existing file of that name is untouched and nothing is left behind.
    const auto file = pathIn(dir, "keep.emf");
    {
        QFile old(QString::fromStdString(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("previous");
    }
    {
        auto s = MetafileSurface::create(file);
        s->fillRect({0, 0, 10, 10}, 0);
    }
    EXPECT_EQ(readFile(file), (std::vector<std::uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // Closed: replaced whole; drawing after close and a second close change nothing.
    auto s = MetafileSurface::create(file);
    s->fillRect({0, 0, 10, 10}, 0);
    s->close();
    const auto written = readFile(file);
    s->fillRect({0, 0, 50, 50}, 0xFF);
    s->close();
    EXPECT_TRUE(s->isClosed());
    EXPECT_EQ(readFile(file), written);
    EXPECT_EQ(readEmf(written).error, "");

    // The target is a folder: the rename fails, the error says so, the folder stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.emf"));
    try {
        auto f = MetafileSurface::create(pathIn(dir, "folder.emf"));
        f->close();
        FAIL() << "no error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(pathIn(dir, "folder.emf"))).isDir());

    EXPECT_THROW(writeFileWhole(pathIn(dir, "nope/y.bin"), std::vector<std::uint8_t>{1, 2}),
                 quor::RuntimeError);
    writeFileWhole(pathIn(dir, "y.bin"), std::vector<std::uint8_t>{1, 2});
    EXPECT_EQ(readFile(pathIn(dir, "y.bin")), (std::vector<std::uint8_t>{1, 2}));
}

TEST(MetafileSurface, TakesItsResolutionFromAReference) {
    QTemporaryDir dir;
    const auto reference = MemorySurface::create(600, 300, 24);
    auto s = MetafileSurface::createFor(pathIn(dir, "ref.emf"), *reference);
    EXPECT_EQ(s->dpiX(), 600);
    EXPECT_EQ(s->dpiY(), 300);
    EXPECT_EQ(s->bitsPerPixel(), 24);
    EXPECT_THROW(MetafileSurface::create(pathIn(dir, "bad.emf"), 0, 96), quor::RuntimeError);
}
