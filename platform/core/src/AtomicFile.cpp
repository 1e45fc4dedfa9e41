#include "quor/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quor {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinkHops = 40; // as the kernel's own limit on nested links

std::string reasonOf(int errorNumber) {
    return std::strerror(errorNumber);
}

std::string describe(const fs::path& path, const std::string& reason) {
    return path.string() + ": " + reason;
}

// Follows a chain of symbolic links to the file they name (which need not exist yet). Anything that
// is not a link, or cannot be examined, ends the chain; opening the temporary reports the reason.
fs::path followLinks(fs::path path, const fs::path& target) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::array<char, 4096> buffer{};
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) throw FileError(target, errno);
        if (static_cast<std::size_t>(n) >= buffer.size()) throw FileError(target, ENAMETOOLONG);
        const fs::path link(std::string(buffer.data(), static_cast<std::size_t>(n)));
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    throw FileError(target, ELOOP);
}

std::string randomSuffix() {
    std::array<std::uint8_t, 8> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::random_device device;
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(device());
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

} // namespace

FileError::FileError(const fs::path& path, int errorNumber, RuntimeErrorNumber number)
    : RuntimeError(number, describe(path, reasonOf(errorNumber))), errno_(errorNumber) {}

FileError::FileError(const fs::path& path, int errorNumber, const std::string& reason)
    : RuntimeError(RuntimeErrorNumber::PathFileAccessError, describe(path, reason)), errno_(errorNumber) {}

AtomicFile::AtomicFile(const fs::path& target) : target_(target) {
    if (target.empty()) throw FileError(target, ENOENT);
    destination_ = followLinks(target, target);

    struct stat st {};
    const bool exists = ::stat(destination_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) throw FileError(target, errno);
    if (exists) {
        if (S_ISDIR(st.st_mode)) throw FileError(target, EISDIR);
        // A device, FIFO or socket would be replaced by a regular file: refuse.
        if (!S_ISREG(st.st_mode)) throw FileError(target, EINVAL, "not a regular file");
        // Read-only for everyone (which root could otherwise overwrite), or for this process (its
        // permissions, a read-only file system).
        if ((st.st_mode & 0222) == 0) throw FileError(target, EACCES, "the file is read-only");
        if (::access(destination_.c_str(), W_OK) != 0) throw FileError(target, errno);
    }

    fs::path folder = destination_.parent_path();
    if (folder.empty()) folder = ".";
    // Short enough for any file system's name limit, whatever the target's name.
    const std::string stem = destination_.filename().string().substr(0, 64);
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        fs::path candidate = folder / ("." + stem + "." + randomSuffix() + ".tmp");
        // O_EXCL refuses anything already there, a planted symbolic link included.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            throw FileError(target, errno);
        }
        fd_ = fd;
        temporary_ = std::move(candidate);
    }
    if (fd_ < 0) throw FileError(target, EEXIST);
    if (exists) {
        // The replacement keeps the old file's owner where we may set it, then its exact mode (the
        // umask applied to open()'s mode, and chown clears set-id bits).
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            [[maybe_unused]] const int ignored = ::fchown(fd_, st.st_uid, st.st_gid);
        }
        if (::fchmod(fd_, mode) != 0) fail(errno);
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

void AtomicFile::fail(int errorNumber) {
    discard();
    throw FileError(target_, errorNumber);
}

void AtomicFile::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) throw FileError(target_, EBADF);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        if (n == 0) fail(EIO);
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
}

void AtomicFile::write(std::string_view bytes) {
    write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void AtomicFile::commit() {
    if (fd_ < 0) throw FileError(target_, EBADF);
    // Delayed allocation may report a full disk only here, so both are checked.
    if (::fsync(fd_) != 0) fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail(errno);
    if (::rename(temporary_.c_str(), destination_.c_str()) != 0) fail(errno);
    temporary_.clear();
    // The rename itself reaches the disk with the folder; a failure here loses nothing written.
    fs::path folder = destination_.parent_path();
    if (folder.empty()) folder = ".";
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void writeFileAtomically(const fs::path& target, std::span<const std::uint8_t> bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

void writeFileAtomically(const fs::path& target, std::string_view bytes) {
    AtomicFile file(target);
    file.write(bytes);
    file.commit();
}

std::string readFileLimited(const fs::path& file, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO named as the file cannot hang the reader before it is refused.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw FileError(file, errno,
                        errno == ENOENT ? RuntimeErrorNumber::FileNotFound
                                        : RuntimeErrorNumber::PathFileAccessError);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw FileError(file, errno);
    if (S_ISDIR(st.st_mode)) throw FileError(file, EISDIR);
    if (!S_ISREG(st.st_mode)) throw FileError(file, EINVAL, "not a regular file");
    const auto tooLarge = [&] {
        return FileError(file, EFBIG, "larger than " + std::to_string(maxBytes) + " bytes");
    };
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) throw tooLarge();
    std::string content;
    content.resize(static_cast<std::size_t>(st.st_size) + 1); // one more: a file that grew is seen
    std::size_t used = 0;
    while (true) {
        if (used == content.size()) {
            if (content.size() > maxBytes) throw tooLarge();
            content.resize(std::min(content.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(file, errno);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > maxBytes) throw tooLarge();
    content.resize(used);
    return content;
}

} // namespace quor
