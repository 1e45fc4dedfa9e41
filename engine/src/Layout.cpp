#include "Layout.h"

#include "quor/BC_Errors.h"

#include <algorithm>
#include <cmath>

namespace quor::pelo {
namespace {

// The bars of a symbol before the caption is placed: the extent, and where the bars begin and end
// (the caption aligns with the bars, not with the quiet zones).
struct Body {
    int width = 0;
    int height = 0;
    int barsLeft = 0;
    int barsRight = 0;
};

Body layoutLinear(const Symbol& s, const Dimensions& d, Layout& out) {
    Body body;
    int x = s.quietLeft * d.narrow;
    body.barsLeft = x;
    for (const auto& e : s.elements) {
        const int w = s.twoWidth ? (e.wide ? d.wide : d.narrow) : e.modules * d.narrow;
        if (e.bar) out.bars.push_back(gdi::Rect{x, 0, x + w, d.barHeight});
        x += w;
    }
    body.barsRight = x;
    body.width = x + s.quietRight * d.narrow;
    body.height = d.barHeight;
    return body;
}

Body layoutPostNet(const Symbol& s, const Dimensions& d, Layout& out) {
    Body body;
    int x = d.postNetQuiet;
    body.barsLeft = x;
    for (bool tall : s.tallBars) {
        const int h = tall ? d.postNetTall : d.postNetShort;
        out.bars.push_back(gdi::Rect{x, d.postNetTall - h, x + d.postNetBar, d.postNetTall});
        body.barsRight = x + d.postNetBar;
        x += d.postNetPitch;
    }
    body.width = body.barsRight + d.postNetQuiet;
    body.height = d.postNetTall;
    return body;
}

// PDF417 rows and Data Matrix modules: each row's dark runs become one rectangle.
Body layoutMatrix(const Symbol& s, const Dimensions& d, Layout& out) {
    const int quiet = s.quietLeft * d.narrow;
    int rowHeight = d.narrow;
    if (!d.squareModules) {
        // PDF417: the bar height is shared by the rows, but a row is never lower than 3 modules.
        const int perRow = static_cast<int>(std::lround(static_cast<double>(d.barHeight) / s.rows));
        rowHeight = std::max(3 * d.narrow, perRow);
    }
    // A dark run that continues the same run of the row above lengthens that rectangle instead of
    // starting another: fewer shapes, and no seams inside the finder and guard columns when a vector
    // reader draws the picture at a fractional scale.
    struct Run {
        int begin, end;
        std::size_t bar; // index in out.bars
    };
    std::vector<Run> above, current; // dark runs of the row above and of this row, left to right
    for (int r = 0; r < s.rows; ++r) {
        const int top = quiet + r * rowHeight;
        current.clear();
        std::size_t k = 0; // the first run above that may still match
        int c = 0;
        while (c < s.columns) {
            if (!s.modules[static_cast<std::size_t>(r * s.columns + c)]) {
                ++c;
                continue;
            }
            int end = c + 1;
            while (end < s.columns && s.modules[static_cast<std::size_t>(r * s.columns + end)])
                ++end;
            while (k < above.size() && above[k].begin < c)
                ++k;
            if (k < above.size() && above[k].begin == c && above[k].end == end) {
                out.bars[above[k].bar].bottom = top + rowHeight;
                current.push_back({c, end, above[k].bar});
            } else {
                current.push_back({c, end, out.bars.size()});
                out.bars.push_back(
                    gdi::Rect{quiet + c * d.narrow, top, quiet + end * d.narrow, top + rowHeight});
            }
            c = end;
        }
        std::swap(above, current);
    }
    Body body;
    body.barsLeft = quiet;
    body.barsRight = quiet + s.columns * d.narrow;
    body.width = body.barsRight + quiet;
    body.height = 2 * quiet + s.rows * rowHeight;
    return body;
}

// MaxiCode: 33 rows of hexagons, W (the module width) apart within a row, the odd rows moved right by
// half a module, rows about 0.866 W apart; the bullseye of three dark rings about the centre.
Body layoutMaxiCode(const Symbol& s, const Dimensions& d, Layout& out) {
    const double w = d.narrow;
    const double v = w * 2.0 / std::sqrt(3.0); // the hexagon's long diameter
    const int rowPitch = std::max(1, static_cast<int>(std::lround(w * std::sqrt(3.0) / 2.0)));
    const double quiet = s.quietLeft * d.narrow;
    // Vertex offsets of a pointy-topped hexagon, in the order they are drawn.
    const std::array<gdi::PointF, 6> corner = {gdi::PointF{0, -v / 2}, {w / 2, -v / 4},
                                               {w / 2, v / 4},         {0, v / 2},
                                               {-w / 2, v / 4},        {-w / 2, -v / 4}};
    for (int r = 0; r < s.rows; ++r) {
        const bool odd = (r & 1) != 0;
        const double cy = quiet + v / 2 + r * rowPitch;
        for (int c = 0; c < s.columns - (odd ? 1 : 0); ++c) {
            if (!s.modules[static_cast<std::size_t>(r * s.columns + c)]) continue;
            const double cx = quiet + (odd ? w : w / 2) + c * w;
            Hexagon h;
            for (std::size_t k = 0; k < 6; ++k)
                h[k] = gdi::PointF{std::round(cx + corner[k].x), std::round(cy + corner[k].y)};
            out.hexagons.push_back(h);
        }
    }
    const double height = (s.rows - 1) * rowPitch + v;
    const double bx = quiet + 14.5 * w;
    const double by = quiet + height / 2;
    const double step = (9 * w - v) / 5; // six diameters from 9W down to V
    for (int k = 5; k >= 0; --k) {
        const double r = (v + step * k) / 2;
        out.rings.push_back(
            Ring{gdi::RectF{std::round(bx - r), std::round(by - r), std::round(bx + r), std::round(by + r)},
                 (k % 2) == 1});
    }
    Body body;
    body.barsLeft = static_cast<int>(quiet);
    body.barsRight = static_cast<int>(quiet) + 30 * d.narrow;
    body.width = body.barsRight + static_cast<int>(quiet);
    body.height = static_cast<int>(std::ceil(height)) + 2 * static_cast<int>(quiet);
    return body;
}

void shift(Layout& l, int dx, int dy) {
    for (auto& r : l.bars)
        r = gdi::Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    for (auto& h : l.hexagons)
        for (auto& p : h)
            p = gdi::PointF{p.x + dx, p.y + dy};
    for (auto& g : l.rings)
        g.bounds =
            gdi::RectF{g.bounds.left + dx, g.bounds.top + dy, g.bounds.right + dx, g.bounds.bottom + dy};
}

} // namespace

std::int32_t layoutSymbol(const Symbol& symbol, const Dimensions& dims,
                          const std::optional<CaptionRequest>& caption, const MeasureText& measure,
                          Layout& layout) {
    layout = Layout{};
    if (symbol.retail && caption && caption->alignment != 0)
        return layoutRetail(symbol, dims, caption->font.face, measure, layout);
    Body body;
    switch (symbol.shape) {
    case Shape::Linear:
        body = layoutLinear(symbol, dims, layout);
        break;
    case Shape::PostNet:
        body = layoutPostNet(symbol, dims, layout);
        break;
    case Shape::Matrix:
        body = layoutMatrix(symbol, dims, layout);
        break;
    case Shape::MaxiCode:
        body = layoutMaxiCode(symbol, dims, layout);
        break;
    }
    layout.width = body.width;
    layout.height = body.height;
    // Bars so wide or so tall that the painters could not place them exactly (see kMaxExtentDots).
    if (body.width > kMaxExtentDots) return bc_errors::BC_ERR_INVALID_BAR_WIDTH;
    if (body.height > kMaxExtentDots) return bc_errors::BC_ERR_INVALID_BAR_HEIGHT;
    if (!caption || caption->alignment == 0 || caption->text.empty()) return 0;

    const auto extent = measure(caption->font, caption->text);
    if (!extent || extent->width < 0 || extent->height <= 0) return bc_errors::BC_ERR_SELECT_FONT;
    // Painters work in fixed point (Qt's rasteriser wraps beyond 2^25 dots): a caption that would
    // make the symbol wider or taller than kMaxExtentDots cannot be drawn where it was planned.
    if (extent->width > kMaxExtentDots - body.width || extent->height > kMaxExtentDots - body.height)
        return bc_errors::BC_ERR_DRAW_CAPTION;
    const int tw = extent->width, th = extent->height;
    const int column = (caption->alignment - 1) % 3; // 0 left, 1 centre, 2 right
    const bool above = caption->alignment >= 4;
    const int barsWidth = body.barsRight - body.barsLeft;
    int cx = column == 0   ? body.barsLeft
             : column == 1 ? body.barsLeft + (barsWidth - tw) / 2
                           : body.barsRight - tw;
    int dx = 0;
    if (cx < 0) { // a caption wider than the symbol widens the extent
        dx = -cx;
        cx = 0;
    }
    const int dy = above ? th : 0;
    shift(layout, dx, dy);
    layout.width = std::max(body.width + dx, cx + tw);
    layout.height = body.height + th;
    const int cy = above ? 0 : body.height;
    layout.captions.push_back(
        Layout::Caption{caption->font, caption->text, gdi::Rect{cx, cy, cx + tw, cy + th}});
    return 0;
}

gdi::Rect turnRect(const gdi::Rect& r, int w, int h, int rotation, int ox, int oy) {
    switch (rotation & 3) {
    case 1:
        return gdi::Rect{ox + r.top, oy + w - r.right, ox + r.bottom, oy + w - r.left};
    case 2:
        return gdi::Rect{ox + w - r.right, oy + h - r.bottom, ox + w - r.left, oy + h - r.top};
    case 3:
        return gdi::Rect{ox + h - r.bottom, oy + r.left, ox + h - r.top, oy + r.right};
    default:
        return gdi::Rect{ox + r.left, oy + r.top, ox + r.right, oy + r.bottom};
    }
}

gdi::PointF turnPoint(gdi::PointF p, int w, int h, int rotation, int ox, int oy) {
    switch (rotation & 3) {
    case 1:
        return gdi::PointF{ox + p.y, oy + w - p.x};
    case 2:
        return gdi::PointF{ox + w - p.x, oy + h - p.y};
    case 3:
        return gdi::PointF{ox + h - p.y, oy + p.x};
    default:
        return gdi::PointF{ox + p.x, oy + p.y};
    }
}

} // namespace quor::pelo
