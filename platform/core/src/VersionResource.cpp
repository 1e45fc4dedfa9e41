/*
 * Finds the fixed version of a PE image by walking its headers to the resource directory, then the
 * resource tree to the first version resource, then VS_VERSIONINFO to its VS_FIXEDFILEINFO. Reader
 * performs every little-endian read against the byte span and reports a read past the end as
 * nullopt. Image needs parseHeaders to succeed before version is called, since that fills the
 * section list and resource base the lookups use. Both entry points turn any exception into no
 * version.
 */
#include "quor/VersionResource.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#ifndef QUOR_DEFAULT_SYSTEM_DIR
#define QUOR_DEFAULT_SYSTEM_DIR "/usr/local/lib/quorbar/system"
#endif

namespace quor {
namespace {

constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
// The size of VS_FIXEDFILEINFO: thirteen 32-bit fields.
constexpr std::size_t kFixedFileInfoSize = 52;

// Little-endian reads that fail instead of running past the end.
class Reader {
  public:
    explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::optional<std::uint32_t> u16(std::size_t at) const { return read(at, 2); }
    std::optional<std::uint32_t> u32(std::size_t at) const { return read(at, 4); }
    // Written as a subtraction so that a large count cannot overflow at + count.
    bool has(std::size_t at, std::size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }

  private:
    std::optional<std::uint32_t> read(std::size_t at, std::size_t count) const {
        if (!has(at, count)) return std::nullopt;
        std::uint32_t value = 0;
        // Starts at the last byte and shifts it up, so the bytes 34 12 read as 0x1234.
        for (std::size_t i = count; i-- > 0;)
            value = (value << 8) | std::to_integer<std::uint32_t>(bytes_[at + i]);
        return value;
    }

    std::span<const std::byte> bytes_;
};

struct Section {
    std::uint32_t virtualAddress;
    std::uint32_t virtualSize;
    std::uint32_t rawSize;
    std::uint32_t rawOffset;
};

class Image {
  public:
    explicit Image(std::span<const std::byte> bytes) : in_(bytes) {}

    bool parseHeaders() {
        // Comparing an optional with a number treats a failed read as unequal, so a truncated
        // header fails these checks.
        if (in_.u16(0) != 0x5A4D) return false; // "MZ"
        const auto peOffset = in_.u32(0x3C);
        if (!peOffset || in_.u32(*peOffset) != 0x00004550) return false; // "PE\0\0"
        // The COFF header follows the four signature bytes: section count at +2, optional header
        // size at +16, and the optional header itself 20 bytes on.
        const std::size_t coff = *peOffset + 4u;
        const auto sectionCount = in_.u16(coff + 2);
        const auto optionalSize = in_.u16(coff + 16);
        if (!sectionCount || !optionalSize) return false;
        const std::size_t optional = coff + 20;
        const auto magic = in_.u16(optional);
        std::size_t directories = 0;
        std::size_t countField = 0;
        // PE32 and PE32+ place the count of data directories at 92 and 108, with the directories
        // right after it.
        if (magic == 0x10B) {
            countField = optional + 92;
            directories = optional + 96;
        } else if (magic == 0x20B) {
            countField = optional + 108;
            directories = optional + 112;
        } else {
            return false;
        }
        const auto directoryCount = in_.u32(countField);
        // The resource directory is the third 8-byte entry, so at least three entries must exist
        // and lie inside the optional header.
        if (!directoryCount || *directoryCount < 3) return false;
        if (directories + 3 * 8 > optional + *optionalSize) return false;
        const auto resourceRva = in_.u32(directories + 2 * 8);
        if (!resourceRva || *resourceRva == 0) return false;
        resourceRva_ = *resourceRva;

        const std::size_t table = optional + *optionalSize;
        // The section table follows the optional header, 40 bytes per section; lookups use only
        // the virtual address and the raw size and offset.
        for (std::uint32_t i = 0; i < *sectionCount; ++i) {
            const std::size_t at = table + i * 40u;
            const auto va = in_.u32(at + 12), vsize = in_.u32(at + 8), rsize = in_.u32(at + 16),
                       roff = in_.u32(at + 20);
            if (!va || !vsize || !rsize || !roff) return false;
            sections_.push_back({*va, *vsize, *rsize, *roff});
        }
        const auto base = fileOffset(resourceRva_);
        if (!base) return false;
        resourceBase_ = *base;
        return true;
    }

    // File offset of an address inside the image, if a section holds it in the file.
    std::optional<std::size_t> fileOffset(std::uint32_t rva, std::size_t length = 1) const {
        for (const auto& s : sections_) {
            if (rva < s.virtualAddress) continue;
            const std::uint64_t delta = rva - s.virtualAddress;
            // delta is 64-bit so adding length cannot wrap, and the range must lie in the
            // section's raw data; for example, rva 0x2010 in a section at 0x2000 with raw offset
            // 0x600 maps to 0x610.
            if (delta + length > s.rawSize) continue;
            const std::uint64_t at = std::uint64_t{s.rawOffset} + delta;
            // A section that holds the range while the file is cut short ends the search with no
            // offset.
            if (!in_.has(static_cast<std::size_t>(at), length)) return std::nullopt;
            return static_cast<std::size_t>(at);
        }
        return std::nullopt;
    }

    // The offset field of a resource directory entry: with `id` the entry of that numeric id,
    // without it the first entry of the directory.
    std::optional<std::uint32_t> directoryEntry(std::uint32_t directoryOffset,
                                                std::optional<std::uint32_t> id) const {
        const std::size_t dir = resourceBase_ + directoryOffset;
        // An IMAGE_RESOURCE_DIRECTORY gives its named and numbered entry counts at +12 and +14,
        // and its 8-byte entries start at +16 with the named ones first, so an id is matched only
        // past them.
        const auto named = in_.u16(dir + 12), ids = in_.u16(dir + 14);
        if (!named || !ids) return std::nullopt;
        const std::uint32_t total = *named + *ids;
        for (std::uint32_t i = 0; i < total; ++i) {
            const std::size_t entry = dir + 16 + i * 8u;
            const auto name = in_.u32(entry), target = in_.u32(entry + 4);
            if (!name || !target) return std::nullopt;
            if (!id || (i >= *named && *name == *id)) return *target;
        }
        return std::nullopt;
    }

    std::optional<FixedFileVersion> version() const {
        // In an entry's offset the high bit marks a subdirectory. The tree goes type, then name,
        // then language, and the first name and the first language are taken.
        constexpr std::uint32_t kSubdirectory = 0x80000000u;
        const auto typeDir = directoryEntry(0, kResourceTypeVersion);
        if (!typeDir || !(*typeDir & kSubdirectory)) return std::nullopt;
        const auto nameDir = directoryEntry(*typeDir & ~kSubdirectory, std::nullopt);
        if (!nameDir || !(*nameDir & kSubdirectory)) return std::nullopt;
        const auto dataEntry = directoryEntry(*nameDir & ~kSubdirectory, std::nullopt);
        if (!dataEntry || (*dataEntry & kSubdirectory)) return std::nullopt;
        // The data entry lies at an offset within the resource section, but the data address it
        // holds is an image address and goes through fileOffset with the full size.
        const std::size_t entry = resourceBase_ + *dataEntry;
        const auto dataRva = in_.u32(entry), dataSize = in_.u32(entry + 4);
        if (!dataRva || !dataSize) return std::nullopt;
        const auto data = fileOffset(*dataRva, *dataSize);
        if (!data) return std::nullopt;
        return versionInfo(*data, *dataSize);
    }

  private:
    // VS_VERSIONINFO: length, value length, type, the UTF-16 key "VS_VERSION_INFO", padding to a
    // 32-bit boundary, then VS_FIXEDFILEINFO.
    std::optional<FixedFileVersion> versionInfo(std::size_t at, std::size_t size) const {
        static constexpr char16_t kKey[] = u"VS_VERSION_INFO";
        const auto valueLength = in_.u16(at + 2);
        if (!valueLength || *valueLength < kFixedFileInfoSize) return std::nullopt;
        std::size_t pos = at + 6;
        for (char16_t c : kKey) { // includes the terminating zero
            if (in_.u16(pos) != std::uint32_t{c}) return std::nullopt;
            pos += 2;
        }
        // The key with its terminating zero is 32 bytes and ends 38 bytes in; rounding up relative
        // to the block start puts the fixed info at 40.
        pos = (pos - at + 3) / 4 * 4 + at;
        if (pos + kFixedFileInfoSize > at + size) return std::nullopt;
        if (in_.u32(pos) != kFixedFileInfoSignature) return std::nullopt;
        FixedFileVersion v;
        // These reads are not checked: the 52 bytes lie within the data, whose range fileOffset
        // has already found inside the file.
        v.fileVersionMS = *in_.u32(pos + 8);
        v.fileVersionLS = *in_.u32(pos + 12);
        v.productVersionMS = *in_.u32(pos + 16);
        v.productVersionLS = *in_.u32(pos + 20);
        return v;
    }

    Reader in_;
    std::vector<Section> sections_;
    std::uint32_t resourceRva_ = 0;
    std::size_t resourceBase_ = 0;
};

} // namespace

std::optional<FixedFileVersion> readFixedFileVersion(std::span<const std::byte> image) noexcept {
    try {
        Image pe(image);
        if (!pe.parseHeaders()) return std::nullopt;
        return pe.version();
    } catch (...) { // allocation failure for a section table of absurd size
        return std::nullopt;
    }
}

std::optional<FixedFileVersion> readFixedFileVersion(const std::filesystem::path& file,
                                                     std::size_t maxBytes) noexcept {
    try {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // A missing, empty or oversized file, or one whose size cannot be read, gives no version.
        if (ec || size == 0 || size > maxBytes) return std::nullopt;
        std::vector<std::byte> bytes(static_cast<std::size_t>(size));
        std::ifstream in(file, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            return std::nullopt;
        return readFixedFileVersion(std::span<const std::byte>(bytes));
    } catch (...) {
        return std::nullopt;
    }
}

std::filesystem::path systemDirectory() {
    if (const char* dir = std::getenv("QUOR_SYSTEM_DIR"); dir != nullptr && *dir != '\0') return dir;
    return QUOR_DEFAULT_SYSTEM_DIR;
}

} // namespace quor
