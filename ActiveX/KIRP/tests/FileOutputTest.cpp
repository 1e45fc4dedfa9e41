// WriteFile: bitmap files read back by a strict parser of the published format and by Qt's image
// reader, then decoded; the metafile's frame; what fails writes nothing and keeps an earlier file.
#include "BitmapFile.h"
#include "BitmapReader.h"
#include "KirpHost.h"

#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace kirptest;

namespace {

// Calls WriteFile with a path and a type; in these tests 0 writes a bitmap and 1 a metafile.
// Success comes from the returned value, and the reason for a failure is read from the host.
bool writeFile(Control& c, const std::string& path, std::int16_t type) {
    std::array<Variant, 2> args{Variant(path), Variant(type)};
    const Variant result = c.call(kWriteFile, args);
    EXPECT_EQ(args[0], Variant(path)); // neither argument is changed
    return result.toBool();
}

// The drawn size is scaled by dpi / 1000 and rounded to the nearest pixel. For example, 1500 at 96
// dpi gives 144 pixels.
int pixelsOf(Control& c, DispId drawn, double dpi) {
    return static_cast<int>(std::nearbyint(dpi * c.get(drawn).toDouble() / 1000.0));
}

} // namespace

TEST(BarCodeFiles, BlackAndWhiteWritesA1BitBitmapFieldByFieldAndItDecodes) {
    QTemporaryDir dir;
    KirpHost host;
    Control& c = host.control();
    const std::string path = dir.filePath("test.bmp").toStdString();
    ASSERT_TRUE(writeFile(c, path, 0)) << host.errDesc();
    EXPECT_EQ(host.errNum(), 0);
    const BitmapFile f = readBitmapFile(fileBytes(path));
    ASSERT_EQ(f.error, "");
    EXPECT_EQ(f.reserved, 0u);
    // 62 is the 54 header bytes plus two 4-byte palette entries.
    EXPECT_EQ(f.pixelOffset, 62u);
    EXPECT_EQ(f.planes, 1);
    EXPECT_EQ(f.bitCount, 1);
    EXPECT_EQ(f.compression, 0u);
    EXPECT_EQ(f.xPelsPerMeter, 3790);
    EXPECT_EQ(f.yPelsPerMeter, 3780);
    EXPECT_EQ(f.coloursUsed, 0u);
    EXPECT_EQ(f.coloursImportant, 0u);
    // Index 0 is black and index 1 is white.
    EXPECT_EQ(f.palette, (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    const double dpi = host.widget()->logicalDpiX();
    EXPECT_EQ(f.width, pixelsOf(c, kDrawnWidth, dpi));
    EXPECT_EQ(f.height, pixelsOf(c, kDrawnHeight, host.widget()->logicalDpiY()));
    // A 1-bit row pads to 32 pixels. A width that is a multiple of 32 has no padding, so pad stays
    // 0; otherwise only value 1 appears, giving 2.
    for (std::uint8_t pad : f.padBits)
        EXPECT_EQ(pad, f.width % 32 ? 2 : 0); // the padding is white (1) when the background is
    EXPECT_EQ(decode(f.image, ZXing::BarcodeFormat::Code39), "123");
    // Qt's own reader must also accept the file, independently of the strict parser.
    QImageReader reader(QString::fromStdString(path));
    const QImage qt = reader.read();
    ASSERT_FALSE(qt.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(decode(qt, ZXing::BarcodeFormat::Code39), "123");
}

TEST(BarCodeFiles, AnyOtherColourWritesA4BitBitmapWithTheThreeColours) {
    QTemporaryDir dir;
    KirpHost host;
    Control& c = host.control();
    // Colours are given as 0x00BBGGRR, so 0x800000 is blue 0x80 and shows up in the palette as
    // 0x000080.
    c.put(kBarColor, Variant(std::int32_t{0x800000})); // navy (0x00BBGGRR)
    c.put(kCaptionColor, Variant(std::int32_t{0x0000C0}));
    c.put(kBackgroundColor, Variant(std::int32_t{0xE0FFFF}));
    const std::string path = dir.filePath("colour.bmp").toStdString();
    ASSERT_TRUE(writeFile(c, path, 0)) << host.errDesc();
    const BitmapFile f = readBitmapFile(fileBytes(path));
    ASSERT_EQ(f.error, "");
    // 118 is the 54 header bytes plus sixteen 4-byte entries.
    EXPECT_EQ(f.pixelOffset, 118u);
    EXPECT_EQ(f.bitCount, 4);
    // Only three colours are counted even though all 16 palette slots are stored.
    EXPECT_EQ(f.coloursUsed, 3u);
    EXPECT_EQ(f.coloursImportant, 3u);
    ASSERT_EQ(f.palette.size(), 16u);
    // The file stores blue, green, red: as 0x00RRGGBB here.
    EXPECT_EQ(f.palette[0], 0x000080u);
    // The background 0xE0FFFF reads back as 0xFFFFE0, and the caption 0x0000C0 as 0xC00000, once
    // the byte order is reversed.
    EXPECT_EQ(f.palette[1], 0xFFFFE0u);
    EXPECT_EQ(f.palette[2], 0xC00000u);
    for (std::size_t i = 3; i < 16; ++i)
        EXPECT_EQ(f.palette[i], 0xFFFFE0u);
    for (std::uint8_t pad : f.padBits)
        EXPECT_EQ(pad, f.width % 8 ? 2 : 0); // padding is index 1, the background
    EXPECT_EQ(decode(f.image, ZXing::BarcodeFormat::Code39), "123");
    const QImage qt(QString::fromStdString(path));
    EXPECT_EQ(decode(qt, ZXing::BarcodeFormat::Code39), "123");
    // The caption's colour is in the picture.
    bool captionSeen = false;
    // Both loops stop at the first pixel in the caption colour.
    for (int y = 0; y < f.image.height() && !captionSeen; ++y)
        for (int x = 0; x < f.image.width() && !captionSeen; ++x)
            captionSeen = (f.image.pixel(x, y) & 0xFFFFFF) == 0xC00000u;
    EXPECT_TRUE(captionSeen);
}

// Widths on and off the padding unit, through the strict reader.
TEST(BarCodeFiles, RowsArePaddedToTheirUnitWithBackground) {
    struct Case {
        int width;
        bool oneBit;
        std::uint32_t rowBytes;
    };
    // For 1 bit, widths 32 and 33 give 4 and 8 row bytes. For 4 bits, 8 gives 4 bytes and 9, 15
    // and 16 give 8.
    for (const Case k : {Case{32, true, 4}, Case{33, true, 8}, Case{1, true, 4}, Case{64, true, 8},
                         Case{8, false, 4}, Case{9, false, 8}, Case{15, false, 8}, Case{16, false, 8}}) {
        SCOPED_TRACE(k.width);
        const int height = 3;
        QImage source(k.width, height, QImage::Format_RGB32);
        const std::uint32_t bar = k.oneBit ? 0x000000 : 0x0000FF; // 0x00RRGGBB: blue
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < k.width; ++x)
                source.setPixel(x, y, 0xFF000000u | ((x + y) % 3 == 0 ? bar : 0xFFFFFFu));
        quor::kirp::SymbolColours colours;
        // SymbolColours takes 0x00BBGGRR, so 0xFF0000 here is the same blue as 0x0000FF in the
        // source image.
        colours.bar = k.oneBit ? 0 : 0xFF0000; // as 0x00BBGGRR
        // This calls the encoder directly with the image's raw bytes and stride, without going
        // through a control.
        const auto bytes = quor::kirp::encodeBitmapFile(
            std::span(source.constBits(), static_cast<std::size_t>(source.sizeInBytes())),
            static_cast<int>(source.bytesPerLine()), k.width, height, colours);
        const BitmapFile f = readBitmapFile(bytes);
        ASSERT_EQ(f.error, "");
        EXPECT_EQ(f.rowBytes, k.rowBytes);
        EXPECT_EQ(f.imageSize, k.rowBytes * height);
        // The file size is the header plus palette (62 or 118 bytes) plus one padded row per line.
        EXPECT_EQ(f.fileSize, (k.oneBit ? 62u : 118u) + k.rowBytes * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < k.width; ++x)
                ASSERT_EQ(f.image.pixel(x, y), source.pixel(x, y)) << x << "," << y;
        const int unit = k.oneBit ? 32 : 8;
        for (std::uint8_t pad : f.padBits)
            EXPECT_EQ(pad, k.width % unit ? 2 : 0);
    }
}

TEST(BarCodeFiles, EverySymbologyWritesABitmapThatReadsBack) {
    QTemporaryDir dir;
    for (const auto& sc : symbologyCases()) {
        SCOPED_TRACE(sc.symbology);
        // A fresh host for each symbology keeps properties from carrying over between cases.
        KirpHost host;
        Control& c = host.control();
        c.call(kRefreshOff);
        c.put(kSymbology, Variant(sc.symbology));
        c.put(kValue, Variant(sc.value));
        c.put(kBarWidth, Variant(sc.barWidth));
        for (const auto& [id, value] : sc.extra)
            c.put(id, value);
        const std::string path = dir.filePath(QString("sym%1.bmp").arg(sc.symbology)).toStdString();
        ASSERT_TRUE(writeFile(c, path, 0)) << host.errDesc();
        const BitmapFile f = readBitmapFile(fileBytes(path));
        ASSERT_EQ(f.error, "");
        // checkSymbol reports a problem as text; an empty string means the symbol checked out.
        EXPECT_EQ(checkSymbol(sc, f.image), "");
    }
}

TEST(BarCodeFiles, TheMetafileFrameIsTheDrawnSizeInHundredthsOfAMillimetre) {
    QTemporaryDir dir;
    KirpHost host;
    Control& c = host.control();
    const std::string path = dir.filePath("test.emf").toStdString();
    ASSERT_TRUE(writeFile(c, path, 1)) << host.errDesc();
    const auto b = fileBytes(path);
    ASSERT_GT(b.size(), 88u);
    // Reads a little-endian signed 32-bit value. The top byte is widened first so shifting it by
    // 24 stays unsigned.
    const auto i32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                                         (std::uint32_t{b[at + 3]} << 24));
    };
    EXPECT_EQ(i32(0), 1); // EMR_HEADER
    // Offsets 24 to 36 hold the header's frame rectangle. Its right and bottom are the drawn size
    // times 2.54, so a drawn width of 1500 gives 3810.
    EXPECT_EQ(i32(24), 0);
    EXPECT_EQ(i32(28), 0);
    EXPECT_EQ(i32(32), std::lround(c.get(kDrawnWidth).toDouble() * 2.54));
    EXPECT_EQ(i32(36), std::lround(c.get(kDrawnHeight).toDouble() * 2.54));
}

TEST(BarCodeFiles, AFailedWriteLeavesTheEarlierFileAndReportsUnderWriteFile) {
    QTemporaryDir dir;
    KirpHost host;
    Control& c = host.control();
    // Seeds the target with the 7 bytes of "earlier" so the test can detect any overwrite.
    const std::string path = dir.filePath("kept.bmp").toStdString();
    { std::ofstream(path) << "earlier"; }
    // A folder that does not exist, for both kinds.
    for (std::int16_t type : {std::int16_t{0}, std::int16_t{1}}) {
        // A missing folder is reported as error 75 with WriteFile named in the description, for
        // both types.
        EXPECT_FALSE(writeFile(c, dir.filePath("no/such/folder/x.out").toStdString(), type));
        EXPECT_EQ(host.errNum(), 75);
        EXPECT_EQ(host.errDesc(), "Path/File access error [Details: WriteFile]");
    }
    // An empty value draws nothing: no file, and the earlier one stays.
    c.put(kValue, Variant(""));
    for (std::int16_t type : {std::int16_t{0}, std::int16_t{1}}) {
        EXPECT_FALSE(writeFile(c, path, type));
        EXPECT_EQ(host.errNum(), 32541);
        EXPECT_TRUE(host.errDesc().ends_with("String length of zero. [Details: WriteFile]"))
            << host.errDesc();
        // The file still holds exactly the bytes it was seeded with.
        EXPECT_EQ(fileBytes(path), (std::vector<std::uint8_t>{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    }
    // A value the engine refuses: its own error stands, and no file.
    c.put(kSymbology, Variant(std::int32_t{6}));
    c.put(kValue, Variant("12"));
    // Records the error the refused value raised on put, so the test can show that WriteFile keeps
    // it rather than replacing it.
    const auto code = host.errNum();
    EXPECT_FALSE(writeFile(c, path, 0));
    EXPECT_EQ(host.errNum(), code);
    EXPECT_EQ(fileBytes(path).size(), 7u);
}

// Both writers go through the toolkit's one writer: what is not a regular file, or is read-only, is
// refused (a FIFO does not block the call); a symbolic link's target is updated and keeps its mode.
TEST(BarCodeFiles, TargetsThatAreNoRegularFileOrReadOnlyAreRefusedAndLinksFollowed) {
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    KirpHost host;
    Control& c = host.control();
    const fs::path base = dir.path().toStdString();
    for (std::int16_t type : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE(type);
        const fs::path folder = base / ("t" + std::to_string(type));
        fs::create_directories(folder / "folder");
        // A FIFO target checks that the call is refused instead of blocking while waiting for a
        // reader.
        ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
        { std::ofstream(folder / "readonly") << "earlier"; }
        fs::permissions(folder / "readonly", fs::perms::owner_read | fs::perms::group_read);
        for (const char* name : {"folder", "fifo", "readonly"}) {
            SCOPED_TRACE(name);
            // The error is cleared before each attempt so the check sees only that write's error.
            host.clear();
            EXPECT_FALSE(writeFile(c, (folder / name).string(), type));
            EXPECT_EQ(host.errNum(), 75);
            EXPECT_EQ(host.errDesc(), "Path/File access error [Details: WriteFile]");
        }
        EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
        EXPECT_EQ(fileBytes((folder / "readonly").string()).size(), 7u);
        // The directory target stays empty.
        EXPECT_EQ(fs::directory_iterator(folder / "folder"), fs::directory_iterator());

        { std::ofstream(folder / "real") << "earlier"; }
        fs::permissions(folder / "real",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // A relative link, resolved inside folder, pointing at real.
        fs::create_symlink("real", folder / "link");
        host.clear();
        EXPECT_TRUE(writeFile(c, (folder / "link").string(), type));
        EXPECT_EQ(host.errNum(), 0) << host.errDesc();
        EXPECT_TRUE(fs::is_symlink(folder / "link"));
        const auto bytes = fileBytes((folder / "real").string());
        ASSERT_GT(bytes.size(), 44u);
        if (type == 0)
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
        else
            EXPECT_EQ(std::string(bytes.begin() + 40, bytes.begin() + 44), " EMF");
        // After the update the target still has its owner read/write, group read mode.
        EXPECT_EQ(fs::status(folder / "real").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        // Nothing else appeared beside the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
    }
}
