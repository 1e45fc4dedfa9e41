// Uses a symbol of every library target of the installed package, so each one is really linked.
#include "quor/PeloDraw_API.h"
#include "quor/Surface.h"
#include "quor/Symbology.h"
#include "quor/TAVO_API.h"

#include <QImage>

#include <pelo32.h>
#include <quorgdi.h>
#include <tavo32.h>

#include <cstdio>

int main() {
    int32_t handle = 0;
    if (quorgdi_create_memory(10, 10, 96, 96, &handle) != 0) return 1;
    const auto mem = quor::gdi::findSurfaceAs<quor::gdi::MemorySurface>(handle);
    const QImage image = mem->bitmap()->toImage(); // Qt comes with Quorbar::gdi
    auto params = quor::pelodraw_api::defaultParams();
    params.value = "1";
    params.symbology = 11;
    const auto drawn = quor::pelodraw_api::BC_DrawBarCode(handle, &params); // bound by name
    quorgdi_release(handle);
    char text[64];
    const int32_t length = BC_StrErr(32515, text, sizeof text);
    std::printf("%d %d %d %s\n", image.width(), drawn, length > 0, quor::findSymbology(11)->cliName.data());
    return drawn == 0 && image.width() == 10 ? 0 : 1;
}
