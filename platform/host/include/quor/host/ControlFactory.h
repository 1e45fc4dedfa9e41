// Control classes created by class name. "NEMU32.ZuvEzev" names the class ZuvEzev in the control
// library NEMU32, which is the plugin libnemu32.so. The plugin is looked for, in this order:
//   1. each folder of the colon-separated list in $QUOR_CONTROL_PATH;
//   2. the folder that holds the host library (libquorhost.so) itself: build/lib in a build tree,
//      the library folder after installation;
//   3. the dynamic loader's ordinary search (LD_LIBRARY_PATH, run path, system cache).
// Before anything is loaded, the class is checked: the toolkit's own classes (NEMU32.ZuvEzev,
// KIRP32.BarCode) are known; any other library is loaded only from a folder of $QUOR_CONTROL_PATH (or
// the host's own folder) where a declaration file, lib<library>.controls, lists the class (one class
// name a line, '#' comments), and never through the loader's own search. So "z.X" loads no libz.so.
// A plugin once loaded stays loaded. A missing plugin, a plugin of another interface version and a
// class the plugin does not have are each raised as run-time error 429 ("Can't create object") with
// the reason in its detail.
#pragma once

#include "quor/host/Control.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quor::host {

inline constexpr int kCannotCreateObject = 429;

struct ClassName {
    std::string library; // "NEMU32"
    std::string name;    // "ZuvEzev"
};
// Splits "NEMU32.ZuvEzev"; raises 429 for a name without both parts.
ClassName splitClassName(std::string_view className);

// "NEMU32" -> "libnemu32.so".
std::string pluginFileName(std::string_view library);
// "NEMU32" -> "libnemu32.controls", the declaration of a library the toolkit does not know.
std::string declarationFileName(std::string_view library);

// Raises 429 unless the class is one the toolkit knows or one declared beside its plugin.
void checkClassName(std::string_view className);

// The folders searched before the loader's own search, in order.
std::vector<std::filesystem::path> controlSearchPath();

// The classes a control library provides (loads it if needed).
std::vector<std::string> controlClasses(std::string_view library);

// Creates a control of the class on the site, with its widget a child of parent.
std::unique_ptr<Control> createControl(std::string_view className, ControlSite& site, QWidget* parent);

} // namespace quor::host
