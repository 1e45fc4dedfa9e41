// Enhanced metafile records, laid out as the published EMF format defines them. Sizes and offsets
// below are byte counts within each record; every record is a multiple of four bytes long.
#include "quor/EmfWriter.h"

#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace quor::gdi {

namespace {

enum RecordType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
};

constexpr std::uint32_t MM_TEXT = 1, TRANSPARENT = 1, ALTERNATE = 1;
constexpr std::uint32_t TA_LEFT = 0, TA_BASELINE = 24;
constexpr std::uint32_t BS_SOLID = 0;
constexpr std::uint32_t GM_COMPATIBLE = 1;
constexpr std::uint8_t ANSI_CHARSET = 0, NONANTIALIASED_QUALITY = 3;
constexpr std::size_t headerSize = 108; // with both header extensions (pixel format, micrometres)
constexpr std::size_t logFontPanoseSize = 320;
constexpr std::size_t faceNameUnits = 32;
constexpr int referenceInches = 10; // header device size: ten inches square at the resolution

bool fits16(std::int32_t v) {
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

std::int32_t toHimetric(std::int64_t dots, int dpi) {
    return static_cast<std::int32_t>(std::llround(static_cast<double>(dots) * 2540.0 / dpi));
}

} // namespace

void ByteSink::u16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteSink::u32(std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
}

void ByteSink::f32(float v) {
    u32(std::bit_cast<std::uint32_t>(v));
}

void ByteSink::utf16(std::u16string_view text) {
    for (const char16_t unit : text)
        u16(static_cast<std::uint16_t>(unit));
}

void ByteSink::patch32(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes_.at(offset + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFFu);
}

EmfWriter::EmfWriter(int dpiX, int dpiY, std::u16string description)
    : dpiX_(dpiX > 0 ? std::min(dpiX, maxMetafileDpi) : defaultScreenDpi),
      dpiY_(dpiY > 0 ? std::min(dpiY, maxMetafileDpi) : defaultScreenDpi),
      description_(std::move(description)) {
    // The drawing state every reader should start from, stated rather than assumed.
    const std::pair<RecordType, std::uint32_t> state[] = {{EMR_SETMAPMODE, MM_TEXT},
                                                          {EMR_SETBKMODE, TRANSPARENT},
                                                          {EMR_SETTEXTALIGN, TA_LEFT | TA_BASELINE},
                                                          {EMR_SETPOLYFILLMODE, ALTERNATE},
                                                          {EMR_SELECTOBJECT, stockNullPen}};
    for (const auto& [type, value] : state) {
        beginRecord(type);
        body_.u32(value);
        endRecord();
    }
}

void EmfWriter::setFrame(const Rect& frame) {
    frame_ = frame;
}

void EmfWriter::beginRecord(std::uint32_t type) {
    recordStart_ = body_.size();
    body_.u32(type);
    body_.u32(0); // size, filled in by endRecord
}

void EmfWriter::endRecord() {
    body_.pad4();
    body_.patch32(recordStart_ + 4, static_cast<std::uint32_t>(body_.size() - recordStart_));
    ++records_;
}

void EmfWriter::rectl(const Rect& r) {
    body_.i32(r.left);
    body_.i32(r.top);
    // RECTL is inclusive; an edge already at the smallest coordinate stays there (an empty box).
    const auto inclusive = [](int edge) { return edge == std::numeric_limits<int>::min() ? edge : edge - 1; };
    body_.i32(inclusive(r.right));
    body_.i32(inclusive(r.bottom));
}

void EmfWriter::include(const Rect& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (!hasBounds_) {
        bounds_ = r;
        hasBounds_ = true;
        return;
    }
    bounds_.left = std::min(bounds_.left, r.left);
    bounds_.top = std::min(bounds_.top, r.top);
    bounds_.right = std::max(bounds_.right, r.right);
    bounds_.bottom = std::max(bounds_.bottom, r.bottom);
}

std::uint32_t EmfWriter::allocateObject() {
    if (!freeObjects_.empty()) {
        const auto index = freeObjects_.back();
        freeObjects_.pop_back();
        return index;
    }
    return objectCount_++;
}

void EmfWriter::selectInstead(std::optional<std::uint32_t>& current, std::uint32_t index) {
    beginRecord(EMR_SELECTOBJECT);
    body_.u32(index);
    endRecord();
    if (current) { // no longer selected: delete it and free its index
        beginRecord(EMR_DELETEOBJECT);
        body_.u32(*current);
        endRecord();
        freeObjects_.push_back(*current);
    }
    current = index;
}

void EmfWriter::useBrush(Color color) {
    color &= 0xFFFFFFu;
    if (brush_ && brushColor_ == color) return;
    const auto index = allocateObject();
    beginRecord(EMR_CREATEBRUSHINDIRECT);
    body_.u32(index);
    body_.u32(BS_SOLID);
    body_.u32(color);
    body_.u32(0); // hatch: unused for a solid brush
    endRecord();
    selectInstead(brush_, index);
    brushColor_ = color;
}

void EmfWriter::useFont(const EmfFont& font) {
    if (font_ && currentFont_ == font) return;
    const auto index = allocateObject();
    beginRecord(EMR_EXTCREATEFONTINDIRECTW);
    body_.u32(index);
    const std::size_t start = body_.size();
    // LogFont
    // Negative: the character height, not the cell height (a negative height is kept as it is, so the
    // most negative one is not negated out of range).
    body_.i32(font.height < 0 ? font.height : -font.height);
    body_.i32(0); // average width: chosen by the font's aspect
    body_.i32(font.escapement);
    body_.i32(font.escapement); // orientation of each character follows the line
    body_.i32(font.weight);
    body_.u8(font.italic ? 1 : 0);
    body_.u8(font.underline ? 1 : 0);
    body_.u8(font.strikeOut ? 1 : 0);
    body_.u8(ANSI_CHARSET);
    body_.u8(0); // OUT_DEFAULT_PRECIS
    body_.u8(0); // CLIP_DEFAULT_PRECIS
    body_.u8(NONANTIALIASED_QUALITY);
    body_.u8(0); // DEFAULT_PITCH | FF_DONTCARE
    const std::u16string_view face = std::u16string_view(font.face).substr(0, faceNameUnits - 1);
    body_.utf16(face);
    body_.zeros(2 * (faceNameUnits - face.size()));
    // The rest of a LogFontPanose (full name, style, version, panose): zero, as readers ignore it.
    body_.zeros(logFontPanoseSize - (body_.size() - start));
    endRecord();
    selectInstead(font_, index);
    currentFont_ = font;
}

void EmfWriter::fillRect(const Rect& rect, Color color) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // A polygon rather than EMR_RECTANGLE: with the null pen a rectangle loses its right and
    // bottom row of dots in some readers and not in others, while a polygon fills the same area
    // in all of them.
    const EmfPoint corners[] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    fillPolygon(corners, color);
}

void EmfWriter::fillPolygon(std::span<const EmfPoint> points, Color color) {
    if (points.size() < 3 || points.size() > 0x0FFFFFFFu) return;
    Rect box{points[0].x, points[0].y, points[0].x, points[0].y};
    bool small = true;
    for (const auto& p : points) {
        box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x), box.bottom = std::max(box.bottom, p.y);
        small = small && fits16(p.x) && fits16(p.y);
    }
    if (box.right == box.left || box.bottom == box.top) return; // no area
    useBrush(color);
    beginRecord(small ? EMR_POLYGON16 : EMR_POLYGON);
    rectl(box); // the dots the fill covers, inclusive
    body_.u32(static_cast<std::uint32_t>(points.size()));
    for (const auto& p : points) {
        if (small) {
            body_.i16(static_cast<std::int16_t>(p.x));
            body_.i16(static_cast<std::int16_t>(p.y));
        } else {
            body_.i32(p.x);
            body_.i32(p.y);
        }
    }
    endRecord();
    include(box);
}

void EmfWriter::fillEllipse(const Rect& b, Color color) {
    if (b.right <= b.left || b.bottom <= b.top) return;
    useBrush(color);
    beginRecord(EMR_ELLIPSE);
    // The box is given as drawn by GDI: the right and bottom edges are excluded.
    body_.i32(b.left);
    body_.i32(b.top);
    body_.i32(b.right);
    body_.i32(b.bottom);
    endRecord();
    include(b);
}

void EmfWriter::drawText(const EmfFont& font, EmfPoint origin, std::u16string_view text,
                         std::span<const std::int32_t> advances, Color color, const Rect& bounds) {
    if (text.empty() || advances.size() != text.size() || text.size() > 0x0FFFFFFFu) return;
    useFont(font);
    color &= 0xFFFFFFu;
    if (textColor_ != color) {
        beginRecord(EMR_SETTEXTCOLOR);
        body_.u32(color);
        endRecord();
        textColor_ = color;
    }
    constexpr std::uint32_t fixedPart = 76; // type, size, bounds, mode, scales, EmrText
    const auto chars = static_cast<std::uint32_t>(text.size());
    const std::uint32_t offString = fixedPart;
    const std::uint32_t offDx = offString + ((2 * chars + 3) & ~3u);
    beginRecord(EMR_EXTTEXTOUTW);
    rectl(bounds);
    body_.u32(GM_COMPATIBLE);
    // Scales from dots to hundredths of a millimetre, which GM_COMPATIBLE records carry.
    body_.f32(static_cast<float>(2540.0 / dpiX_));
    body_.f32(static_cast<float>(2540.0 / dpiY_));
    body_.i32(origin.x);
    body_.i32(origin.y);
    body_.u32(chars);
    body_.u32(offString);
    body_.u32(0);        // options: no clipping or opaque rectangle
    rectl({0, 0, 0, 0}); // the (unused) clipping rectangle, empty
    body_.u32(offDx);
    body_.utf16(text);
    body_.pad4();
    for (const auto advance : advances)
        body_.i32(advance);
    endRecord();
    include(bounds);
}

std::vector<std::uint8_t> EmfWriter::finish() const {
    ByteSink tail;
    std::uint32_t tailRecords = 0;
    const auto record = [&](std::uint32_t type, std::initializer_list<std::uint32_t> words) {
        tail.u32(type);
        tail.u32(static_cast<std::uint32_t>(8 + 4 * words.size()));
        for (const auto w : words)
            tail.u32(w);
        ++tailRecords;
    };
    if (brush_) {
        record(EMR_SELECTOBJECT, {stockWhiteBrush});
        record(EMR_DELETEOBJECT, {*brush_});
    }
    if (font_) {
        record(EMR_SELECTOBJECT, {stockDeviceDefaultFont});
        record(EMR_DELETEOBJECT, {*font_});
    }
    record(EMR_EOF, {0, 16, 20}); // no palette; offset of the (absent) palette; size of this record

    ByteSink description;
    if (!description_.empty()) {
        description.utf16(description_);
        description.u16(0);
        description.u16(0); // the description ends with two terminators
        description.pad4();
    }
    const std::uint32_t descriptionUnits =
        description_.empty() ? 0 : static_cast<std::uint32_t>(description_.size() + 2);
    const std::size_t headerBytes = headerSize + description.size();
    const std::size_t total = headerBytes + body_.size() + tail.size();

    const Rect bounds = hasBounds_ ? bounds_ : Rect{0, 0, 0, 0};
    const Rect frame = frame_ ? *frame_
                              : Rect{toHimetric(bounds.left, dpiX_), toHimetric(bounds.top, dpiY_),
                                     toHimetric(bounds.right, dpiX_), toHimetric(bounds.bottom, dpiY_)};
    ByteSink out;
    out.u32(EMR_HEADER);
    out.u32(static_cast<std::uint32_t>(headerBytes));
    // Bounds and frame are inclusive at both ends; an empty picture has right < left.
    out.i32(bounds.left);
    out.i32(bounds.top);
    out.i32(bounds.right - 1);
    out.i32(bounds.bottom - 1);
    out.i32(frame.left);
    out.i32(frame.top);
    out.i32(frame.right - (frame_ ? 0 : 1));
    out.i32(frame.bottom - (frame_ ? 0 : 1));
    out.u32(signature);
    out.u32(0x00010000u); // version
    out.u32(static_cast<std::uint32_t>(total));
    out.u32(1 + records_ + tailRecords);
    out.u16(static_cast<std::uint16_t>(std::min<std::uint32_t>(objectCount_, 0xFFFF)));
    out.u16(0);
    out.u32(descriptionUnits);
    out.u32(description_.empty() ? 0 : static_cast<std::uint32_t>(headerSize));
    out.u32(0); // palette entries
    // The reference device: ten inches square at the resolution, so that dots per millimetre
    // come out exactly as dpi / 25.4.
    out.i32(dpiX_ * referenceInches);
    out.i32(dpiY_ * referenceInches);
    out.i32(254);
    out.i32(254);
    out.u32(0); // no pixel format
    out.u32(0);
    out.u32(0);      // not OpenGL
    out.u32(254000); // the same size in micrometres
    out.u32(254000);
    out.bytes(description.data());
    out.bytes(body_.data());
    out.bytes(tail.data());
    return out.take();
}

void writeFileWhole(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    writeFileAtomically(fileName, bytes);
}

} // namespace quor::gdi
