// quorbar draw lives in a module of its own (libquorbar-draw.so), loaded only when the command is
// run: it needs the drawing surfaces and Qt, which the other commands must not pay for.
#include "Commands.h"

#include <dlfcn.h>

#include <ostream>

namespace quorbar {
namespace {

constexpr const char* kModule = "libquorbar-draw.so";

using RunEntry = int (*)(const std::string_view*, std::size_t, std::ostream*, std::ostream*);
using HelpEntry = void (*)(std::ostream*);

// The module's entry, or null with the reason written to `err`. The module is found as the toolkit's
// libraries are: by the dynamic loader, through the program's run path.
void* entry(const char* name, std::ostream& err) {
    static void* module = dlopen(kModule, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        err << "quorbar: the drawing command cannot be loaded: " << (why ? why : kModule) << '\n';
        return nullptr;
    }
    void* address = dlsym(module, name);
    if (address == nullptr) err << "quorbar: " << kModule << " has no entry " << name << '\n';
    return address;
}

} // namespace

int runDraw(Args args, std::ostream& out, std::ostream& err) {
    auto* run = reinterpret_cast<RunEntry>(entry("quorbar_draw_run", err));
    if (run == nullptr) return kExitRuntime;
    return run(args.data(), args.size(), &out, &err);
}

void helpDraw(std::ostream& out) {
    if (auto* help = reinterpret_cast<HelpEntry>(entry("quorbar_draw_help", out))) help(&out);
}

} // namespace quorbar
