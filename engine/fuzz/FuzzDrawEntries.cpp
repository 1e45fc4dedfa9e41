// The four drawing entries on a memory surface, with every field of the records taken from the input
// (extreme and non-finite numbers included): each call gives 0 or a toolkit code; a refused call
// leaves the bitmap and the record's drawn size exactly as they were; a drawn size is finite.
#include "pelo32.h"
#include "quor/Surface.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace gdi = quor::gdi;

// Reads the fuzz input front to back. Past the end, every byte read gives 0, so reads never fail
// and short inputs fall back to zeros.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Big-endian: bytes 01 02 03 04 give 0x01020304, and missing bytes shift in as zeros.
    std::int32_t i32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return static_cast<std::int32_t>(v);
    }
    // Mostly sensible values, sometimes any bit pattern at all (nan, infinities, huge numbers).
    float number(float usual) {
        // A `how` byte below 160 gives `usual`. From 160 to 229 it gives a tenth of `i32() %
        // 100000`, so -9999.9 to 9999.9. From 230 up the next four bytes are used as raw float
        // bits.
        const std::uint8_t how = byte();
        if (how < 160) return usual;
        if (how < 230) return static_cast<float>(i32() % 100000) / 10.0f;
        std::uint32_t bits = static_cast<std::uint32_t>(i32());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    std::int32_t integer(std::int32_t usual) {
        const std::uint8_t how = byte();
        if (how < 160) return usual;
        // The middle band is a signed byte, -128 to 127, which reaches small negative and
        // out-of-range values.
        if (how < 230) return static_cast<std::int8_t>(byte());
        return i32();
    }
    std::string text(std::size_t max) {
        // Length is `byte() % (max + 1)`, capped at the bytes left. For example, max 24 and a byte
        // of 30 give 5 characters.
        const std::size_t n = std::min<std::size_t>(byte() % (max + 1), size_ - pos_);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        // The string is cut at its first NUL so that `size()` matches what the engine sees through
        // `c_str()`.
        if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
        return s;
    }
    std::string rest() {
        std::string s(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
        pos_ = size_;
        if (const auto nul = s.find('\0'); nul != std::string::npos) s.resize(nul);
        return s;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // Picks which of the four entries is called. The dpi spans 72 to 582 (72 + 255 * 2).
    const int entry = in.byte() % 4;
    const int dpi = 72 + in.byte() * 2;
    auto surface = gdi::MemorySurface::create(dpi, dpi);
    auto bitmap = surface->createAndSelectBitmap(96, 64);
    // The bitmap is filled white before the snapshot, so the snapshot holds known pixels to
    // compare after a refused call.
    surface->fillRect({0, 0, 96, 64}, 0x00FFFFFF);
    const std::int32_t handle = gdi::registerSurface(surface);

    BC_DrawParams p{};
    // Entry 0 draws only symbologies 1 to 12, leaving the three two-dimensional codes to their own
    // entries.
    p.symbology = entry == 1   ? PELO32_SYM_PDF417
                  : entry == 2 ? PELO32_SYM_MAXICODE
                  : entry == 3 ? PELO32_SYM_DATAMATRIX
                               : 1 + in.byte() % 12;
    // A byte above 240 replaces the symbology with any 32-bit value, so unknown codes are reached
    // too.
    if (in.byte() > 240) p.symbology = in.i32();
    p.units = in.integer(PELO32_UNITS_MILS);
    p.upcAutoHeight = in.number(1.0f);
    p.left = in.number(0.0f);
    p.top = in.number(0.0f);
    p.drawnWidth = -1.0f; // untouched by a refused call
    p.drawnHeight = -2.0f;
    p.barWidth = in.number(10.0f);
    p.barHeight = in.number(100.0f);
    p.ratio = in.integer(25);
    p.checkDigit = in.integer(0);
    // The argument `in.byte() % 4` is read before `integer` reads its own selector byte, so the
    // usual rotation uses up one byte of its own.
    p.rotation = in.integer(in.byte() % 4);
    p.magnification = in.integer(100);
    p.barColor = in.i32();
    p.backgroundColor = in.i32();
    const std::string caption = in.text(24);
    const std::string font = in.byte() < 200 ? "DejaVu Sans" : in.text(8);
    p.fontSize = in.integer(8);
    p.fontStyle = in.integer(0);
    p.alignment = in.integer(2);
    p.captionColor = in.i32();
    // Braced initializers are evaluated left to right, so the bytes are used in a fixed order.
    BC_PDF417Params pdf{
        in.integer(0), in.integer(0), in.integer(-1), static_cast<std::int16_t>(in.byte() & 1), 0, 0};
    const std::string postal = in.text(12), country = in.text(4), service = in.text(4);
    // The strings named here stay alive until the function returns, so the record's pointers
    // outlive the call.
    BC_MaxiCodeParams maxi{in.integer(2), postal.c_str(), country.c_str(), service.c_str(), 0};
    BC_DataMatrixParams dm{0};
    // When the low three bits are zero, one input in eight, the caption is NULL.
    p.caption = (in.byte() & 7) == 0 ? nullptr : caption.c_str();
    // The value takes everything left, so it must be the last read.
    const std::string value = in.rest();
    p.value = value.c_str();
    p.fontFace = font.c_str();

    // `stride() * 64` covers every row of the 64-row bitmap.
    const std::vector<std::uint8_t> before(bitmap->data(),
                                           bitmap->data() + static_cast<std::size_t>(bitmap->stride()) * 64);
    std::int32_t rc = 0;
    // The entries are called directly, so entry 0 can also receive symbologies that
    // `drawBySymbology` would send elsewhere.
    switch (entry) {
    case 0:
        rc = BC_DrawBarCode(handle, &p);
        break;
    case 1:
        rc = BC_DrawPDF417(handle, &p, &pdf);
        break;
    case 2:
        rc = BC_DrawMaxiCode(handle, &p, &maxi);
        break;
    default:
        rc = BC_DrawDataMatrix(handle, &p, &dm);
        break;
    }
    gdi::releaseSurface(handle);
    if (rc != 0) {
        // Any nonzero result outside the toolkit's range 32500 to 32555 traps.
        if (rc < 32500 || rc > 32555) __builtin_trap();
        // 32525 may come after the bars are painted (a surface refusing a measured caption).
        if (rc != 32525 && std::memcmp(before.data(), bitmap->data(), before.size()) != 0) __builtin_trap();
        // A refused call must leave both sentinel sizes exactly as they were set.
        if (p.drawnWidth != -1.0f || p.drawnHeight != -2.0f) __builtin_trap();
    } else if (!std::isfinite(p.drawnWidth) || !std::isfinite(p.drawnHeight) || p.drawnWidth < 0 ||
               p.drawnHeight < 0) {
        __builtin_trap();
    }
    return 0;
}
