// Version queries: the build number, and the companion file's version read from a real Windows
// image made by the MinGW tools from a version resource (4.6.0.10).
#include "TestSupport.h"

#include "quor/VersionResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace tavo::test {
namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, since the
// stream iterators then yield nothing.
std::vector<std::byte> readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i)
        out[i] = static_cast<std::byte>(chars[i]);
    return out;
}

void writeAll(const fs::path& p, const std::vector<std::byte>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class VersionQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each process gets its own directory, named by its process id, so parallel test runs do
        // not share it. Removing it first clears leftovers from an earlier run with the same id,
        // and QUOR_SYSTEM_DIR names it to the code under test.
        dir_ = fs::temp_directory_path() / ("quor-system-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ::setenv("QUOR_SYSTEM_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QUOR_SYSTEM_DIR");
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(VersionQueries, CompanionVersionFields) {
    fs::copy_file(QUOR_COMPANION_FIXTURE, dir_ / "zubo32.dll");
    EXPECT_EQ(TAVO_VersionMajor(), 4);
    EXPECT_EQ(TAVO_VersionMinor(), 6);
    EXPECT_EQ(TAVO_VersionRevision(), 0);
    EXPECT_EQ(BC_FontGetVer(), 9902110);
}

TEST_F(VersionQueries, NameFoundWithoutRegardToCase) {
    fs::copy_file(QUOR_COMPANION_FIXTURE, dir_ / "ZUBO32.DLL");
    EXPECT_EQ(TAVO_VersionMinor(), 6);
}

TEST_F(VersionQueries, AbsentOrDamagedGivesZero) {
    EXPECT_EQ(TAVO_VersionMajor(), 0);
    // The build number does not depend on the companion file: it is the same with no file present.
    EXPECT_EQ(BC_FontGetVer(), 9902110);
    // Text where an image is expected, and then half of the real image, must both give 0 like an
    // absent file.
    std::ofstream(dir_ / "zubo32.dll") << "not an executable image";
    EXPECT_EQ(TAVO_VersionMajor(), 0);
    auto image = readAll(QUOR_COMPANION_FIXTURE);
    image.resize(image.size() / 2);
    writeAll(dir_ / "zubo32.dll", image);
    EXPECT_EQ(TAVO_VersionMajor(), 0);
    EXPECT_EQ(TAVO_VersionRevision(), 0);
}

TEST(VersionResource, EveryTruncationAndByteFlipIsSafe) {
    const auto image = readAll(QUOR_COMPANION_FIXTURE);
    // fileVersionMS holds 4 and 6 in its high and low 16 bits, and fileVersionLS holds 0 and
    // 0x000A = 10: 4.6.0.10.
    const auto whole = quor::readFixedFileVersion(std::span<const std::byte>(image));
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->fileVersionMS, 0x00040006u);
    EXPECT_EQ(whole->fileVersionLS, 0x0000000Au);
    // Every prefix length is tried; a prefix may give no version, but any version it does give
    // must be the real one.
    for (std::size_t n = 0; n < image.size(); ++n) {
        const auto v = quor::readFixedFileVersion(std::span<const std::byte>(image.data(), n));
        if (v) {
            EXPECT_EQ(v->fileVersionMS, 0x00040006u) << "truncated at " << n;
        }
    }
    auto damaged = image;
    // Each byte is flipped wholly and in its top bit, one at a time, then restored; only that
    // parsing returns is checked, not its result.
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        for (std::byte flip : {std::byte{0xFF}, std::byte{0x80}}) {
            damaged[i] ^= flip;
            (void)quor::readFixedFileVersion(std::span<const std::byte>(damaged));
            damaged[i] ^= flip;
        }
    }
}

} // namespace
} // namespace tavo::test
