// The C interface to the surfaces (quorgdi.h): thin wrappers over the C++ surfaces that turn every
// failure into an error code and a thread's last-error text. Nothing is thrown across the boundary.
#include "quorgdi.h"

#include "quor/BC_Errors.h"
#include "quor/FileFormats.h"
#include "quor/RuntimeError.h"
#include "quor/Surface.h"
#include "quor/VectorSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

// The C header spells the toolkit's code for an unknown surface out; it is the error table's.
static_assert(QUORGDI_ERR_INVALID_SURFACE == quor::bc_errors::BC_ERR_INVALID_DC);

namespace {

namespace gdi = quor::gdi;

// Each thread keeps its own error text. `fail` sets it, `guarded` clears it at the start of each
// wrapped call, and `quorgdi_last_error` reads it without clearing it, so after a successful call
// it is empty.
thread_local std::string lastError;

// This is the upper bound on a resolution that every creating entry point checks.
constexpr std::int32_t kMaxDpi = 100000;

// It returns the code it was given unchanged, so a caller can write `return fail(...)` and set the
// text and the result in one step.
std::int32_t fail(std::int32_t code, std::string text) {
    lastError = std::move(text);
    return code;
}

// The text starts with the standard description of the number, then ": " and the detail.
std::int32_t fail(quor::RuntimeErrorNumber number, const std::string& detail) {
    const auto code = static_cast<std::int32_t>(number);
    return fail(code, std::string(quor::runtimeErrorDescription(code)) + ": " + detail);
}

// Runs `body`, mapping what it throws to a code; clears the last error first.
template <class F> std::int32_t guarded(F&& body) noexcept {
    // The text is cleared before the body runs. A call that succeeds therefore leaves an empty
    // last error, and one that fails leaves only its own text.
    try {
        lastError.clear();
        return body();
    } catch (const quor::RuntimeError& e) {
        // A toolkit error keeps its own number as the code. Its detail is added after ": " only
        // when there is one.
        std::string text = e.description();
        if (!e.detail().empty()) text += ": " + e.detail();
        return fail(e.number(), std::move(text));
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported with the overflow code, not as a bad argument.
        return fail(QUORGDI_ERR_OVERFLOW, "Overflow: out of memory");
    } catch (const std::exception& e) {
        // Any other standard exception, and anything else thrown, is reported as an invalid
        // argument, so nothing escapes through the C boundary.
        return fail(QUORGDI_ERR_INVALID_ARGUMENT, std::string("Invalid property value: ") + e.what());
    } catch (...) {
        return fail(QUORGDI_ERR_INVALID_ARGUMENT, "Invalid property value");
    }
}

// This is the result for a handle that `findSurface` does not know, whether it was never issued or
// was already released.
std::int32_t unknownSurface(std::int32_t handle) {
    return fail(QUORGDI_ERR_INVALID_SURFACE, "no surface has the handle " + std::to_string(handle));
}

// A handle of 0 from the table means it took no more surfaces. In that case `*out` is left as it
// was, so callers must look at the code, not the output.
std::int32_t publish(std::shared_ptr<gdi::Surface> surface, std::int32_t* out) {
    const auto handle = gdi::registerSurface(std::move(surface));
    if (handle == 0) return fail(quor::RuntimeErrorNumber::Overflow, "the surface table is full");
    *out = handle;
    return QUORGDI_OK;
}

// This reports a null pointer argument by its parameter name, as an invalid property value.
std::int32_t nullArgument(const char* name) {
    return fail(quor::RuntimeErrorNumber::InvalidPropertyValue, std::string(name) + " is a null pointer");
}

} // namespace

extern "C" {

QUORGDI_API int32_t quorgdi_format(const char* nameOrPath, int32_t* format) {
    return guarded([&] {
        // When both pointers are null, the message names "format", because that pointer is tested
        // first.
        if (!nameOrPath || !format) return nullArgument(!format ? "format" : "nameOrPath");
        // A bare name such as "PNG" is tried first. Only when that fails is the text read as a
        // path, so "out/chart.svg" is found by its extension.
        auto f = gdi::parseFileFormat(nameOrPath);
        if (!f) f = gdi::fileFormatOfPath(nameOrPath);
        if (!f)
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue,
                        std::string("no known format for '") + nameOrPath + "' (png, bmp, emf, svg, pdf)");
        *format = static_cast<std::int32_t>(*f) + 1;
        return QUORGDI_OK;
    });
}

QUORGDI_API int32_t quorgdi_create_memory(int32_t width, int32_t height, int32_t dpiX, int32_t dpiY,
                                          int32_t* surface) {
    return guarded([&] {
        if (!surface) return nullArgument("surface");
        // Both resolutions must lie in 1 to 100000; for example, 0 or 100001 on either axis is
        // rejected.
        if (dpiX < 1 || dpiY < 1 || dpiX > kMaxDpi || dpiY > kMaxDpi)
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue, "resolution out of 1 to 100000 dpi");
        // Width and height must be both zero, which makes a surface with no bitmap, or both
        // positive. For example, 0 x 10 is rejected, and so is -5 x -5.
        if (width < 0 || height < 0 || (width == 0) != (height == 0))
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue,
                        "size " + std::to_string(width) + " x " + std::to_string(height));
        auto mem = gdi::MemorySurface::create(dpiX, dpiY);
        if (width > 0) {
            // A size the bitmap cannot take makes this return false instead of throwing, so the
            // limits are reported in the message here.
            if (!mem->createAndSelectBitmap(width, height))
                return fail(quor::RuntimeErrorNumber::InvalidPropertyValue,
                            "a " + std::to_string(width) + " x " + std::to_string(height) +
                                " bitmap cannot be made (at most 32767 a side, 2^27 pixels)");
            // A new bitmap is painted white over its whole size before anyone draws on it.
            mem->fillRect({0, 0, width, height}, gdi::rgb(255, 255, 255));
        }
        return publish(mem, surface);
    });
}

QUORGDI_API int32_t quorgdi_create_file(int32_t format, const char* path, int32_t dpi, float widthMils,
                                        float heightMils, int32_t* surface) {
    return guarded([&] {
        // When both pointers are null, "surface" is the one named.
        if (!surface || !path) return nullArgument(!surface ? "surface" : "path");
        if (dpi < 1 || dpi > kMaxDpi)
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue, "resolution out of 1 to 100000 dpi");
        // `isfinite` rejects NaN and infinity. The comparisons reject zero and negative sizes.
        if (!std::isfinite(widthMils) || !std::isfinite(heightMils) || widthMils <= 0 || heightMils <= 0)
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue, "the page size must be positive");
        switch (format) {
        case QUORGDI_FORMAT_EMF: {
            // The frame in hundredths of a millimetre, as the drawn control writes it.
            const gdi::Rect frame{0, 0, static_cast<int>(std::lround(widthMils * 2.54)),
                                  static_cast<int>(std::lround(heightMils * 2.54))};
            return publish(gdi::MetafileSurface::create(path, dpi, dpi, frame, "0"), surface);
        }
        case QUORGDI_FORMAT_SVG:
            return publish(gdi::SvgSurface::create(path, dpi, dpi, widthMils, heightMils), surface);
        case QUORGDI_FORMAT_PDF:
            return publish(gdi::PdfSurface::create(path, dpi, widthMils, heightMils), surface);
        // PNG, BMP and any unknown value are refused here; PNG and BMP are written from memory
        // surfaces by `quorgdi_write_image`.
        default:
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue,
                        "a file surface is EMF, SVG or PDF (format " + std::to_string(format) + ")");
        }
    });
}

QUORGDI_API int32_t quorgdi_create_printer(const char* printer, int32_t dpi, const char* document,
                                           int32_t* surface) {
    return guarded([&] {
        if (!surface) return nullArgument("surface");
        // Unlike the other creating calls, a resolution of 0 is accepted here and passed through
        // to `PrinterSurface::open`.
        if (dpi < 0 || dpi > kMaxDpi)
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue, "resolution out of 0 to 100000 dpi");
        // A null printer or document name is passed on as an empty string.
        return publish(gdi::PrinterSurface::open(printer ? printer : "", dpi, document ? document : ""),
                       surface);
    });
}

QUORGDI_API int32_t quorgdi_surface_info(int32_t handle, int32_t* width, int32_t* height, int32_t* dpiX,
                                         int32_t* dpiY) {
    return guarded([&] {
        const auto s = gdi::findSurface(handle);
        if (!s) return unknownSurface(handle);
        std::int32_t w = 0, h = 0;
        // Only a memory surface that has a bitmap has a size. Every other surface reports 0 x 0.
        if (const auto mem = std::dynamic_pointer_cast<gdi::MemorySurface>(s); mem && mem->bitmap())
            w = mem->bitmap()->width(), h = mem->bitmap()->height();
        // Each output pointer is optional; a null one is skipped.
        if (width) *width = w;
        if (height) *height = h;
        if (dpiX) *dpiX = s->dpiX();
        if (dpiY) *dpiY = s->dpiY();
        return QUORGDI_OK;
    });
}

QUORGDI_API int32_t quorgdi_read_pixels(int32_t handle, uint8_t* buffer, size_t size) {
    return guarded([&] {
        // Looking the handle up by itself first keeps "no such handle" apart from "not a memory
        // surface". The same order is used in `quorgdi_write_image`.
        if (!gdi::findSurface(handle)) return unknownSurface(handle);
        const auto mem = gdi::findSurfaceAs<gdi::MemorySurface>(handle);
        const auto bitmap = mem ? mem->bitmap() : nullptr;
        if (!bitmap)
            return fail(quor::RuntimeErrorNumber::TypeMismatch,
                        "only a memory surface with a bitmap has pixels");
        // The buffer is checked after the surface's kind, so a wrong kind is reported even when
        // the buffer is null.
        if (!buffer) return nullArgument("buffer");
        // Output rows are packed at 4 bytes a pixel, while the bitmap's stride may be longer, so
        // rows are copied one at a time. For example, a 10 x 3 bitmap needs 40 x 3 = 120 bytes.
        const auto row = static_cast<std::size_t>(bitmap->width()) * 4;
        const auto rows = static_cast<std::size_t>(bitmap->height());
        if (size < row * rows)
            return fail(quor::RuntimeErrorNumber::Overflow, "the buffer holds " + std::to_string(size) +
                                                                " bytes; the pixels need " +
                                                                std::to_string(row * rows));
        for (std::size_t y = 0; y < rows; ++y) {
            const std::uint8_t* from = bitmap->data() + y * static_cast<std::size_t>(bitmap->stride());
            std::uint8_t* to = buffer + y * row;
            std::memcpy(to, from, row);
            // The fourth byte of each pixel is set to 0xFF, whatever the bitmap holds there.
            for (std::size_t x = 3; x < row; x += 4)
                to[x] = 0xFF;
        }
        return QUORGDI_OK;
    });
}

QUORGDI_API int32_t quorgdi_write_image(int32_t handle, int32_t format, const char* path, int32_t barColor,
                                        int32_t backgroundColor, int32_t captionColor) {
    return guarded([&] {
        if (!gdi::findSurface(handle)) return unknownSurface(handle);
        const auto mem = gdi::findSurfaceAs<gdi::MemorySurface>(handle);
        const auto bitmap = mem ? mem->bitmap() : nullptr;
        if (!bitmap)
            return fail(quor::RuntimeErrorNumber::TypeMismatch,
                        "only a memory surface with a bitmap is an image");
        if (!path) return nullArgument("path");
        std::vector<std::uint8_t> bytes;
        if (format == QUORGDI_FORMAT_PNG)
            bytes = gdi::encodePng(*bitmap, mem->dpiX(), mem->dpiY());
        else if (format == QUORGDI_FORMAT_BMP)
            bytes = gdi::encodeBmp(*bitmap, {static_cast<gdi::Color>(barColor),
                                             static_cast<gdi::Color>(backgroundColor),
                                             static_cast<gdi::Color>(captionColor)});
        else
            return fail(quor::RuntimeErrorNumber::InvalidPropertyValue,
                        "a memory surface is written as PNG or BMP (format " + std::to_string(format) + ")");
        // `encodePng` gives an empty vector when Qt cannot save the image.
        if (bytes.empty()) return fail(quor::RuntimeErrorNumber::Overflow, "the image could not be encoded");
        // This writes through `writeFileAtomically`. Anything it throws becomes a code in
        // `guarded`.
        gdi::writeWholeFile(path, bytes);
        return QUORGDI_OK;
    });
}

QUORGDI_API int32_t quorgdi_close(int32_t handle) {
    return guarded([&] {
        const auto s = gdi::findSurface(handle);
        if (!s) return unknownSurface(handle);
        // The local `s` still owns the surface, so it stays alive for the finishing call below,
        // although its handle is already gone.
        gdi::releaseSurface(handle); // released whatever finishing gives
        // The static casts rely on `kind()` matching the concrete type. Memory surfaces, and any
        // other kind, need no finishing.
        switch (s->kind()) {
        case gdi::SurfaceKind::Metafile:
            std::static_pointer_cast<gdi::MetafileSurface>(s)->close();
            break;
        case gdi::SurfaceKind::Svg:
            std::static_pointer_cast<gdi::SvgSurface>(s)->close();
            break;
        case gdi::SurfaceKind::Pdf:
            std::static_pointer_cast<gdi::PdfSurface>(s)->close();
            break;
        case gdi::SurfaceKind::Printer:
            std::static_pointer_cast<gdi::PrinterSurface>(s)->endDocument();
            break;
        default:
            break;
        }
        return QUORGDI_OK;
    });
}

QUORGDI_API int32_t quorgdi_release(int32_t handle) {
    // This releases the handle without closing or ending the surface's document.
    return guarded([&] { return gdi::releaseSurface(handle) ? QUORGDI_OK : unknownSurface(handle); });
}

QUORGDI_API int32_t quorgdi_last_error(char* buffer, int32_t size, int32_t* length) {
    // Reports the last error; does not clear it.
    const std::string text = lastError;
    // `length` is the full text length even when the copy below is cut short. A caller can use it
    // to size a second buffer.
    if (length) *length = static_cast<std::int32_t>(text.size());
    if (buffer && size > 0) {
        // At most size - 1 bytes are copied, then a terminator. For example, a 30-character text
        // with size 10 gives 9 characters, the terminator, and a length of 30.
        const auto n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return QUORGDI_OK;
}

} // extern "C"
