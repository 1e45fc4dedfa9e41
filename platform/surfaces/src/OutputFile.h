// Writing a finished file: whole or not at all. The bytes go to a temporary file made beside the
// target with O_CREAT | O_EXCL, are flushed to the disk and renamed over the target; any failure
// removes the temporary, leaves the target as it was and raises run-time error 75 with the path and
// the system's reason ("out.svg: No such file or directory").
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quor::gdi::detail {

class OutputFile {
  public:
    // Checks the target and creates the temporary, so a target that cannot be written fails before
    // anything is drawn. A target that exists must be a regular file with a write permission bit.
    explicit OutputFile(std::string target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes `bytes`, flushes them and renames the temporary over the target. Once only.
    void commit(std::span<const std::uint8_t> bytes);
    const std::string& target() const { return target_; }

  private:
    [[noreturn]] void fail(int errorNumber);
    std::string target_, temporary_;
    int fd_ = -1;
};

} // namespace quor::gdi::detail
