/*
 * Implements OutputFile: the constructor checks the target with stat and access, then creates a
 * uniquely named temporary in the same folder; commit writes, fsyncs, closes and renames it over
 * the target. Every failure path closes and unlinks the temporary before throwing
 * PathFileAccessError with the target and the strerror text, and the destructor removes a
 * temporary that was never committed.
 */
#include "OutputFile.h"

#include "quor/RuntimeError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace quor::gdi::detail {

namespace {

// The folder for the temporary: 'out.svg' gives '.', '/x' gives '/', and 'a/b.svg' gives 'a'.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

OutputFile::OutputFile(std::string target) : target_(std::move(target)) {
    if (target_.empty()) fail(ENOENT);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) fail(EISDIR);
        if (!S_ISREG(st.st_mode)) fail(EINVAL);
        // A read-only file stays as it is, even for a process that could replace it.
        if ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0) fail(EACCES);
    } else if (errno != ENOENT) {
        fail(errno);
    }
    std::random_device random;
    // Up to 16 random names are tried; only EEXIST leads to another try, and any other error fails
    // at once.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x~", random());
        temporary_ = folderOf(target_) + "/." + target_.substr(target_.rfind('/') + 1) + suffix;
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) fail(errno);
    }
    if (fd_ < 0) fail(EEXIST);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
    }
}

void OutputFile::fail(int errorNumber) {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(temporary_.c_str());
        fd_ = -1;
    }
    throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, target_ + ": " + std::strerror(errorNumber));
}

void OutputFile::commit(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) fail(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd_) != 0) fail(errno);
    // fd_ is cleared before closing, so neither fail nor the destructor closes it a second time.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int e = errno;
        ::unlink(temporary_.c_str());
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, target_ + ": " + std::strerror(e));
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temporary_.c_str());
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, target_ + ": " + std::strerror(e));
    }
}

} // namespace quor::gdi::detail
