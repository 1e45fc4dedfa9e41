// quorbar draw, print, verify and form live in modules of their own (libquorbar-draw.so for the
// first three, libquorbar-form.so), loaded only when the command is run: they need the drawing surfaces, the
// control host, zxing-cpp and Qt, which the other commands must not pay for.
#include "Commands.h"

#include <dlfcn.h>

#include <ostream>

namespace quorbar {
namespace {

constexpr const char* kDrawModule = "libquorbar-draw.so";
constexpr const char* kFormModule = "libquorbar-form.so";

using RunEntry = int (*)(const std::string_view*, std::size_t, std::ostream*, std::ostream*);
using HelpEntry = void (*)(std::ostream*);

// The module's entry, or null with the reason written to `err`. The module is found as the toolkit's
// libraries are: by the dynamic loader, through the program's run path.
// A module stays loaded once opened, as the libraries do.
void* entry(const char* moduleName, const char* name, std::ostream& err) {
    void* module = dlopen(moduleName, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        err << "quorbar: the command cannot be loaded: " << (why ? why : moduleName) << '\n';
        return nullptr;
    }
    void* address = dlsym(module, name);
    if (address == nullptr) err << "quorbar: " << moduleName << " has no entry " << name << '\n';
    return address;
}

int run(const char* moduleName, const char* name, Args args, std::ostream& out, std::ostream& err) {
    auto* entryPoint = reinterpret_cast<RunEntry>(entry(moduleName, name, err));
    if (entryPoint == nullptr) return kExitRuntime;
    return entryPoint(args.data(), args.size(), &out, &err);
}

void help(const char* moduleName, const char* name, std::ostream& out) {
    if (auto* entryPoint = reinterpret_cast<HelpEntry>(entry(moduleName, name, out))) entryPoint(&out);
}

} // namespace

int runDraw(Args args, std::ostream& out, std::ostream& err) {
    return run(kDrawModule, "quorbar_draw_run", args, out, err);
}

void helpDraw(std::ostream& out) {
    help(kDrawModule, "quorbar_draw_help", out);
}

int runPrint(Args args, std::ostream& out, std::ostream& err) {
    return run(kDrawModule, "quorbar_print_run", args, out, err);
}

void helpPrint(std::ostream& out) {
    help(kDrawModule, "quorbar_print_help", out);
}

int runVerify(Args args, std::ostream& out, std::ostream& err) {
    return run(kDrawModule, "quorbar_verify_run", args, out, err);
}

void helpVerify(std::ostream& out) {
    help(kDrawModule, "quorbar_verify_help", out);
}

int runForm(Args args, std::ostream& out, std::ostream& err) {
    return run(kFormModule, "quorbar_form_run", args, out, err);
}

void helpForm(std::ostream& out) {
    help(kFormModule, "quorbar_form_help", out);
}

} // namespace quorbar
