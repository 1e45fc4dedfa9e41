// The atomic writer and the limited reader, for what the fault-injection test of the writers does not
// reach: an abandoned write, links that dangle or loop, a new file's mode, reading limits.
#include "quor/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps separate test processes out of each other's folders. remove_all
        // clears anything left there by an earlier run.
        dir = fs::temp_directory_path() / ("quor_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Counts every entry in the folder, which shows whether a temporary file was left behind.
    std::size_t entries() { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(AtomicFileTest, NothingIsPublishedUntilCommitAndAnAbandonedWriteLeavesNoTrace) {
    const auto target = dir / "out.bin";
    { std::ofstream(target) << "old"; }
    {
        quor::AtomicFile file(target);
        file.write(std::string_view("new content"));
        EXPECT_EQ(read(target), "old");
        // While the writer is open, its data sits in a second file beside the target. Leaving the
        // scope without committing must delete that file and leave the target untouched.
        EXPECT_EQ(entries(), 2u); // the target and the temporary
    }
    EXPECT_EQ(read(target), "old");
    EXPECT_EQ(entries(), 1u);
    quor::writeFileAtomically(target, std::string_view("new content"));
    EXPECT_EQ(read(target), "new content");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, ANewFileGetsTheUsualModeAndADanglingLinkGetsItsFile) {
    // Fixing the umask at 022 makes the expected mode 0666 & ~022 (rw-r--r--) predictable. The
    // caller's mask is restored right after.
    const mode_t mask = ::umask(022);
    quor::writeFileAtomically(dir / "fresh", std::string_view("x"));
    ::umask(mask);
    EXPECT_EQ(fs::status(dir / "fresh").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);

    // The link target is relative, so it resolves inside dir. Writing through the dangling link
    // must create that file and keep the link a link, not replace it with a regular file.
    fs::create_symlink("made-through-link", dir / "link");
    quor::writeFileAtomically(dir / "link", std::string_view("via link"));
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(read(dir / "made-through-link"), "via link");
}

TEST_F(AtomicFileTest, RefusalsCarryTheSystemsReason) {
    // Two links that point at each other can never resolve, so opening either one fails with
    // ELOOP.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    struct Case {
        fs::path target;
        int error;
        const char* reason;
    } cases[] = {
        {dir / "loop-a", ELOOP, "Too many levels of symbolic links"},
        {dir / "missing" / "out", ENOENT, "No such file or directory"},
        {dir, EISDIR, "Is a directory"},
        {"/dev/null", EINVAL, "not a regular file"},
        {"", ENOENT, "No such file or directory"},
    };
    for (const auto& c : cases) {
        try {
            quor::writeFileAtomically(c.target, std::string_view("x"));
            // Reached only when nothing was thrown. The target is printed to identify the case.
            ADD_FAILURE() << c.target;
        } catch (const quor::FileError& e) {
            // Every refusal carries run-time number 75 whatever the system error. Only
            // errorNumber() and the reason text in the detail tell the cases apart.
            EXPECT_EQ(e.number(), 75);
            EXPECT_EQ(e.errorNumber(), c.error) << e.detail();
            EXPECT_NE(e.detail().find(c.reason), std::string::npos) << e.detail();
        }
    }
}

TEST_F(AtomicFileTest, ReadingIsLimitedAndRefusesWhatIsNotAFile) {
    { std::ofstream(dir / "ten") << "0123456789"; }
    EXPECT_EQ(quor::readFileLimited(dir / "ten", 10), "0123456789");
    EXPECT_EQ(quor::readFileLimited(dir / "ten", 100), "0123456789");
    const auto errorOf = [](const fs::path& p, std::size_t max) {
        try {
            (void)quor::readFileLimited(p, max);
        } catch (const quor::FileError& e) {
            return std::make_pair(e.number(), e.errorNumber());
        }
        // The pair (0, 0) means nothing was thrown, so an unexpected success fails the comparison.
        return std::make_pair(0, 0);
    };
    EXPECT_EQ(errorOf(dir / "ten", 9), std::make_pair(75, EFBIG));
    // A missing file is number 53, while the other refusals in this test are 75.
    EXPECT_EQ(errorOf(dir / "none", 9), std::make_pair(53, ENOENT));
    EXPECT_EQ(errorOf(dir, 9), std::make_pair(75, EISDIR));
    // Opening a FIFO for reading would block until a writer appears. EINVAL shows the reader
    // refuses it instead of waiting.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(errorOf(dir / "fifo", 9), std::make_pair(75, EINVAL)); // refused, not waited on
}

} // namespace
