// What frmNEMU does, apart from its widgets: the form controls' state, their change handlers, the
// updates of the hosted ZuvEzev1 (reached by name through its dispatch interface and its site's
// extender), printing and the About text. Each edit runs the window's handler for it, whether the
// user or the window's load made it.
#pragma once

#include "quor/app/Printer.h"
#include "quor/host/Form.h"
#include "quor/host/MessageBox.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quor::nemudemo {

struct SymbologyEntry {
    std::string text;
    std::int32_t code; // the entry's item number
};

// The names of the symbologies in cboSym and in the printout; "???" for any other code.
std::string SymbologyName(std::int32_t code);

inline constexpr std::array<const char*, 3> kResolutionCaptions{"Low", "Medium", "High"};

class FormLogic {
  public:
    // `site` holds ZuvEzev1.
    FormLogic(host::Site& site, host::MessageBoxService& messageBoxes);

    // The window's load (after its caption is set and it is centred).
    void load();

    // The user's edits.
    void setSizeText(const std::string& text); // typed into cboSize
    void selectSize(int index);                // an entry of cboSize clicked
    void selectSymbology(int index);           // an entry of cboSym clicked
    void clickResolution(std::size_t index);
    void setCheckDigit(bool ticked);
    void setCaption(bool ticked);
    void setInput(const std::string& text);

    void printSample(app::PrinterObject& printer);
    void showAbout(const std::string& windowCaption);

    // What the window shows.
    const std::vector<std::string>& sizeEntries() const { return sizeEntries_; }
    const std::string& sizeText() const { return sizeText_; }
    const std::vector<SymbologyEntry>& symbologyEntries() const { return symbologyEntries_; }
    int symbologyIndex() const { return symbologyIndex_; }
    const std::array<bool, 3>& resolutionSelected() const { return resolutionSelected_; }
    bool checkDigitEnabled() const { return checkDigitEnabled_; }
    bool checkDigit() const { return checkDigit_; }
    bool caption() const { return caption_; }
    const std::string& input() const { return input_; }
    const std::string& lblError() const { return lblError_; }
    const std::string& lblFontName() const { return lblFontName_; }

    bool showErrorStatus();
    void updateBarCode();

  private:
    // Runs a handler's assignment to the control; a run-time error shows the System Error box and
    // the handler goes on.
    template <class F> void assign(F&& action);
    void addSymbology(SymbologyEntry entry);
    host::Control& control() { return site_.control(); }

    host::Site& site_;
    host::MessageBoxService& messageBoxes_;
    std::vector<std::string> sizeEntries_;
    std::string sizeText_;
    std::vector<SymbologyEntry> symbologyEntries_;
    int symbologyIndex_ = -1;
    std::array<bool, 3> resolutionSelected_{};
    bool checkDigitEnabled_ = false;
    bool checkDigit_ = false;
    bool caption_ = false;
    std::string input_ = "123";
    std::string lblError_ = "No Errors";
    std::string lblFontName_;
};

} // namespace quor::nemudemo
