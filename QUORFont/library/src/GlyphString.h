// The growing font string an encoder builds. Typical symbols fit the inline buffer, so the
// translation path allocates nothing; a value of unusual length moves to the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace tavo {

class GlyphString {
  public:
    static constexpr std::size_t kInline = 256;

    GlyphString() noexcept : data_(inline_), size_(0), capacity_(kInline) {}
    GlyphString(const GlyphString&) = delete;
    GlyphString& operator=(const GlyphString&) = delete;

    void push(std::uint8_t glyph) {
        if (size_ == capacity_) grow();
        data_[size_++] = static_cast<char>(glyph);
    }
    void push(char c) { push(static_cast<std::uint8_t>(c)); }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    const char* data() const noexcept { return data_; }
    char* data() noexcept { return data_; }
    std::string_view view() const noexcept { return {data_, size_}; }
    std::uint8_t operator[](std::size_t i) const noexcept { return static_cast<std::uint8_t>(data_[i]); }

    // Keeps the first `n` glyphs.
    void truncate(std::size_t n) noexcept {
        if (n < size_) size_ = n;
    }

  private:
    void grow() {
        const std::size_t capacity = capacity_ * 2;
        auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(bigger.get(), data_, size_);
        heap_ = std::move(bigger);
        data_ = heap_.get();
        capacity_ = capacity;
    }

    char inline_[kInline]; // left uninitialised: only the first size_ bytes are ever read
    std::unique_ptr<char[]> heap_;
    char* data_;
    std::size_t size_;
    std::size_t capacity_;
};

} // namespace tavo
