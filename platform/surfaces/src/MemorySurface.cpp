// Bitmaps and the memory surface. Rectangles, the engine's commonest shape, are filled by writing
// the pixel words directly; other shapes and text go through an aliased QPainter on the same image.
#include "QtDrawing.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quor::gdi {

// The pixels always live in a 32-bit RGB image; planes and bitsPerPixel are recorded beside it,
// and a bitsPerPixel of 1 changes how colours are mapped in deviceColor.
struct Bitmap::Impl {
    QImage image;
    int planes = 1;
    int bitsPerPixel = 32;
};

Bitmap::Bitmap(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Bitmap::~Bitmap() = default;

std::shared_ptr<Bitmap> Bitmap::create(int width, int height, int planes, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || width > maxBitmapDimension || height > maxBitmapDimension)
        return nullptr;
    // The area is checked in 64 bits, so width * height cannot overflow int before it is compared
    // with maxBitmapPixels.
    if (std::int64_t{width} * height > maxBitmapPixels) return nullptr;
    // Only one plane and 1, 24 or 32 bits per pixel are accepted; the image format is RGB32 in
    // every case.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->image = QImage(width, height, QImage::Format_RGB32);
    if (impl->image.isNull()) return nullptr; // out of memory
    // New bitmaps start opaque black.
    impl->image.fill(0xFF000000u);
    impl->planes = planes;
    impl->bitsPerPixel = bitsPerPixel;
    return std::shared_ptr<Bitmap>(new Bitmap(std::move(impl)));
}

int Bitmap::width() const {
    return impl_->image.width();
}
int Bitmap::height() const {
    return impl_->image.height();
}
int Bitmap::planes() const {
    return impl_->planes;
}
int Bitmap::bitsPerPixel() const {
    return impl_->bitsPerPixel;
}

std::optional<Color> Bitmap::pixel(int x, int y) const {
    const QImage& image = impl_->image;
    // Coordinates outside the image give no colour rather than a clamped one.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return std::nullopt;
    const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    return detail::fromArgb(row[x]);
}

const std::uint8_t* Bitmap::data() const {
    return impl_->image.constBits();
}
int Bitmap::stride() const {
    return static_cast<int>(impl_->image.bytesPerLine());
}
// A deep copy, so later drawing on this bitmap does not change the returned image.
QImage Bitmap::toImage() const {
    return impl_->image.copy();
}

// Drops the top byte of the colour; for a 1-bit bitmap it then maps to pure black or white by
// weighted luminance. Example: 0x808080 gives 299·128 + 587·128 + 114·128 = 128000, which reaches
// the threshold, so white.
Color Bitmap::deviceColor(Color color) const {
    color &= 0xFFFFFFu;
    if (impl_->bitsPerPixel != 1) return color;
    const unsigned r = color & 0xFFu, g = (color >> 8) & 0xFFu, b = (color >> 16) & 0xFFu;
    // Rec. 601 luminance, compared with mid-grey: at or above it the pixel is white.
    return (299 * r + 587 * g + 114 * b) >= 128 * 1000 ? 0xFFFFFFu : 0u;
}

MemorySurface::MemorySurface(int dpiX, int dpiY, int bitsPerPixel)
    : dpiX_(dpiX), dpiY_(dpiY), bitsPerPixel_(bitsPerPixel) {}
MemorySurface::~MemorySurface() = default;

std::shared_ptr<MemorySurface> MemorySurface::create(int dpiX, int dpiY, int bitsPerPixel) {
    if (dpiX <= 0 || dpiY <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return nullptr;
    return std::shared_ptr<MemorySurface>(new MemorySurface(dpiX, dpiY, bitsPerPixel));
}

// Any depth other than 1 or 24 becomes 32, so create never rejects the result for its depth; it
// can still fail on the reference's dpi.
std::shared_ptr<MemorySurface> MemorySurface::createCompatible(const Surface& reference) {
    const int bpp =
        reference.bitsPerPixel() == 1 || reference.bitsPerPixel() == 24 ? reference.bitsPerPixel() : 32;
    return create(reference.dpiX(), reference.dpiY(), bpp);
}

// Swaps the bitmap in and hands back the one selected before, which may be null.
std::shared_ptr<Bitmap> MemorySurface::selectBitmap(std::shared_ptr<Bitmap> bitmap) {
    std::swap(bitmap_, bitmap);
    return bitmap;
}

std::shared_ptr<Bitmap> MemorySurface::bitmap() const {
    return bitmap_;
}

// On failure the previously selected bitmap stays selected and null is returned.
std::shared_ptr<Bitmap> MemorySurface::createAndSelectBitmap(int width, int height) {
    auto bitmap = Bitmap::create(width, height, 1, bitsPerPixel_);
    if (bitmap) bitmap_ = bitmap;
    return bitmap;
}

std::optional<Color> MemorySurface::pixel(int x, int y) const {
    return bitmap_ ? bitmap_->pixel(x, y) : std::nullopt;
}

int MemorySurface::dpiX() const {
    return dpiX_;
}
int MemorySurface::dpiY() const {
    return dpiY_;
}
int MemorySurface::bitsPerPixel() const {
    return bitsPerPixel_;
}

// Right and bottom are exclusive: the rectangle is clipped to the image, and nothing is drawn when
// it is empty after clipping, as with left 10 and right 10.
void MemorySurface::fillRect(const Rect& rect, Color color) {
    if (!bitmap_) return;
    QImage& image = bitmap_->impl_->image;
    const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
    const int right = std::min(rect.right, image.width()), bottom = std::min(rect.bottom, image.height());
    if (left >= right || top >= bottom) return;
    // The colour is mapped for the bitmap's depth once, then the same word is written into every
    // pixel.
    const std::uint32_t word = detail::toArgb(bitmap_->deviceColor(color));
    // One look-up of the pixels for the whole rectangle: scanLine() checks for sharing on every
    // call, which dominates tall, narrow bars.
    uchar* const bits = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
        std::fill(row + left, row + right, word);
    }
}

// Gives the same pixels as one fillRect per entry in order, but rows covered by the same set of
// rectangles are painted once and copied. Example: a background {0,0,100,50} and a bar
// {10,10,20,40} give edges 0, 10, 40, 50; in band 10–40, row 10 is painted background then bar,
// and rows 11–39 copy columns 0–100 as one run.
void MemorySurface::fillRects(std::span<const Fill> fills) {
    if (!bitmap_ || fills.empty()) return;
    QImage& image = bitmap_->impl_->image;
    const int width = image.width(), height = image.height();
    // Clip once; remember each rectangle's pixel word.
    struct Clipped {
        int left, top, right, bottom;
        std::uint32_t word;
    };
    std::vector<Clipped> rects;
    rects.reserve(fills.size());
    // Sized height + 1 because a clipped bottom can equal height.
    std::vector<std::uint8_t> isEdge(static_cast<std::size_t>(height) + 1,
                                     0); // rows where a rectangle starts or ends
    for (const auto& f : fills) {
        const int left = std::max(f.rect.left, 0), top = std::max(f.rect.top, 0);
        const int right = std::min(f.rect.right, width), bottom = std::min(f.rect.bottom, height);
        if (left >= right || top >= bottom) continue;
        // Rectangles that clip to nothing are dropped here and never take part in the banding.
        rects.push_back({left, top, right, bottom, detail::toArgb(bitmap_->deviceColor(f.color))});
        isEdge[static_cast<std::size_t>(top)] = isEdge[static_cast<std::size_t>(bottom)] = 1;
    }
    // The edge rows in ascending order; each consecutive pair bounds one band.
    std::vector<int> edges;
    for (int y = 0; y <= height; ++y)
        if (isEdge[static_cast<std::size_t>(y)]) edges.push_back(y);
    uchar* const bits = image.bits();
    const auto stride = static_cast<std::size_t>(image.bytesPerLine());
    auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
    };
    // Between two consecutive edges the same rectangles cover every row: paint the band's first row,
    // then copy the columns they cover (merged into runs) to the rows below.
    // The rectangles by their tops; those covering the current band, in drawing order.
    std::vector<std::size_t> byTop(rects.size()), active;
    // byTop holds indices into rects, which keep the order of fills, so a smaller index means
    // drawn earlier.
    for (std::size_t i = 0; i < rects.size(); ++i)
        byTop[i] = i;
    const auto higher = [&](std::size_t a, std::size_t b) { return rects[a].top < rects[b].top; };
    if (!std::is_sorted(byTop.begin(), byTop.end(), higher)) // shapes laid out row by row already are
        std::stable_sort(byTop.begin(), byTop.end(), higher);
    std::size_t next = 0;
    std::vector<std::pair<int, int>> runs;
    for (std::size_t b = 0; b + 1 < edges.size(); ++b) {
        const int y0 = edges[b], y1 = edges[b + 1];
        // A rectangle whose bottom is at or above the band's top no longer covers it; erase_if
        // keeps the order of the rest.
        std::erase_if(active, [&](std::size_t i) { return rects[i].bottom <= y0; });
        // Those starting here come in drawing order (a stable sort by top): merge them in.
        const auto kept = static_cast<std::ptrdiff_t>(active.size());
        // Every rectangle's top is an edge, so each one is reached exactly when its band begins.
        for (; next < byTop.size() && rects[byTop[next]].top == y0; ++next)
            active.push_back(byTop[next]);
        // Merging by index value restores drawing order across the kept and the new rectangles, so
        // later fills overwrite earlier ones on the band's first row.
        std::inplace_merge(active.begin(), active.begin() + kept, active.end());
        std::uint32_t* first = row(y0);
        runs.clear();
        for (std::size_t i : active) {
            const auto& r = rects[i];
            std::fill(first + r.left, first + r.right, r.word);
            runs.emplace_back(r.left, r.right);
        }
        // A band one row high has nothing below its first row to copy.
        if (runs.empty() || y1 - y0 < 2) continue;
        // Usually one rectangle (the background) holds all the others: one run.
        int lo = runs.front().first, hi = runs.front().second;
        for (const auto& [l, r] : runs)
            lo = std::min(lo, l), hi = std::max(hi, r);
        // If any single run spans the extremes it covers every other run, so it alone is copied;
        // otherwise the runs are sorted by left edge for merging.
        if (std::any_of(runs.begin(), runs.end(),
                        [&](const auto& run) { return run.first == lo && run.second == hi; })) {
            runs.assign(1, {lo, hi});
        } else {
            std::sort(runs.begin(), runs.end());
        }
        // Merges overlapping or touching runs in place, e.g. (0,5), (5,9), (12,20) become (0,9),
        // (12,20), so no column is copied twice.
        std::size_t merged = 0;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            if (runs[i].first <= runs[merged].second)
                runs[merged].second = std::max(runs[merged].second, runs[i].second);
            else
                runs[++merged] = runs[i];
        }
        runs.resize(merged + 1);
        // Columns outside every run are left as they were on each row, as separate fillRect calls
        // would leave them.
        for (int y = y0 + 1; y < y1; ++y) {
            std::uint32_t* target = row(y);
            for (const auto& [l, r] : runs)
                std::memcpy(target + l, first + l, static_cast<std::size_t>(r - l) * sizeof(std::uint32_t));
        }
    }
}

// Other shapes go through a painter set up by prepareExact, with the colour mapped for the
// bitmap's depth.
void MemorySurface::fillPolygon(std::span<const PointF> points, Color color) {
    if (!bitmap_) return;
    QPainter painter(&bitmap_->impl_->image);
    detail::prepareExact(painter);
    detail::paintPolygon(painter, points, bitmap_->deviceColor(color));
}

void MemorySurface::fillEllipse(const RectF& bounds, Color color) {
    if (!bitmap_) return;
    QPainter painter(&bitmap_->impl_->image);
    detail::prepareExact(painter);
    detail::paintEllipse(painter, bounds, bitmap_->deviceColor(color));
}

bool MemorySurface::drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) {
    // Upright or quarter-turned text without lines: the cached glyphs, each placed at its advance as
    // measured, turned with the text. Anything else goes through a painter.
    if (font.escapement % 900 == 0 && !font.underline && !font.strikeOut && std::isfinite(topLeft.x) &&
        std::isfinite(topLeft.y)) {
        // The cache lock is held for the whole loop, since the glyphs are read from the cached
        // font while drawing.
        const auto lock = detail::lockFontCache();
        detail::CachedFont* cached = detail::cachedFont(font, dpiY_);
        // A font that cannot be made fails the call even with no bitmap selected; with a font but
        // no bitmap the text is accepted and nothing is drawn.
        if (!cached) return false;
        if (!bitmap_) return true;
        QImage& image = bitmap_->impl_->image;
        const int width = image.width(), height = image.height();
        uchar* const bits = image.bits();
        const auto stride = static_cast<std::size_t>(image.bytesPerLine());
        const std::uint32_t word = detail::toArgb(bitmap_->deviceColor(color));
        // Escapement is in tenths of a degree; the quarter turn is normalised to 0–3, so -900
        // gives ((-1 % 4) + 4) % 4 = 3, the same as 2700.
        const int quarter = ((font.escapement / 900) % 4 + 4) % 4;
        const int ax = static_cast<int>(std::lround(topLeft.x)),
                  ay = static_cast<int>(std::lround(topLeft.y));
        double pen = 0;
        for (char ch : text) {
            auto& g = detail::glyphOf(*cached, static_cast<unsigned char>(ch));
            // Each glyph starts at the rounded running total, not at a sum of rounded advances, so
            // rounding never builds up along the line.
            const int at = static_cast<int>(std::llround(pen));
            pen += g.advance;
            // The pen's place on the device: along the turned baseline.
            const int px = ax + (quarter == 0 ? at : quarter == 2 ? -at : 0);
            const int py = ay + (quarter == 1 ? -at : quarter == 3 ? at : 0);
            for (const auto& span : g.turned(quarter)) {
                const int y = py + span.y;
                // Each span is clipped to the image, so glyphs partly off the bitmap draw only
                // their visible part.
                if (y < 0 || y >= height) continue;
                const int left = std::max(0, px + span.left), right = std::min(width, px + span.right);
                if (left >= right) continue;
                auto* row = reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
                std::fill(row + left, row + right, word);
            }
        }
        return true;
    }
    if (!detail::makeFont(font, dpiY_)) return false;
    if (!bitmap_) return true; // like any drawing without a bitmap: accepted, nothing to show
    QPainter painter(&bitmap_->impl_->image);
    detail::prepareExact(painter);
    return detail::paintText(painter, font, dpiY_, topLeft, text, bitmap_->deviceColor(color));
}

// Measuring needs no bitmap; it uses the surface's vertical dpi, as drawing does.
std::optional<TextExtent> MemorySurface::measureText(const FontRequest& font, std::string_view text) const {
    return detail::measure(font, dpiY_, text);
}

} // namespace quor::gdi
