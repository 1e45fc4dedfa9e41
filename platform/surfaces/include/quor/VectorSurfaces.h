// Vector file surfaces: SVG and PDF documents of one page as large as the symbol drawn on them.
//
// Both record what is drawn in device dots at the resolution they were made with, on a page of the
// physical size given in mils (1/1000 inch), so the symbol prints at the size the engine laid it out
// for. Made with a file name, the target is checked and a temporary created at once (run-time error
// 75 "Path/File access error" with the system's reason when the file cannot be written); `close()`
// replaces the file whole. Made without one, `finish()` hands the document's bytes to the caller.
// A surface destroyed before `close()` leaves any existing file untouched.
#pragma once

#include "quor/Surface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quor::gdi {

// SVG 1.1 that librsvg and browsers render: rectangles, even-odd paths, ellipses and text elements
// with the font family, the pixel size and each text's width as planned (textLength), so a reader
// that substitutes another family still sets the caption as wide as it was measured here.
class QUOR_GDI_API SvgSurface final : public Surface {
  public:
    // Throws quor::RuntimeError 380 for a resolution or size that is not positive, 75 as above.
    static std::shared_ptr<SvgSurface> create(const std::string& fileName, int dpiX, int dpiY,
                                              double widthMils, double heightMils);
    ~SvgSurface() override;

    // The finished document; drawing afterwards does nothing.
    std::vector<std::uint8_t> finish();
    // finish() written to the file the surface was made for (75 when it cannot be written).
    void close();
    bool isClosed() const;

    SurfaceKind kind() const override { return SurfaceKind::Svg; }
    int dpiX() const override;
    int dpiY() const override;
    int planes() const override { return 1; }
    int bitsPerPixel() const override { return 24; }
    void fillRect(const Rect& rect, Color color) override;
    void fillPolygon(std::span<const PointF> points, Color color) override;
    void fillEllipse(const RectF& bounds, Color color) override;
    bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) override;
    std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const override;

    struct Impl;

  private:
    explicit SvgSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// PDF through Qt's PDF writer: vector fills and embedded caption fonts, one page of exactly the
// given size with no margins. One resolution for both axes.
class QUOR_GDI_API PdfSurface final : public Surface {
  public:
    // Throws quor::RuntimeError 380 for a resolution or size that is not positive, 75 as above, 482
    // ("Printer error") when the PDF writer cannot start.
    static std::shared_ptr<PdfSurface> create(const std::string& fileName, int dpi, double widthMils,
                                              double heightMils);
    ~PdfSurface() override;

    std::vector<std::uint8_t> finish();
    void close();
    bool isClosed() const;

    SurfaceKind kind() const override { return SurfaceKind::Pdf; }
    int dpiX() const override;
    int dpiY() const override;
    int planes() const override { return 1; }
    int bitsPerPixel() const override { return 24; }
    void fillRect(const Rect& rect, Color color) override;
    void fillPolygon(std::span<const PointF> points, Color color) override;
    void fillEllipse(const RectF& bounds, Color color) override;
    bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) override;
    std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const override;

    struct Impl;

  private:
    explicit PdfSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace quor::gdi
