// The four exported entries: check the record, encode, lay the symbol out on whole dots, and only then
// paint it, so that an error leaves the surface as it was. No exception crosses the C boundary.
#include "pelo32.h"

#include "Encode.h"
#include "Layout.h"

#include "quor/BC_Errors.h"
#include "quor/Surface.h"
#include "quor/Symbology.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace quor::pelo {
namespace {
namespace be = quor::bc_errors;

constexpr double kUpcNominalModuleMils = 13.0;
constexpr double kMinimumLinearModuleMils = 7.5; // the smallest X the application standards admit
constexpr double kMaxBarWidthMils = 1000.0;
constexpr double kMaxBarHeightMils = 50000.0;
constexpr int kMaxFontPoints = 1000;
constexpr int kMaxDpi = 10000; // keeps every extent in dots well inside 32-bit coordinates

// The public header's numbering is the table's.
#define PELO32_CHECK_CODE(name, id) static_assert(name == codeOf(Symbology::id));
PELO32_CHECK_CODE(PELO32_SYM_CODE39, Code39)
PELO32_CHECK_CODE(PELO32_SYM_INTER2OF5, Inter2of5)
PELO32_CHECK_CODE(PELO32_SYM_CODABAR, Codabar)
PELO32_CHECK_CODE(PELO32_SYM_MSI, MSI)
PELO32_CHECK_CODE(PELO32_SYM_CODE93, Code93)
PELO32_CHECK_CODE(PELO32_SYM_UPCA, UPCA)
PELO32_CHECK_CODE(PELO32_SYM_UPCE, UPCE)
PELO32_CHECK_CODE(PELO32_SYM_POSTNET, PostNet)
PELO32_CHECK_CODE(PELO32_SYM_EANJAN8, EanJan8)
PELO32_CHECK_CODE(PELO32_SYM_EANJAN13, EanJan13)
PELO32_CHECK_CODE(PELO32_SYM_CODE128, Code128)
PELO32_CHECK_CODE(PELO32_SYM_CODE39STANDARD, Code39Standard)
PELO32_CHECK_CODE(PELO32_SYM_PDF417, PDF417)
PELO32_CHECK_CODE(PELO32_SYM_MAXICODE, MaxiCode)
PELO32_CHECK_CODE(PELO32_SYM_DATAMATRIX, DataMatrix)
#undef PELO32_CHECK_CODE

// Bar height of the nominal (100 %) UPC/EAN symbol, mils.
double upcNominalHeightMils(Symbology symbology) {
    switch (symbology) {
    case Symbology::EanJan8:
        return 717.0; // EAN-8: 18.23 mm
    case Symbology::EanJan13:
        return 898.0; // EAN-13: 22.85 mm
    default:
        return 1020.0; // UPC-A, UPC-E: 25.91 mm
    }
}

// The wide bar in dots: the fewest whole dots that keep the ratio of the drawn widths at or above both
// the ratio asked for and the least the symbology's standard admits for the narrow width drawn (Code 39
// and Interleaved 2 of 5: 2.2 below 20 mils, 0.5 mm; 2.0 otherwise). Rounding up by less than one dot
// never takes it beyond 3.0, the largest ratio asked or admitted.
int wideDots(Symbology symbology, int narrowDots, int dpiAlong, int ratioTenths) {
    const double narrowMils = narrowDots * 1000.0 / dpiAlong;
    const bool code39Or25 = symbology == Symbology::Code39 || symbology == Symbology::Code39Standard ||
                            symbology == Symbology::Inter2of5;
    const double standardLeast = code39Or25 && narrowMils < 20.0 ? 2.2 : 2.0;
    const double ratio = std::max(ratioTenths / 10.0, standardLeast);
    return std::max(narrowDots + 1, static_cast<int>(std::ceil(narrowDots * ratio - 1e-9)));
}

int toDots(double mils, int dpi) {
    return std::max(1, static_cast<int>(std::lround(mils * dpi / 1000.0)));
}

std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

gdi::Color color(std::int32_t c) {
    return static_cast<gdi::Color>(c) & 0x00FFFFFFu;
}

struct Request {
    std::int32_t handle = 0;
    BC_DrawParams* params = nullptr;
    Pdf417Options pdf417;
    MaxiCodeOptions maxiCode;
};

void paint(gdi::Surface& surface, const Layout& l, int rotation, int ox, int oy, const BC_DrawParams& p,
           bool& captionDrawn) {
    const int w = l.width, h = l.height;
    const auto bar = color(p.barColor), background = color(p.backgroundColor);
    // The background and the bars in one batch: a memory surface paints each band of rows once.
    std::vector<gdi::Fill> fills;
    fills.reserve(l.bars.size() + 1);
    fills.push_back({turnRect(gdi::Rect{0, 0, w, h}, w, h, rotation, ox, oy), background});
    for (const auto& r : l.bars)
        fills.push_back({turnRect(r, w, h, rotation, ox, oy), bar});
    surface.fillRects(fills);
    for (const auto& hex : l.hexagons) {
        std::array<gdi::PointF, 6> turned;
        for (std::size_t k = 0; k < hex.size(); ++k)
            turned[k] = turnPoint(hex[k], w, h, rotation, ox, oy);
        surface.fillPolygon(turned, bar);
    }
    for (const auto& ring : l.rings) {
        const auto a = turnPoint({ring.bounds.left, ring.bounds.top}, w, h, rotation, ox, oy);
        const auto b = turnPoint({ring.bounds.right, ring.bounds.bottom}, w, h, rotation, ox, oy);
        surface.fillEllipse(
            gdi::RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
            ring.dark ? bar : background);
    }
    captionDrawn = true;
    for (const auto& caption : l.captions) {
        auto font = caption.font;
        font.escapement = 900 * rotation;
        const auto& c = caption.cell;
        const auto at =
            turnPoint({static_cast<double>(c.left), static_cast<double>(c.top)}, w, h, rotation, ox, oy);
        captionDrawn = surface.drawText(font, at, caption.text, color(p.captionColor)) && captionDrawn;
    }
}

// The face of the UPC/EAN digits: the toolkit's own OCR-B when it is installed, else the system's.
const std::string& retailFace() {
    static const std::string face = [] {
        const std::string own = "QUOR OCR B";
        return gdi::resolvedFontFamily(own) == own ? own : std::string("OCR B");
    }();
    return face;
}

// The record's constant words and rotation.
std::int32_t checkRecord(const BC_DrawParams& p) {
    if (p.units != PELO32_UNITS_MILS) return be::BC_ERR_INVALID_UNITS;
    if (p.magnification < PELO32_MAGNIFICATION_MIN || p.magnification > PELO32_MAGNIFICATION_MAX)
        return be::BC_ERR_INVALID_MAGNIFICATION;
    if (p.rotation < 0 || p.rotation > 3) return be::BC_ERR_INVALID_ROTATION;
    return 0;
}

bool validHeight(float mils) {
    return std::isfinite(mils) && mils > 0 && mils <= kMaxBarHeightMils;
}

// UPC/EAN: sized in percent of the nominal symbol, its height derived from that size or given.
std::int32_t upcEanDimensions(const BC_DrawParams& p, Symbology sym, double mag, int dpiAcross,
                              Dimensions& dims, double& moduleMils) {
    if (!std::isfinite(p.barWidth) || p.barWidth < PELO32_UPC_PERCENT_MIN ||
        p.barWidth > PELO32_UPC_PERCENT_MAX)
        return be::BC_ERR_INVALID_MAGNIFICATION;
    const double percent = p.barWidth / 100.0;
    moduleMils = kUpcNominalModuleMils * percent * mag;
    double heightMils = upcNominalHeightMils(sym) * percent;
    if (p.upcAutoHeight == 0.0f) {
        if (!validHeight(p.barHeight)) return be::BC_ERR_INVALID_BAR_HEIGHT;
        heightMils = p.barHeight;
    }
    dims.barHeight = toDots(heightMils * mag, dpiAcross);
    return 0;
}

// PostNet, fixed by the postal standard: 20-mil bars 22 to the inch, tall bars 125 mils, short 50, and
// a clear zone of 1/8 inch at each end.
void postNetDimensions(double mag, int dpiAlong, int dpiAcross, Dimensions& dims) {
    dims.postNetBar = toDots(20.0 * mag, dpiAlong);
    dims.postNetPitch = std::max(dims.postNetBar + 1, toDots(1000.0 / 22.0 * mag, dpiAlong));
    dims.postNetTall = toDots(125.0 * mag, dpiAcross);
    dims.postNetShort = std::min(dims.postNetTall - 1, toDots(50.0 * mag, dpiAcross));
    dims.postNetShort = std::max(1, dims.postNetShort);
    dims.postNetQuiet = toDots(125.0 * mag, dpiAlong);
}

// Every other symbology: the narrow bar or module width, the bar height of the linear ones and of
// PDF417, and the ratio of the two-width ones.
std::int32_t barDimensions(const BC_DrawParams& p, const SymbologyInfo& info, double mag, int dpiAcross,
                           Dimensions& dims, double& moduleMils) {
    if (!std::isfinite(p.barWidth) || p.barWidth <= 0 || p.barWidth > kMaxBarWidthMils)
        return be::BC_ERR_INVALID_BAR_WIDTH;
    const bool rowsOfBars = info.fontRoad() || info.id() == Symbology::PDF417;
    moduleMils = std::max(p.barWidth * mag, rowsOfBars ? kMinimumLinearModuleMils : 0.0);
    if (rowsOfBars) {
        if (!validHeight(p.barHeight)) return be::BC_ERR_INVALID_BAR_HEIGHT;
        dims.barHeight = toDots(p.barHeight * mag, dpiAcross);
    }
    if (info.twoWidth() && (p.ratio < 20 || p.ratio > 30)) return be::BC_ERR_INVALID_RATIO;
    return 0;
}

// The record's sizes in dots along the symbol's own axes.
std::int32_t resolveDimensions(const BC_DrawParams& p, const SymbologyInfo& info, int dpiAlong, int dpiAcross,
                               Dimensions& dims) {
    const double mag = p.magnification / 100.0;
    double moduleMils = 0;
    if (info.upcEan()) {
        if (const auto rc = upcEanDimensions(p, info.id(), mag, dpiAcross, dims, moduleMils); rc != 0)
            return rc;
    } else if (info.id() == Symbology::PostNet) {
        postNetDimensions(mag, dpiAlong, dpiAcross, dims);
    } else if (const auto rc = barDimensions(p, info, mag, dpiAcross, dims, moduleMils); rc != 0) {
        return rc;
    }
    if (moduleMils > 0) dims.narrow = toDots(moduleMils, dpiAlong);
    if (info.twoWidth()) dims.wide = wideDots(info.id(), dims.narrow, dpiAlong, p.ratio);
    dims.squareModules = info.id() == Symbology::DataMatrix;
    return 0;
}

// Linear symbols carry the caption; the two-dimensional ones have none.
std::int32_t captionRequest(const BC_DrawParams& p, const SymbologyInfo& info,
                            std::optional<CaptionRequest>& caption) {
    const std::string captionText = text(p.caption);
    if (!info.fontRoad() || p.alignment == 0 || captionText.empty()) return 0;
    const std::string face = text(p.fontFace);
    if (face.empty() || p.fontSize <= 0 || p.fontSize > kMaxFontPoints) return be::BC_ERR_CREATE_FONT;
    CaptionRequest c;
    c.font.face = face;
    c.font.pointSize = p.fontSize * (p.magnification / 100.0);
    c.font.bold = (p.fontStyle & PELO32_STYLE_BOLD) != 0;
    c.font.italic = (p.fontStyle & PELO32_STYLE_ITALIC) != 0;
    c.font.underline = (p.fontStyle & PELO32_STYLE_UNDERLINE) != 0;
    c.font.strikeOut = (p.fontStyle & PELO32_STYLE_STRIKEOUT) != 0;
    c.text = captionText;
    c.alignment = p.alignment;
    caption = std::move(c);
    return 0;
}

// A position is any finite number of mils that lands within the device's coordinate range.
std::int32_t originInDots(const BC_DrawParams& p, const gdi::Surface& surface, int& ox, int& oy) {
    const double oxd = std::round(static_cast<double>(p.left) * surface.dpiX() / 1000.0);
    const double oyd = std::round(static_cast<double>(p.top) * surface.dpiY() / 1000.0);
    if (!std::isfinite(oxd) || !std::isfinite(oyd) || std::abs(oxd) > 1e8 || std::abs(oyd) > 1e8)
        return be::BC_ERR_INVALID_UNITS;
    ox = static_cast<int>(oxd);
    oy = static_cast<int>(oyd);
    return 0;
}

std::int32_t encode(const Request& rq, Symbol& symbol) {
    const BC_DrawParams& p = *rq.params;
    EncodeRequest encode;
    encode.symbology = p.symbology;
    encode.value = text(p.value);
    encode.checkDigit = p.checkDigit != 0;
    encode.pdf417 = rq.pdf417;
    encode.maxiCode = rq.maxiCode;
    return encodeSymbol(encode, symbol);
}

std::int32_t draw(const Request& rq) {
    BC_DrawParams* p = rq.params;
    if (p == nullptr) return be::BC_ERR_SOFTWARE_LOGIC;
    const auto surface = gdi::findSurface(rq.handle);
    if (!surface) return be::BC_ERR_INVALID_DC;
    if (const auto rc = checkRecord(*p); rc != 0) return rc;
    const SymbologyInfo* info = findSymbology(p->symbology);
    if (info == nullptr) return be::BC_ERR_INVALID_SYMBOLOGY;

    // The symbol's own axes on the device: turned a quarter, its bars run along the device's y axis.
    const bool quarter = (p->rotation & 1) != 0;
    const int dpiAlong = quarter ? surface->dpiY() : surface->dpiX();
    const int dpiAcross = quarter ? surface->dpiX() : surface->dpiY();
    if (dpiAlong <= 0 || dpiAcross <= 0 || dpiAlong > kMaxDpi || dpiAcross > kMaxDpi)
        return be::BC_ERR_INVALID_DC;
    Dimensions dims;
    if (const auto rc = resolveDimensions(*p, *info, dpiAlong, dpiAcross, dims); rc != 0) return rc;
    if (p->alignment < 0 || p->alignment > 6) return be::BC_ERR_DRAW_CAPTION;

    Symbol symbol;
    if (const auto rc = encode(rq, symbol); rc != 0) return rc;
    std::optional<CaptionRequest> caption;
    dims.fontDpi = surface->dpiY();
    if (symbol.retail) {
        // UPC/EAN: the standard digits in OCR-B, sized from the module; the caption's text, face, size
        // and style do not apply, and alignment 0 leaves the digits out.
        if (p->alignment != 0) {
            CaptionRequest c;
            c.font.face = retailFace();
            c.alignment = p->alignment;
            caption = std::move(c);
        }
    } else if (const auto rc = captionRequest(*p, *info, caption); rc != 0) {
        return rc;
    }
    Layout layout;
    const MeasureText measure = [&](const gdi::FontRequest& font, const std::string& s) {
        return surface->measureText(font, s);
    };
    if (const auto rc = layoutSymbol(symbol, dims, caption, measure, layout); rc != 0) return rc;

    int ox = 0, oy = 0;
    if (const auto rc = originInDots(*p, *surface, ox, oy); rc != 0) return rc;
    bool captionDrawn = true;
    paint(*surface, layout, p->rotation, ox, oy, *p, captionDrawn);
    if (!captionDrawn) return be::BC_ERR_DRAW_CAPTION;

    const int dotsX = quarter ? layout.height : layout.width;
    const int dotsY = quarter ? layout.width : layout.height;
    p->drawnWidth = static_cast<float>(dotsX * 1000.0 / surface->dpiX());
    p->drawnHeight = static_cast<float>(dotsY * 1000.0 / surface->dpiY());
    return 0;
}

// Every entry runs behind this fence: no exception reaches the caller.
template <class F> std::int32_t fenced(F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return be::BC_ERR_OUT_OF_MEMORY;
    } catch (...) {
        return be::BC_ERR_SOFTWARE_LOGIC;
    }
}

// The two-dimensional entries: the record, the symbology's own record and the symbology they serve
// checked, the options taken from that record, then drawn.
template <class Extra, class Take>
std::int32_t drawWith(std::int32_t surface, BC_DrawParams* params, const Extra* extra, std::int32_t symbology,
                      Take take) noexcept {
    return fenced([&] {
        if (params == nullptr || extra == nullptr) return be::BC_ERR_SOFTWARE_LOGIC;
        if (params->symbology != symbology) return be::BC_ERR_INVALID_SYMBOLOGY;
        Request rq{surface, params, {}, {}};
        take(rq, *extra);
        return draw(rq);
    });
}

} // namespace
} // namespace quor::pelo

using quor::pelo::drawWith;
using quor::pelo::fenced;
using quor::pelo::Request;
namespace be = quor::bc_errors;

extern "C" PELO32_API int32_t BC_DrawBarCode(int32_t surface, BC_DrawParams* params) {
    return fenced([&] {
        if (params != nullptr && !quor::isFontRoad(params->symbology)) return be::BC_ERR_INVALID_SYMBOLOGY;
        return quor::pelo::draw(Request{surface, params, {}, {}});
    });
}

extern "C" PELO32_API int32_t BC_DrawPDF417(int32_t surface, BC_DrawParams* params, BC_PDF417Params* pdf417) {
    return drawWith(surface, params, pdf417, PELO32_SYM_PDF417, [](Request& rq, const BC_PDF417Params& o) {
        rq.pdf417.columns = o.columns;
        rq.pdf417.rows = o.rows;
        rq.pdf417.errorLevel = o.errorLevel;
        rq.pdf417.truncate = o.truncate != 0;
    });
}

extern "C" PELO32_API int32_t BC_DrawMaxiCode(int32_t surface, BC_DrawParams* params,
                                              BC_MaxiCodeParams* maxiCode) {
    return drawWith(surface, params, maxiCode, PELO32_SYM_MAXICODE,
                    [](Request& rq, const BC_MaxiCodeParams& o) {
                        rq.maxiCode.mode = o.mode;
                        rq.maxiCode.postalCode = o.postalCode ? o.postalCode : "";
                        rq.maxiCode.countryCode = o.countryCode ? o.countryCode : "";
                        rq.maxiCode.classOfService = o.classOfService ? o.classOfService : "";
                    });
}

extern "C" PELO32_API int32_t BC_DrawDataMatrix(int32_t surface, BC_DrawParams* params,
                                                BC_DataMatrixParams* dataMatrix) {
    return drawWith(surface, params, dataMatrix, PELO32_SYM_DATAMATRIX,
                    [](Request&, const BC_DataMatrixParams&) {});
}
