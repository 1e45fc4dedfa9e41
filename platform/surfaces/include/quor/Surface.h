// Drawing surfaces: what stands in for device contexts. A surface is reached through a 32-bit
// handle from a process-wide table, so the drawn control and the drawing engine (two shared
// libraries) agree on it; an unknown or released handle is reported, never dereferenced.
//
// Coordinates are device dots (pixels, printer dots), origin at the top left, y growing downwards.
// Rectangles are [left, right) x [top, bottom). Colours are 0x00BBGGRR.
#pragma once

#include "quor/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QImage;
class QWidget;

#if defined(QUOR_GDI_BUILDING)
#define QUOR_GDI_API __attribute__((visibility("default")))
#else
#define QUOR_GDI_API
#endif

namespace quor::gdi {

enum class SurfaceKind { Memory, Window, Printer, Metafile, Svg, Pdf };

class QUOR_GDI_API Surface {
  public:
    virtual ~Surface();
    virtual SurfaceKind kind() const = 0;

    // Device capabilities.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int planes() const = 0;
    virtual int bitsPerPixel() const = 0;

    // Solid fills without antialiasing, so that every edge lands on whole dots.
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // Many rectangles in order (later ones over earlier ones), as fillRect one by one would draw them;
    // surfaces that can paint a batch faster (the memory surface) do so.
    virtual void fillRects(std::span<const Fill> fills);
    virtual void fillPolygon(std::span<const PointF> points, Color color) = 0;
    virtual void fillEllipse(const RectF& bounds, Color color) = 0;

    // Text in single-byte (Windows-1252) encoding; `topLeft` is the top left of the text cell
    // before the font's escapement turns it about that point. False when the font or the text
    // cannot be drawn; nothing is drawn then.
    virtual bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) = 0;
    virtual std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const = 0;
};

// The handle table (thread-safe). Handles are positive, never reused within a process; 0 is never
// a handle.
QUOR_GDI_API std::int32_t registerSurface(std::shared_ptr<Surface> surface);
QUOR_GDI_API std::shared_ptr<Surface> findSurface(std::int32_t handle); // null when unknown
QUOR_GDI_API bool releaseSurface(std::int32_t handle);

// Registers a surface of any kind (no cast needed); 0 for a null surface or a full table.
template <class S> std::int32_t registerSurfaceAs(const std::shared_ptr<S>& surface) {
    return registerSurface(std::static_pointer_cast<Surface>(surface));
}

// A surface of a given kind behind a handle; null when the handle is unknown or of another kind.
template <class S> std::shared_ptr<S> findSurfaceAs(std::int32_t handle) {
    return std::dynamic_pointer_cast<S>(findSurface(handle));
}

// Screen resolution assumed where no device says otherwise (the logical dpi of a desktop screen).
constexpr int defaultScreenDpi = 96;

// ---------------------------------------------------------------------------------------------
// Bitmaps and memory surfaces

// A device-independent pixel image that a memory surface draws into. Pixels are kept as 32-bit
// words in memory order blue, green, red, unused (QImage::Format_RGB32), top row first; a bitmap
// of 1 bit per pixel keeps only black and white: every colour drawn into it becomes whichever of the
// two is nearer by luminance. A new bitmap is black, as freshly allocated device bitmaps are.
class QUOR_GDI_API Bitmap {
  public:
    // Formats offered: planes 1 with 1, 24 or 32 bits per pixel. Null for a size that is not positive,
    // larger than maxBitmapDimension on a side or maxBitmapPixels in all, or a format not offered.
    static std::shared_ptr<Bitmap> create(int width, int height, int planes = 1, int bitsPerPixel = 32);

    static constexpr int maxBitmapDimension = 32767;
    static constexpr std::int64_t maxBitmapPixels = std::int64_t{1} << 27;

    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const;
    int height() const;
    int planes() const;
    int bitsPerPixel() const;

    // The colour of one pixel; nothing outside the bitmap.
    std::optional<Color> pixel(int x, int y) const;
    // Raw access for readers and image libraries: `stride()` bytes per row, 4 bytes per pixel in the
    // order blue, green, red, unused (what zxing-cpp calls ImageFormat::BGRX).
    const std::uint8_t* data() const;
    int stride() const;
    // A copy of the pixels as a Qt image (Format_RGB32).
    QImage toImage() const;

    // The colour that drawing `color` leaves in this bitmap (black or white in a 1-bit bitmap).
    Color deviceColor(Color color) const;

    struct Impl;

  private:
    friend class MemorySurface;
    explicit Bitmap(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A memory surface: draws into the bitmap selected into it, with exact colours and no antialiasing,
// so that reading the pixels back gives exactly the colours drawn. Without a bitmap nothing is drawn.
// Its capabilities are those of the device it was made compatible with (as a memory device context
// reports its reference device's), whatever bitmap is selected.
class QUOR_GDI_API MemorySurface final : public Surface {
  public:
    static std::shared_ptr<MemorySurface> create(int dpiX = defaultScreenDpi, int dpiY = defaultScreenDpi,
                                                 int bitsPerPixel = 32);
    // Compatible with `reference`: its resolution and pixel depth.
    static std::shared_ptr<MemorySurface> createCompatible(const Surface& reference);

    ~MemorySurface() override;

    // Selects `bitmap` (null: none) and returns the bitmap selected before (null at first).
    std::shared_ptr<Bitmap> selectBitmap(std::shared_ptr<Bitmap> bitmap);
    std::shared_ptr<Bitmap> bitmap() const;
    // Creates a bitmap of the given size in this surface's pixel depth and selects it, returning it;
    // null (and nothing selected or changed) when the bitmap cannot be made.
    std::shared_ptr<Bitmap> createAndSelectBitmap(int width, int height);
    // The pixel at (x, y) of the selected bitmap; nothing outside it or without a bitmap.
    std::optional<Color> pixel(int x, int y) const;

    SurfaceKind kind() const override { return SurfaceKind::Memory; }
    int dpiX() const override;
    int dpiY() const override;
    int planes() const override { return 1; }
    int bitsPerPixel() const override;
    void fillRect(const Rect& rect, Color color) override;
    // Paints each band of rows that the same rectangles cover once and copies it down the band.
    void fillRects(std::span<const Fill> fills) override;
    void fillPolygon(std::span<const PointF> points, Color color) override;
    void fillEllipse(const RectF& bounds, Color color) override;
    bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) override;
    std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const override;

  private:
    MemorySurface(int dpiX, int dpiY, int bitsPerPixel);
    int dpiX_, dpiY_, bitsPerPixel_;
    std::shared_ptr<Bitmap> bitmap_;
};

// ---------------------------------------------------------------------------------------------
// Window surfaces

// The surface of a widget: a backing image as large as the widget, which the widget shows on top of
// its own painting whenever it paints. Drawing outside the widget's paint asks it to repaint; drawing
// from within its paint shows at the end of that paint. The backing keeps what was drawn until
// `clear()` (or a resize, which keeps the part that still fits). Capabilities: the widget's logical
// dpi, 1 plane, 32 bits per pixel. When the widget is destroyed the surface draws nothing.
class QUOR_GDI_API WindowSurface final : public Surface {
  public:
    // Null without a widget. Needs a running QApplication.
    static std::shared_ptr<WindowSurface> create(QWidget* widget);
    ~WindowSurface() override;

    QWidget* widget() const;
    void clear();
    // A copy of the backing image (Format_ARGB32_Premultiplied; untouched pixels are transparent).
    QImage backing() const;
    std::optional<Color> pixel(int x, int y) const; // nothing where nothing was drawn

    SurfaceKind kind() const override { return SurfaceKind::Window; }
    int dpiX() const override;
    int dpiY() const override;
    int planes() const override { return 1; }
    int bitsPerPixel() const override { return 32; }
    void fillRect(const Rect& rect, Color color) override;
    void fillPolygon(std::span<const PointF> points, Color color) override;
    void fillEllipse(const RectF& bounds, Color color) override;
    bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) override;
    std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const override;

    struct Impl;

  private:
    explicit WindowSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Printer surfaces

// A print job over Qt Print Support. The origin is the top left of the page's printable area.
// Capabilities: the printer's resolution, 1 plane, 24 bits per pixel. Drawing is not antialiased.
// The job is sent by `endDocument()`; a surface destroyed before that ends its document then, as a
// program's printer object does when the program ends.
class QUOR_GDI_API PrinterSurface final : public Surface {
  public:
    // A job on the named CUPS printer, or the default printer when `printerName` is empty.
    // Throws quor::RuntimeError 484 ("Problem getting printer information") when no printer is
    // installed or the named one is unknown, 482 ("Printer error") when the job cannot start.
    // `dpi` 0 takes the printer's own resolution.
    static std::shared_ptr<PrinterSurface> open(const std::string& printerName = {}, int dpi = 0,
                                                const std::string& documentName = {});
    // A job that writes a PDF file instead of printing (482 when the file cannot be written).
    static std::shared_ptr<PrinterSurface> openPdf(const std::string& fileName, int dpi = 600,
                                                   const std::string& documentName = {});
    // The installed printers' names and the default printer's (empty when none).
    static std::vector<std::string> printerNames();
    static std::string defaultPrinterName();

    ~PrinterSurface() override;

    std::string deviceName() const;
    // Font families that text can be printed in.
    std::vector<std::string> fontNames() const;
    // The printable area in device dots.
    int pageWidth() const;
    int pageHeight() const;
    // Starts a new page; false when the printer refuses.
    bool newPage();
    // Ends the document and hands the job to the printer; throws quor::RuntimeError 482 when the
    // printer reports a failure. Drawing afterwards does nothing.
    void endDocument();
    bool isEnded() const;

    SurfaceKind kind() const override { return SurfaceKind::Printer; }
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
    explicit PrinterSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Metafile surfaces

// A surface that records what is drawn as an enhanced metafile (EMF) and writes it to a file on
// `close()`. Coordinates are device dots of the reference device (its resolution is the metafile's).
// The file is written whole or not at all: it is assembled in memory, written to a temporary file
// beside the target and renamed over it; a surface destroyed without `close()` leaves no file.
class QUOR_GDI_API MetafileSurface final : public Surface {
  public:
    // `frame`: the picture's frame in hundredths of a millimetre, written to the header as given;
    // when absent it is taken from the bounds of what was drawn. `description` (Windows-1252) is
    // the header's description text. Throws quor::RuntimeError 75 ("Path/File access
    // error") when the file cannot be created in its folder.
    static std::shared_ptr<MetafileSurface> create(const std::string& fileName, int dpiX = defaultScreenDpi,
                                                   int dpiY = defaultScreenDpi,
                                                   std::optional<Rect> frame = std::nullopt,
                                                   const std::string& description = {});
    // With the resolution and pixel depth of a reference surface (a metafile reports its reference
    // device's capabilities; 32 bits per pixel without one).
    static std::shared_ptr<MetafileSurface> createFor(const std::string& fileName, const Surface& reference,
                                                      std::optional<Rect> frame = std::nullopt,
                                                      const std::string& description = {});
    ~MetafileSurface() override;

    const std::string& fileName() const;
    // Writes the file; throws quor::RuntimeError 75 when it cannot be written (the target is then
    // untouched). Drawing afterwards does nothing; a second close does nothing.
    void close();
    bool isClosed() const;

    SurfaceKind kind() const override { return SurfaceKind::Metafile; }
    int dpiX() const override;
    int dpiY() const override;
    int planes() const override { return 1; }
    int bitsPerPixel() const override;
    void fillRect(const Rect& rect, Color color) override;
    void fillPolygon(std::span<const PointF> points, Color color) override;
    void fillEllipse(const RectF& bounds, Color color) override;
    bool drawText(const FontRequest& font, PointF topLeft, std::string_view text, Color color) override;
    std::optional<TextExtent> measureText(const FontRequest& font, std::string_view text) const override;

    struct Impl;

  private:
    explicit MetafileSurface(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------
// Fonts

// Text needs a Qt GUI application (for the font database). When the process has none, the first
// text call creates one, on the offscreen platform unless QT_QPA_PLATFORM names another; false when
// the process runs a non-GUI Qt application, where text cannot be drawn.
QUOR_GDI_API bool ensureGuiApplication();
// The family that a face name resolves to through fontconfig's substitution ("Arial" may resolve to
// "Liberation Sans"); empty when no font is available at all.
QUOR_GDI_API std::string resolvedFontFamily(const std::string& face);

} // namespace quor::gdi
