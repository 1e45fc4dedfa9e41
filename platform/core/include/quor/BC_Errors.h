// The toolkit's error codes: one numbering for the translation library, the controls and the
// drawing engine, as named constants generated from the error table. The texts live in the
// translation library's catalogue (BC_StrErr), generated from the same table.
#pragma once

#include "quor/ErrorTable.h"

#include <cstdint>

namespace quor::bc_errors {

inline constexpr std::int32_t BC_OK = 0;
#define QUOR_ERROR_CONSTANT(code, name, first, second) inline constexpr std::int32_t name = code;
QUOR_ERROR_LIST(QUOR_ERROR_CONSTANT)
#undef QUOR_ERROR_CONSTANT

} // namespace quor::bc_errors
