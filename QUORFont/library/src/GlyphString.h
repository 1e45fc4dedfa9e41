// The growing font string an encoder builds. Typical symbols fit the inline buffer, so the
// translation path allocates nothing; a value of unusual length spills to the heap.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

class GlyphString {
public:
    static constexpr std::size_t kInline = 256;

    void push(std::uint8_t glyph) {
        if (spill_.empty()) {
            if (size_ < kInline) {
                inline_[size_++] = static_cast<char>(glyph);
                return;
            }
            spill_.reserve(kInline * 2);
            spill_.assign(inline_.data(), size_);
        }
        spill_.push_back(static_cast<char>(glyph));
        ++size_;
    }
    void push(char c) { push(static_cast<std::uint8_t>(c)); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    const char* data() const noexcept { return spill_.empty() ? inline_.data() : spill_.data(); }
    char* data() noexcept { return spill_.empty() ? inline_.data() : spill_.data(); }
    std::string_view view() const noexcept { return {data(), size_}; }
    std::uint8_t operator[](std::size_t i) const noexcept { return static_cast<std::uint8_t>(data()[i]); }

    // Keeps the first `n` glyphs.
    void truncate(std::size_t n) noexcept {
        if (n >= size_) return;
        size_ = n;
        if (!spill_.empty()) spill_.resize(n);
    }

    // Inserts one glyph before position `at`.
    void insert(std::size_t at, std::uint8_t glyph) {
        push(glyph);
        char* d = data();
        for (std::size_t i = size_ - 1; i > at; --i) d[i] = d[i - 1];
        d[at] = static_cast<char>(glyph);
    }

private:
    std::array<char, kInline> inline_{};
    std::string spill_;
    std::size_t size_ = 0;
};

} // namespace tavo
