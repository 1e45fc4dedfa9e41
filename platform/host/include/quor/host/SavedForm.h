// The saved form: what a host keeps of a window that holds controls. Each control is stored with its
// class, its name, its extent in HIMETRIC (1/100 mm) and its property bag, in a line-oriented text
// file that people can read and edit:
//
//     # comment
//     quorform 2
//     form frmNEMU
//     control NEMU32.ZuvEzev ZuvEzev1
//         extent 4154 2011
//         position 120 4080
//         value string "12345"
//         symbology i4 1
//         checkdigit bool false
//         titlefont font "DejaVu Sans" 8.25 bold italic
//     end
//     endform
//
// "position" (left and top in twips inside the form) is optional and 0 0 when absent. "endform" ends
// a version 2 file, so that a file cut short is refused; version 1 files (without it) are still read.
// The file is UTF-8 (a byte-order mark is skipped; lines end with LF, CR LF or CR).
// Types: string (double-quoted, escapes \" \\ \n \r \t \xHH), i2, i4, r4, r8, bool (true, false),
// font ("name" size, then any of bold italic underline strikethrough), empty.
// Reading checks the whole file before anything is returned, so a damaged file is refused as a whole
// with its line number and the reason; writing goes to a temporary file that replaces the old one
// only when complete.
#pragma once

#include "quor/host/PropertyBag.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quor::host {

struct SavedControl {
    std::string className;    // "NEMU32.ZuvEzev"
    std::string name;         // "ZuvEzev1"
    std::int32_t extentX = 0; // HIMETRIC
    std::int32_t extentY = 0;
    std::int32_t left = 0; // twips
    std::int32_t top = 0;
    PropertyBag bag;
    bool operator==(const SavedControl&) const = default;
};

struct SavedForm {
    std::string name;
    std::vector<SavedControl> controls;
    bool operator==(const SavedForm&) const = default;
};

// Whether a form, class or control name can be saved: a letter or '_', then letters, digits, '_'
// and '.'. Entry names may also start with a digit ("2D_Rows").
bool isSavableName(std::string_view name);

// Limits of the reader (and the writer, which refuses to write what could not be read back). Each
// gives run-time error 321 with the line and the limit named.
inline constexpr std::size_t kMaxSavedFormBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxSavedFormLine = 64 * 1024; // bytes, without the line end
inline constexpr std::size_t kMaxSavedFormControls = 10'000;
inline constexpr std::size_t kMaxSavedFormEntries = 100'000; // bag entries of one control

// The run-time error number a damaged saved form raises ("Invalid file format").
inline constexpr int kInvalidFileFormat = 321;

// Raise quor::RuntimeError: 53 when the file does not exist, 75 when it cannot be read or written
// (quor::FileError, with the system's reason), 321 when its content is damaged or beyond a limit (the
// detail names the file, the line and what is wrong). Reading takes time linear in the file's size.
// Saving goes through quor::AtomicFile: whole or not at all.
SavedForm parseSavedForm(std::string_view text, std::string_view sourceName = "<text>");
std::string formatSavedForm(const SavedForm& form);
SavedForm loadSavedForm(const std::filesystem::path& file);
void saveSavedForm(const SavedForm& form, const std::filesystem::path& file);

} // namespace quor::host
