/*
 * Implements the independent readers: run lengths along one row, a zbar scan with a single
 * symbology, and two bar-by-bar decoders. readMsi decodes the middle row's runs from runsAlong,
 * while readPostNet measures the height of each bar instead. Both decoders split values into two
 * kinds at a threshold halfway between the smallest and largest, so a symbol must show both kinds
 * to be read.
 */
#include "quor/testing/Readers.h"

#include <zbar.h>

#include <algorithm>

namespace quor::readers {

// Two passes: the first finds the first and last dark pixel, the second counts alternating runs
// between them. For the row ".##.#." first is 1 and last is 4, giving runs [2, 1, 1].
std::vector<int> runsAlong(const Gray& g, int y) {
    std::vector<int> runs;
    int first = -1, last = -1;
    for (int x = 0; x < g.width; ++x)
        if (g.dark(x, y)) {
            if (first < 0) first = x;
            last = x;
        }
    if (first < 0) return runs;
    bool dark = true;
    int run = 0;
    for (int x = first; x <= last; ++x) {
        if (g.dark(x, y) == dark) {
            ++run;
        } else {
            runs.push_back(run);
            dark = !dark;
            run = 1;
        }
    }
    // The final run is always dark, because the scan stops on the last dark pixel.
    runs.push_back(run);
    return runs;
}

std::optional<std::string> zbarRead(const Gray& g, ZbarSymbology symbology) {
    // The copy packs rows to exactly `width` bytes, dropping any padding that `stride` adds,
    // because the image handed to zbar below is sized width by height.
    std::vector<unsigned char> packed(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    for (int y = 0; y < g.height; ++y)
        std::copy_n(g.pixels + static_cast<std::ptrdiff_t>(y) * g.stride, g.width,
                    packed.begin() + static_cast<std::ptrdiff_t>(y) * g.width);
    const zbar::zbar_symbol_type_t type =
        symbology == ZbarSymbology::Codabar ? zbar::ZBAR_CODABAR : zbar::ZBAR_CODE39;
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    // Every symbology is switched off first, so only the one asked for can match.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height));
    // With no cleanup handler, zbar does not free the data; `packed` owns it and outlives the
    // scan.
    zbar::zbar_image_set_data(image, packed.data(), packed.size(), nullptr);
    std::optional<std::string> text;
    if (zbar::zbar_scan_image(scanner, image) > 0)
        text = zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return text;
}

std::optional<std::string> readMsi(const Gray& g) {
    const std::vector<int> runs = runsAlong(g, g.height / 2); // bar, space, bar, ... to the last bar
    // The minimum is a start pair, one digit of eight runs and a stop triple: 13 runs.
    if (runs.size() < 2 + 8 + 3) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(runs.begin(), runs.end());
    // With narrow runs of 2 and wide runs of 6, the threshold is 4.0. If every run is the same
    // width, nothing is wide and the start check fails.
    const double threshold = (*lo + *hi) / 2.0;
    const auto wide = [&](int run) { return run > threshold; };
    if (!wide(runs[0]) || wide(runs[1])) return std::nullopt; // start
    const std::size_t stop = runs.size() - 3;
    if (wide(runs[stop]) || !wide(runs[stop + 1]) || wide(runs[stop + 2])) return std::nullopt;
    // The runs between start and stop must be whole digits; one digit gives 13 runs, so stop is 10
    // and (10 - 2) % 8 is 0.
    if ((stop - 2) % 8 != 0) return std::nullopt;
    std::string digits;
    for (std::size_t i = 2; i < stop; i += 8) {
        int digit = 0;
        // Bits are read most significant first: wide-narrow, narrow-wide, narrow-wide, wide-narrow
        // is 1001, which is 9.
        for (std::size_t bit = 0; bit < 4; ++bit) {
            const bool barWide = wide(runs[i + 2 * bit]);
            const bool spaceWide = wide(runs[i + 2 * bit + 1]);
            // A bit needs exactly one wide element, either the bar or the space.
            if (barWide == spaceWide) return std::nullopt;
            digit = digit * 2 + (barWide ? 1 : 0);
        }
        // Four bits can reach 15, but only 0 to 9 are digits.
        if (digit > 9) return std::nullopt;
        digits.push_back(static_cast<char>('0' + digit));
    }
    return digits;
}

std::optional<std::string> readPostNet(const Gray& g) {
    // Each bar: a run of columns with dark pixels; its height is the tallest column's dark extent.
    std::vector<int> heights;
    bool inBar = false;
    for (int x = 0; x < g.width; ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < g.height; ++y)
            if (g.dark(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        const int extent = top < 0 ? 0 : bottom - top + 1;
        if (extent > 0) {
            // A dark column that follows a light one starts a new bar, so one blank column is
            // enough to separate two bars.
            if (!inBar) heights.push_back(0);
            heights.back() = std::max(heights.back(), extent);
        }
        inBar = extent > 0;
    }
    // Two frame bars plus one or more groups of five.
    if (heights.size() < 2 + 5 || (heights.size() - 2) % 5 != 0) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    const double threshold = (*lo + *hi) / 2.0;
    const auto full = [&](int h) { return h > threshold; };
    if (!full(heights.front()) || !full(heights.back())) return std::nullopt;
    const int weights[] = {7, 4, 2, 1, 0};
    std::string digits;
    // The loop starts at 1 to skip the front frame bar and stops before the back one.
    for (std::size_t i = 1; i + 1 < heights.size(); i += 5) {
        int sum = 0, fulls = 0;
        for (int k = 0; k < 5; ++k)
            if (full(heights[i + static_cast<std::size_t>(k)])) sum += weights[k], ++fulls;
        if (fulls != 2) return std::nullopt;
        // Full bars in the first two places sum to 7 + 4 = 11, which stands for 0. Full bars in
        // the first and fourth places give 7 + 1 = 8.
        const int digit = sum == 11 ? 0 : sum;
        if (digit > 9) return std::nullopt;
        digits.push_back(static_cast<char>('0' + digit));
    }
    return digits;
}

} // namespace quor::readers
