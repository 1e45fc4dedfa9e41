// What the drawn control's two pages do, apart from their widgets: QBC_General (value, symbology,
// rotation, sizing, PDF417 and MaxiCode options, with the groups that apply to the symbology shown)
// and QBC_Caption (caption text and position). The page widgets show this state and forward edits.
#pragma once

#include "quor/host/Dispatch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quor::kirp {

// The longest leading number of a text ("15.5mm" gives 15.5); 0 when it has none.
double leadingNumber(const std::string& text);

struct ListField {
    std::vector<std::string> items;
    int index = -1;
};

class GeneralPageLogic {
  public:
    GeneralPageLogic();

    std::function<void()> onChanged;

    void loadFromControl(host::Dispatch& control);
    void refreshVisibility();
    // Writes every field to every selected control, in selection order.
    void apply(const std::vector<host::Dispatch*>& controls) const;

    // Edits, as the widgets report them.
    void clickSymbology(int index);
    void clickList(ListField& list, int index);
    void setText(std::string& field, const std::string& text); // marks changed
    void clickCheck(bool& box, bool checked);
    void clickUPCHeight(bool checked);
    void clickMaxiText(); // the MaxiCode boxes mark the page changed on a click

    std::string txtBCValue, txtBarWidth, txtBarHeight, txtUPCHeight, txtNominalPercent;
    std::string txtMaxiPostalCode, txtMaxiCountryCode, txtMaxiClassOfService;
    bool chkCheckDigit = false, chkPDF417_Truncate = false, chkUPCHeight = false;
    bool txtUPCHeightEnabled = false;
    ListField cboSymbology, cboRotation, cboRatio, cboPDF417_Rows, cboPDF417_Cols, cboPDF417_ErrLvl,
        cboMaxiMode;
    // Visibility of the controls SetVis decides, by control name.
    std::map<std::string, bool> visible;

  private:
    void setVis(bool size, bool upc, bool checkDigit, bool ratio, bool pdf417, bool maxiCode,
                bool dataMatrix);
    void markChanged() const;
};

class CaptionPageLogic {
  public:
    CaptionPageLogic();

    std::function<void()> onChanged;

    void loadFromControl(host::Dispatch& control);
    void apply(const std::vector<host::Dispatch*>& controls) const;

    void clickSameAs();
    void clickSpecify();
    void setSpecifyText(const std::string& text);
    void clickAlign(int index);

    bool fraTopVisible = true;
    bool lblCaptionNAVisible = false;
    // UPC-A, UPC-E, EAN-8 and EAN-13 (and their add-ons) are drawn in the standard retail layout:
    // the digits come from the symbol, and the caption text, face, size and style are not used.
    bool lblRetailNoteVisible = false;
    bool optSameAs = true;
    bool txtSpecifyEnabled = false;
    std::string txtSpecify;
    ListField cboAlign;

  private:
    void markChanged() const;
};

} // namespace quor::kirp
