// Reading the fixed file version out of a Windows executable image (PE32 or PE32+): the
// VS_FIXEDFILEINFO of the first RT_VERSION resource. Every offset is checked against the file's
// size, so a truncated or damaged file gives "no version", never a read out of bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace quor {

struct FixedFileVersion {
    std::uint32_t fileVersionMS = 0; // first field in the high 16 bits, second in the low
    std::uint32_t fileVersionLS = 0; // third field in the high 16 bits, fourth in the low
    std::uint32_t productVersionMS = 0;
    std::uint32_t productVersionLS = 0;

    std::uint16_t major() const noexcept { return static_cast<std::uint16_t>(fileVersionMS >> 16); }
    std::uint16_t minor() const noexcept { return static_cast<std::uint16_t>(fileVersionMS & 0xFFFF); }
    std::uint16_t revision() const noexcept { return static_cast<std::uint16_t>(fileVersionLS >> 16); }
    std::uint16_t build() const noexcept { return static_cast<std::uint16_t>(fileVersionLS & 0xFFFF); }
};

std::optional<FixedFileVersion> readFixedFileVersion(std::span<const std::byte> image) noexcept;

// Reads at most maxBytes of the file; a larger file is treated as having no version.
std::optional<FixedFileVersion> readFixedFileVersion(const std::filesystem::path& file,
                                                     std::size_t maxBytes = 64u << 20) noexcept;

// The folder that stands in for the Windows system directory: $QUOR_SYSTEM_DIR when it is set and
// not empty, else the folder fixed when the toolkit was built.
std::filesystem::path systemDirectory();

} // namespace quor
