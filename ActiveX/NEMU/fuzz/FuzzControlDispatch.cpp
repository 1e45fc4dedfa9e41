// A control driven through dispatch by any sequence of property puts and gets, with values of every
// variant type (odd text, extreme numbers, nan): each call returns or raises a run-time error, and
// afterwards the control's properties still save to a bag and read back into a new control.
// Built once per control: QUOR_FUZZ_CONTROL names its class ("NEMU32.ZuvEzev", "KIRP32.BarCode").
#include "quor/RuntimeError.h"
#include "quor/host/Form.h"
#include "quor/host/MessageBox.h"
#include "quor/host/PropertyBag.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace quor::host;

struct Host {
    RecordingMessageBoxes boxes;
    Form form{"frmFuzz"};
    Control* control = nullptr;
};

Host* host = nullptr;

Variant anyValue(const std::uint8_t*& p, const std::uint8_t* end) {
    const auto take = [&](void* out, std::size_t n) {
        std::memset(out, 0, n);
        const std::size_t have = std::min<std::size_t>(n, static_cast<std::size_t>(end - p));
        std::memcpy(out, p, have);
        p += have;
    };
    std::uint8_t kind = 0;
    take(&kind, 1);
    switch (kind % 8) {
    case 0:
        return Variant();
    case 1:
        return Variant((kind & 0x10) != 0);
    case 2: {
        std::int16_t v;
        take(&v, sizeof v);
        return Variant(v);
    }
    case 3: {
        std::int32_t v;
        take(&v, sizeof v);
        return Variant(v);
    }
    case 4: {
        float v;
        take(&v, sizeof v);
        return Variant(v);
    }
    case 5: {
        double v;
        take(&v, sizeof v);
        return Variant(v);
    }
    case 6: {
        std::uint8_t n = 0;
        take(&n, 1);
        std::string s(std::min<std::size_t>(n % 48, static_cast<std::size_t>(end - p)), '\0');
        take(s.data(), s.size());
        return Variant(s);
    }
    default: {
        FontValue font;
        std::uint8_t size = 0;
        take(&size, 1);
        font.size = size / 4.0;
        font.bold = (kind & 0x20) != 0;
        return Variant(font);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    host = new Host; // lives for the whole run, as the plugin does
    host->form.setMessageBoxes(&host->boxes);
    host->form.setUserMode(true);
    host->control = &host->form.addControl(QUOR_FUZZ_CONTROL, "Control1").control();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Control& control = *host->control;
    const auto& properties = control.typeInfo().properties;
    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    control.initProperties(); // every input starts from a new control's properties
    while (p < end) {
        const std::uint8_t op = *p++;
        const auto& property = properties[op % properties.size()];
        try {
            if (op & 0x80)
                (void)control.get(property.id);
            else
                control.put(property.id, anyValue(p, end));
        } catch (const quor::RuntimeError&) {
            // refused: a run-time error is the answer
        }
    }
    PropertyBag bag;
    control.writeProperties(bag);
    control.readProperties(bag);
    PropertyBag again;
    control.writeProperties(again);
    if (!(again == bag)) __builtin_trap();
    host->boxes.shown.clear();
    return 0;
}
