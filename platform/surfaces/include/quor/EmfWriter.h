// The toolkit's own writer of enhanced metafiles (EMF): the records that bar codes are drawn with,
// serialised little-endian through a byte sink. Coordinates are device dots of a reference device
// (map mode MM_TEXT); the header's device and millimetre sizes carry that device's resolution.
//
// What a file holds, in order: EMR_HEADER (bounds, frame, resolution, description); the drawing
// state (map mode, background mode transparent, text alignment left/baseline, polygon fill mode,
// null pen); then per shape the brush of its colour (EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, the
// previous brush deleted with EMR_DELETEOBJECT) and EMR_POLYGON16 (EMR_POLYGON when a coordinate
// needs more than 16 bits) or EMR_ELLIPSE; text as EMR_EXTCREATEFONTINDIRECTW, EMR_SETTEXTCOLOR
// and EMR_EXTTEXTOUTW with the advance of every character; finally the objects are deselected and
// deleted and EMR_EOF ends the file.
#pragma once

#include "quor/Surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::gdi {

// A growing little-endian byte buffer.
class QUOR_GDI_API ByteSink {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    void bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
    // UTF-16 code units, without a terminator.
    void utf16(std::u16string_view text);
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Zero bytes up to the next multiple of four.
    void pad4() { zeros((4 - bytes_.size() % 4) % 4); }
    // Overwrites the 32-bit word at `offset` (which must lie inside what was written).
    void patch32(std::size_t offset, std::uint32_t v);

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& data() const { return bytes_; }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

struct EmfPoint {
    std::int32_t x = 0, y = 0;
};

// The logical font of a text record.
struct EmfFont {
    std::u16string face;       // at most 31 UTF-16 units are kept
    std::int32_t height = 0;   // character height in dots (the em size, without internal leading)
    std::int32_t weight = 400; // 400 normal, 700 bold
    bool italic = false, underline = false, strikeOut = false;
    std::int32_t escapement = 0; // tenths of a degree, counter-clockwise

    bool operator==(const EmfFont&) const = default;
};

class QUOR_GDI_API EmfWriter {
  public:
    // Stock objects (the high bit marks them) and the record types written.
    static constexpr std::uint32_t stockWhiteBrush = 0x80000000u, stockNullPen = 0x80000008u,
                                   stockDeviceDefaultFont = 0x8000000Eu;
    static constexpr std::uint32_t signature = 0x464D4520u; // " EMF"

    // The highest resolution a header can state exactly (its device size is ten inches of dots).
    static constexpr int maxMetafileDpi = 1'000'000;
    // `description` is stored as the header's description text (nothing when empty). A resolution
    // that is not positive is taken as the screen's; one above maxMetafileDpi as that.
    EmfWriter(int dpiX, int dpiY, std::u16string description = {});

    // The picture frame in hundredths of a millimetre; when never set it is the bounds of what
    // was drawn, converted at the reference resolution.
    void setFrame(const Rect& frame);

    void fillRect(const Rect& rect, Color color);                    // [left, right) x [top, bottom)
    void fillPolygon(std::span<const EmfPoint> points, Color color); // odd-even fill, at least 3 points
    void fillEllipse(const Rect& bounds, Color color);
    // A run of text whose baseline starts at `origin`; `advances` holds one advance in dots per
    // character (as many as `text` has units) and `bounds` the area the text covers.
    void drawText(const EmfFont& font, EmfPoint origin, std::u16string_view text,
                  std::span<const std::int32_t> advances, Color color, const Rect& bounds);

    // The complete file as it stands (header, records, object clean-up, end of file).
    std::vector<std::uint8_t> finish() const;

    // Bounds of all that was drawn, [left, right) x [top, bottom); empty when nothing was.
    Rect bounds() const { return bounds_; }
    bool hasBounds() const { return hasBounds_; }

  private:
    void beginRecord(std::uint32_t type);
    void endRecord();
    void useBrush(Color color);
    void useFont(const EmfFont& font);
    std::uint32_t allocateObject();
    // Selects the new object `index` in place of `current`, which is deleted.
    void selectInstead(std::optional<std::uint32_t>& current, std::uint32_t index);
    void include(const Rect& r);
    void rectl(const Rect& inclusiveExclusive); // written inclusive-inclusive

    int dpiX_, dpiY_;
    std::u16string description_;
    ByteSink body_;
    std::size_t recordStart_ = 0;
    std::uint32_t records_ = 0;
    std::optional<Rect> frame_;
    Rect bounds_{};
    bool hasBounds_ = false;

    std::vector<std::uint32_t> freeObjects_;
    std::uint32_t objectCount_ = 1; // index 0 is reserved for the metafile itself
    std::optional<std::uint32_t> brush_, font_;
    Color brushColor_ = 0;
    EmfFont currentFont_;
    std::optional<Color> textColor_;
};

// Writes `bytes` to `fileName` whole or not at all, through quor::AtomicFile (quor/AtomicFile.h).
// Throws quor::FileError, run-time error 75 ("Path/File access error"), with the file name and the
// system's reason; the target is then as it was.
QUOR_GDI_API void writeFileWhole(const std::string& fileName, std::span<const std::uint8_t> bytes);

} // namespace quor::gdi
