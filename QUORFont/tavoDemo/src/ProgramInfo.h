// The version block of tavodemo.
#pragma once

#include "quor/app/Program.h"

namespace quor::tavodemo {

// The product name becomes the window caption and About heading, and the internal name is passed
// to the printer object.
inline constexpr app::ProgramInfo kProgram{"Bar Code Font Translation Demonstration", "4.07", "tavodemo",
                                           "tavodemo.exe",
                                           "Translates a value with the bar code font translation library "
                                           "and shows, prints it in the bar code font."};

} // namespace quor::tavodemo
