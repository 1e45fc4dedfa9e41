// What frmKIRPDemo does, apart from its widgets: the state of the form controls, their change and
// click handlers writing to the hosted BarCode1 (reached by name through its dispatch interface),
// the visibility of the option groups, the status line, printing, the files and the About text.
// Setting a form control from the program runs its handler as a user's edit does.
#pragma once

#include "quor/app/Printer.h"
#include "quor/host/Form.h"
#include "quor/host/MessageBox.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quor::kirpdemo {

// A drop-down list: its entries, the number each carries, and the selection (-1: none).
struct ListState {
    std::vector<std::string> texts;
    std::vector<double> values;
    int index = -1;
};

// The caption-font filter: the toolkit's bar code fonts stay out, its OCR and MICR fonts stay in.
bool IsCaptionFontUsable(const std::string& name);

class FormLogic {
  public:
    // `site` holds BarCode1.
    FormLogic(host::Site& site, host::MessageBoxService& messageBoxes);

    // The window's load, after its caption is set and it is centred. `fontNames` gives the
    // printer's fonts (raising 482 when it cannot).
    void load(const std::function<std::vector<std::string>()>& fontNames);

    // The user's edits, by the form control's name.
    void setText(const std::string& box, const std::string& text);
    void selectEntry(const std::string& list, int index);
    void setCheck(const std::string& box, bool checked);
    void clickSameAs();
    void clickSpecify();
    void refresh();
    // WriteFile of "test.bmp" (type 0) or "test.emf" (type 1) into the user's output folder of the
    // program; the status line names the file written or says why it was not.
    void writeFile(std::int16_t type);
    void printSample(app::PrinterObject& printer);
    void showAbout(const std::string& windowCaption);

    // What the window shows.
    const std::string& text(const std::string& box) const { return texts_.at(box); }
    bool checked(const std::string& box) const { return checks_.at(box); }
    const ListState& list(const std::string& name) const { return lists_.at(name); }
    bool visible(const std::string& name) const;
    bool sameAs() const { return sameAs_; }
    bool txtSpecifyEnabled() const { return !sameAs_; }
    bool txtUPCHeightEnabled() const { return checks_.at("chkUPCHeight"); }
    const std::string& lblStatus() const { return lblStatus_; }

    std::int16_t showStatus();

  private:
    template <class F> void trap(F&& action);
    void fillList(const std::string& name, const std::vector<std::string>& texts,
                  const std::vector<double>& values, const char* property);
    void fillFontList(const std::function<std::vector<std::string>()>& fontNames);
    void updateVisibility();
    void setCaptionFrame();
    void captionRefresh();
    void putFont(const char* attribute, host::Variant value);
    host::Control& control() { return site_.control(); }

    host::Site& site_;
    host::MessageBoxService& messageBoxes_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, bool> checks_;
    std::map<std::string, ListState> lists_;
    std::map<std::string, bool> visible_;
    bool sameAs_ = false;
    std::string lblStatus_;
};

} // namespace quor::kirpdemo
