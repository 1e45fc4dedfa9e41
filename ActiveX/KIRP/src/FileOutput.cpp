// WriteFile: the symbol as a bitmap file or an enhanced metafile, drawn through the same routine as
// the window. Both files go through the toolkit's one writer (quor::AtomicFile): whole or not at all,
// devices, FIFOs, folders and read-only files refused, a symbolic link's target updated, permissions
// kept. A failure leaves an earlier file of that name as it was and reaches ErrNum/ErrDesc (75, with
// the system's reason) under "WriteFile".
#include "quor/kirp/BarCode.h"
#include "BitmapFile.h"

#include "quor/AtomicFile.h"
#include "quor/BC_Errors.h"
#include "quor/Surface.h"
#include "quor/TAVO_API.h"
#include "quor/host/Variant.h"

namespace quor::kirp {
namespace {

// Releases a surface handle when the routine that registered it ends.
struct HandleGuard {
    std::int32_t handle;
    ~HandleGuard() { gdi::releaseSurface(handle); }
};

} // namespace

// What both writers do first: draw once into the control's own window, which refreshes DrawnWidth
// and DrawnHeight. A value that draws nothing or fails to draw writes no file: the file would show
// an earlier symbol's size filled with background, or nothing at all.
bool BarCode::drawForFile() {
    if (value_.empty())
        throw RuntimeError(bc_errors::BC_ERR_EMPTY_STRING,
                           tavo_api::errorText(bc_errors::BC_ERR_EMPTY_STRING));
    DrawTheBarCode(hdc_, false, 0, 0);
    if (errNum_ != 0) return false; // the drawing's own error stands
    if (!(drawnWidth_ > 0) || !(drawnHeight_ > 0))
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, "the drawn symbol has no size");
    return true;
}

void BarCode::WriteBitmapFile(const std::string& fileName) {
    if (!drawForFile()) return;
    const auto pixels = [](int dpi, float mils) {
        return static_cast<int>(
            host::roundToInteger(dpi * static_cast<double>(mils) / 1000.0, -32768, 32767));
    };
    const int width = pixels(surface_->dpiX(), drawnWidth_);
    const int height = pixels(surface_->dpiY(), drawnHeight_);
    if (width <= 0 || height <= 0)
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue,
                           "the drawn symbol is smaller than a pixel");

    auto memory = gdi::MemorySurface::createCompatible(*surface_);
    auto bitmap = memory ? memory->createAndSelectBitmap(width, height) : nullptr;
    if (!bitmap)
        throw RuntimeError(7, "Out of memory",
                           "a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels");
    memory->fillRect({0, 0, width, height}, static_cast<gdi::Color>(backgroundColor_) & 0xFFFFFFu);
    const HandleGuard guard{gdi::registerSurfaceAs(memory)};
    Render(guard.handle, 0, 0);
    if (errNum_ != 0) return;

    const auto bytes =
        encodeBitmapFile(std::span(bitmap->data(), static_cast<std::size_t>(bitmap->stride()) *
                                                       static_cast<std::size_t>(height)),
                         bitmap->stride(), width, height, {barColor_, backgroundColor_, captionColor_});
    writeFileAtomically(fileName, std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

void BarCode::WriteEnhMetafile(const std::string& fileName) {
    if (!drawForFile()) return;
    const auto hundredthsOfMm = [](float mils) {
        return static_cast<int>(host::roundToInteger(static_cast<double>(mils) * 2.54, INT32_MIN, INT32_MAX));
    };
    const gdi::Rect frame{0, 0, hundredthsOfMm(drawnWidth_), hundredthsOfMm(drawnHeight_)};
    auto metafile = gdi::MetafileSurface::createFor(fileName, *surface_, frame, "0");
    const HandleGuard guard{gdi::registerSurfaceAs(metafile)};
    Render(guard.handle, 0, 0);
    if (errNum_ != 0) return; // not closed: no file is written
    metafile->close();
}

} // namespace quor::kirp
