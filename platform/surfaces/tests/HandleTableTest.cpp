/*
 * Checks the table that maps `int32` handles to surfaces. `registerSurface` hands out positive,
 * ever-increasing numbers, `findSurface` looks them up, and `releaseSurface` drops the table's
 * reference, under single and concurrent use.
 */
#include "quor/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <vector>

using namespace quor::gdi;

TEST(HandleTable, FindsWhatWasRegisteredUntilReleased) {
    auto surface = MemorySurface::create();
    const auto handle = registerSurface(surface);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(findSurface(handle), surface);
    EXPECT_EQ(findSurfaceAs<MemorySurface>(handle), surface);

    EXPECT_TRUE(releaseSurface(handle));
    EXPECT_EQ(findSurface(handle), nullptr);
    EXPECT_FALSE(releaseSurface(handle)); // a second release of a stale handle is reported
    // After release only the test's own pointer holds the surface.
    EXPECT_EQ(surface.use_count(), 1);    // the table let go of its reference
}

TEST(HandleTable, UnknownHandlesAreNull) {
    // Zero, negative, extreme and never-issued values all find nothing and cannot be released.
    for (const std::int32_t handle : {0, -1, -2147483647 - 1, 2147483647, 123456789}) {
        EXPECT_EQ(findSurface(handle), nullptr) << handle;
        EXPECT_FALSE(releaseSurface(handle)) << handle;
    }
    // Registering nothing yields 0, a value never handed out.
    EXPECT_EQ(registerSurface(nullptr), 0);
}

TEST(HandleTable, HandlesAreNeverReused) {
    std::set<std::int32_t> seen;
    std::int32_t previous = 0;
    for (int i = 0; i < 100; ++i) {
        const auto handle = registerSurface(MemorySurface::create());
        // Each new handle is larger than the previous one, even after releasing it at once.
        ASSERT_GT(handle, previous);
        EXPECT_TRUE(seen.insert(handle).second);
        ASSERT_TRUE(releaseSurface(handle)); // released at once: its number must still not come back
        previous = handle;
    }
}

TEST(HandleTable, ConcurrentUseGivesDistinctHandles) {
    constexpr int threads = 8, perThread = 500;
    std::vector<std::vector<std::int32_t>> handles(threads);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t)
        workers.emplace_back([&handles, t] {
            for (int i = 0; i < perThread; ++i) {
                auto surface = MemorySurface::create();
                const auto handle = registerSurface(surface);
                // A failed lookup adds an extra -1 entry, which makes the size check below fail.
                if (findSurface(handle) != surface) handles[t].push_back(-1);
                handles[t].push_back(handle);
                // Only every other handle is released, so live and released handles interleave
                // across threads.
                if (i % 2 == 0) releaseSurface(handle);
            }
        });
    for (auto& w : workers)
        w.join();
    std::vector<std::int32_t> all;
    for (const auto& h : handles)
        all.insert(all.end(), h.begin(), h.end());
    ASSERT_EQ(all.size(), std::size_t{threads * perThread}); // no lookup failed
    std::sort(all.begin(), all.end());
    // After sorting, any duplicate would be adjacent, so finding no adjacent pair means all 4000
    // are distinct.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_GT(all.front(), 0);
    // Releasing already released handles just returns false, so all of them can be released here.
    for (const auto handle : all)
        releaseSurface(handle);
}
