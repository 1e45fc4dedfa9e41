// The file formats a drawn symbol is written in, and the encoders of the bitmap formats.
//
// PNG and BMP come from a memory surface's bitmap; EMF, SVG and PDF are vector surfaces of their own
// (MetafileSurface, SvgSurface, PdfSurface). Every writer here replaces its file whole or not at all
// and raises quor::RuntimeError 75 ("Path/File access error") with the path and the system's reason.
#pragma once

#include "quor/Surface.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quor::gdi {

enum class FileFormat { Png, Bmp, Emf, Svg, Pdf };

struct FileFormatInfo {
    FileFormat format;
    std::string_view name;      // "png", as --format and the extension write it
    std::string_view mediaType; // "image/png"
    bool vector;
};

inline constexpr FileFormatInfo kFileFormats[] = {
    {FileFormat::Png, "png", "image/png", false},      {FileFormat::Bmp, "bmp", "image/bmp", false},
    {FileFormat::Emf, "emf", "image/emf", true},       {FileFormat::Svg, "svg", "image/svg+xml", true},
    {FileFormat::Pdf, "pdf", "application/pdf", true},
};

QUOR_GDI_API const FileFormatInfo& fileFormatInfo(FileFormat format);
// By name, without regard to case ("png", "SVG"); nothing for a name not in the table.
QUOR_GDI_API std::optional<FileFormat> parseFileFormat(std::string_view name);
// From a file name's extension (".pdf"); nothing without one or for one not in the table.
QUOR_GDI_API std::optional<FileFormat> fileFormatOfPath(std::string_view path);

// The three colours of a drawn symbol, which choose the bitmap file's palette.
struct SymbolColors {
    Color bar = 0x000000;
    Color background = 0xFFFFFF;
    Color caption = 0x000000;
};

// A bottom-up Windows bitmap file of `bitmap` as the drawn control writes it: 1 bit per pixel with
// the palette black, white when all three colours are black or white; otherwise 4 bits per pixel with
// the 16-entry palette bar, background, caption, then background; a pixel of none of the three
// colours keeps the index of the pixel before it. 3790 x 3780 pixels per metre.
QUOR_GDI_API std::vector<std::uint8_t> encodeBmp(const Bitmap& bitmap, const SymbolColors& colors);
// The same from raw pixels: `height` rows of `stride` bytes, top row first, each pixel four bytes
// blue, green, red, unused (a Bitmap's or a QImage::Format_RGB32's layout). Throws
// std::invalid_argument when `bgrx` is smaller than the size says.
QUOR_GDI_API std::vector<std::uint8_t> encodeBmp(std::span<const std::uint8_t> bgrx, int stride, int width,
                                                 int height, const SymbolColors& colors);
// A PNG file of `bitmap` (24-bit RGB) with its resolution recorded.
QUOR_GDI_API std::vector<std::uint8_t> encodePng(const Bitmap& bitmap, int dpiX, int dpiY);

// Replaces `path` with `bytes`, whole or not at all (run-time error 75 with the system's reason).
QUOR_GDI_API void writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace quor::gdi
