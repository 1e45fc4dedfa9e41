// Any bytes as a saved form: the reader gives a form or run-time error 321, never anything else; a
// form it gives is written back to text that reads as the same form.
#include "quor/RuntimeError.h"
#include "quor/host/SavedForm.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quor::host;
    SavedForm form;
    try {
        form = parseSavedForm(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const quor::RuntimeError& e) {
        if (e.number() != kInvalidFileFormat) __builtin_trap();
        return 0;
    }
    std::string text;
    try {
        text = formatSavedForm(form);
    } catch (const quor::RuntimeError& e) {
        // Only version 1 names that the writer no longer accepts (an entry named "endform").
        if (e.number() != 380) __builtin_trap();
        return 0;
    }
    if (!(parseSavedForm(text, "again") == form)) __builtin_trap();
    return 0;
}
