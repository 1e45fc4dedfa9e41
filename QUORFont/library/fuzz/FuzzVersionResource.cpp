// Any bytes as a Windows image: the version reader answers or declines, never reads out of bounds.
#include "quor/VersionResource.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::byte> image(reinterpret_cast<const std::byte*>(data),
                                       reinterpret_cast<const std::byte*>(data) + size);
    (void)quor::readFixedFileVersion(std::span<const std::byte>(image));
    return 0;
}
