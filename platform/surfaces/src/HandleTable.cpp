// The process-wide table of surface handles. Handles count up from 1 and are never handed out twice,
// so a stale handle kept by a caller can only miss, never reach a newer surface.
#include "quor/Surface.h"

#include <limits>
#include <mutex>
#include <unordered_map>

namespace quor::gdi {

Surface::~Surface() = default;

void Surface::fillRects(std::span<const Fill> fills) {
    for (const auto& f : fills)
        fillRect(f.rect, f.color);
}

namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::int32_t, std::shared_ptr<Surface>> surfaces;
    std::int32_t last = 0;
};

Table& table() {
    // Never destroyed: surfaces may still be released from other libraries' static destructors.
    static Table* instance = new Table;
    return *instance;
}

} // namespace

std::int32_t registerSurface(std::shared_ptr<Surface> surface) {
    if (!surface) return 0;
    auto& t = table();
    std::lock_guard lock(t.mutex);
    if (t.last == std::numeric_limits<std::int32_t>::max()) return 0; // exhausted: never wrap around
    const std::int32_t handle = ++t.last;
    t.surfaces.emplace(handle, std::move(surface));
    return handle;
}

std::shared_ptr<Surface> findSurface(std::int32_t handle) {
    if (handle <= 0) return nullptr;
    auto& t = table();
    std::lock_guard lock(t.mutex);
    const auto it = t.surfaces.find(handle);
    return it == t.surfaces.end() ? nullptr : it->second;
}

bool releaseSurface(std::int32_t handle) {
    std::shared_ptr<Surface> released; // destroyed outside the lock: a surface may do work on the way out
    auto& t = table();
    {
        std::lock_guard lock(t.mutex);
        const auto it = t.surfaces.find(handle);
        if (it == t.surfaces.end()) return false;
        released = std::move(it->second);
        t.surfaces.erase(it);
    }
    return true;
}

} // namespace quor::gdi
