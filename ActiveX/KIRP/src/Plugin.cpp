// The entry points through which a host creates the controls of KIRP32 by class name.
#include "quor/kirp/BarCode.h"

namespace {
const char* const kClasses[] = {"BarCode", nullptr};
}

QUOR_CONTROL_EXPORT int quor_control_abi() {
    return quor::host::kControlAbi;
}

QUOR_CONTROL_EXPORT const char* const* quor_control_classes() {
    return kClasses;
}

QUOR_CONTROL_EXPORT quor::host::Control* quor_create_control(const char* className,
                                                             quor::host::ControlSite* site, QWidget* parent) {
    if (className == nullptr || site == nullptr) return nullptr;
    if (quor::host::equalNoCase(className, "BarCode")) return new quor::kirp::BarCode(*site, parent);
    return nullptr;
}
