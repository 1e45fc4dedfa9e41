// Units of the control world: 1440 twips and 2540 HIMETRIC units per inch, converted to pixels at a
// widget's logical resolution.
#pragma once

#include <cmath>
#include <cstdint>

class QWidget;

namespace quor::host {

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kHimetricPerInch = 2540.0;

// Scale modes of a container: how Left, Top, Width and Height of its extenders are measured.
inline constexpr std::int16_t kScaleTwips = 1;
inline constexpr std::int16_t kScalePixels = 3;
inline constexpr std::int16_t kScaleInches = 5;

inline int twipsToPixels(double twips, double dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}
inline double pixelsToTwips(double pixels, double dpi) {
    return pixels * kTwipsPerInch / dpi;
}
inline int himetricToPixels(double himetric, double dpi) {
    return static_cast<int>(std::lround(himetric * dpi / kHimetricPerInch));
}
inline int pixelsToHimetric(double pixels, double dpi) {
    return static_cast<int>(std::lround(pixels * kHimetricPerInch / dpi));
}

// The horizontal and vertical logical resolution the widget is shown at (the screen's when the widget
// is not yet on one).
double dpiX(const QWidget* widget);
double dpiY(const QWidget* widget);

} // namespace quor::host
