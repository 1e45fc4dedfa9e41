// The version block of nemudemo; its product name is also the application title.
#pragma once

#include "quor/app/Program.h"

namespace quor::nemudemo {

inline constexpr app::ProgramInfo kProgram{
    "QUOR ZuvEzev ActiveX (NEMU32.OCX) Demo", "4.07", "nemudemo", "nemudemo.exe",
    "Shows the font bar code control ZuvEzev on a window, sets its options and prints it."};

} // namespace quor::nemudemo
