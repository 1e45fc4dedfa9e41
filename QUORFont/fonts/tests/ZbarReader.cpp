// zbar as the second reader of the font proof, kept apart from the Qt and zxing-cpp headers (its C++
// wrapper clashes with them).
#include "ZbarReader.h"

#include <zbar.h>

namespace quor::fonts::testing {

std::string zbarDecode(const unsigned char* gray, int width, int height, ZbarSymbology symbology) {
    const zbar::zbar_symbol_type_t type =
        symbology == ZbarSymbology::Codabar ? zbar::ZBAR_CODABAR : zbar::ZBAR_CODE39;
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    zbar::zbar_image_set_data(
        image, gray, static_cast<unsigned long>(width) * static_cast<unsigned long>(height), nullptr);
    std::string text = "<no symbol>";
    if (zbar::zbar_scan_image(scanner, image) > 0)
        text = zbar::zbar_symbol_get_data(zbar::zbar_image_first_symbol(image));
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return text;
}

} // namespace quor::fonts::testing
