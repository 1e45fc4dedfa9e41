// The codes the translation library raises, by the toolkit's one numbering (quor/ErrorTable.h).
#pragma once

#include "quor/BC_Errors.h"

namespace tavo {
namespace err = quor::bc_errors;
} // namespace tavo
