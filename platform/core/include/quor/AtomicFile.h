// The one way the toolkit writes a file: whole or not at all.
//
// The bytes go to a temporary file created beside the target (in the same folder, so the final rename
// stays on one file system) under an unpredictable name with O_CREAT | O_EXCL, so nothing planted
// there in advance, a symbolic link included, is ever opened. Every write, the final fsync and the
// close are checked; only then is the temporary renamed over the target. Any failure removes the
// temporary, leaves the target exactly as it was and raises FileError with the system's reason.
//
// The target:
//   - a symbolic link (or a chain of them) is followed, and the file it points to is replaced: the
//     link itself stays a link;
//   - must be a regular file when it exists: devices, FIFOs, sockets and folders are refused;
//   - keeps its permission bits (and, where the process may set them, its owner and group); a new
//     file gets 0666 less the umask, as any program's would;
//   - is refused when it is read-only (no write permission bit, or no write access for this
//     process), rather than silently replaced;
//   - needs a folder that exists and that this process may create files in.
#pragma once

#include "quor/RuntimeError.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace quor {

// A file that could not be read or written: run-time error 75 "Path/File access error", with the
// path and the system's reason ("out.emf: No space left on device") in the detail.
class FileError : public RuntimeError {
  public:
    FileError(const std::filesystem::path& path, int errorNumber,
              RuntimeErrorNumber number = RuntimeErrorNumber::PathFileAccessError);
    // A refusal of the toolkit's own, with its reason ("not a regular file") and the nearest errno.
    FileError(const std::filesystem::path& path, int errorNumber, const std::string& reason);
    // The errno of the failure.
    int errorNumber() const noexcept { return errno_; }

  private:
    int errno_ = 0;
};

// A file being written. The target is checked and the temporary created by the constructor, so a
// target that cannot be written fails before any work is done; commit() publishes the bytes.
// Destroying an uncommitted AtomicFile removes the temporary and leaves the target untouched.
class AtomicFile {
  public:
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void write(std::span<const std::uint8_t> bytes);
    void write(std::string_view bytes);
    // Flushes to the disk and renames the temporary over the target. Once only.
    void commit();
    // Removes the temporary now; the target stays as it was.
    void discard() noexcept;

    // The file that commit() replaces: the target with its symbolic links followed.
    const std::filesystem::path& destination() const noexcept { return destination_; }

  private:
    [[noreturn]] void fail(int errorNumber);

    std::filesystem::path target_;      // as the caller named it (for messages)
    std::filesystem::path destination_; // links followed
    std::filesystem::path temporary_;
    int fd_ = -1;
};

// Writes `bytes` to `target` through an AtomicFile.
void writeFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole regular file of at most maxBytes. FileError for a missing file (53 "File not found"),
// and 75 for a file that is not regular, cannot be read, or is larger than maxBytes (EFBIG).
std::string readFileLimited(const std::filesystem::path& file, std::size_t maxBytes);

} // namespace quor
