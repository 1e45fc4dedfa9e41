// The version block of kirpdemo; its product name is also the application title.
#pragma once

#include "quor/app/Program.h"

namespace quor::kirpdemo {

inline constexpr app::ProgramInfo kProgram{
    "QUOR BarCode ActiveX (KIRP32.OCX) Demo", "4.07", "kirpdemo", "kirpdemo.exe",
    "Shows the drawn bar code control BarCode on a window, sets every option, prints it and writes it "
    "to files."};

} // namespace quor::kirpdemo
