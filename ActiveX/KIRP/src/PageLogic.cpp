/*
 * Keeps the state of the two property pages and converts it to and from the drawn control's
 * properties through host::Dispatch get, put and call. loadFromControl reads the first selected
 * control into text fields, check boxes and list indices. The click and set methods record the
 * user's edits and report each one through onChanged. apply writes the state back to every
 * selected control. List indices map to property values by fixed offsets set up in the
 * constructors, and the General page's visibility map is recomputed from the symbology number
 * whenever it is loaded or changed.
 */
#include "PageLogic.h"

#include "quor/Symbology.h"
#include "quor/host/Variant.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace quor::kirp {

using host::Variant;

// Scans by hand instead of handing the whole text to strtod, so trailing units are ignored and an
// exponent is taken only with digits after it: "15.5mm" gives 15.5, "2e" gives 2 and " +3e2x"
// gives 300. A sign or point with no digit gives 0, and so does a value that overflows to
// infinity, such as "1e999".
double leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - from;
    };
    std::size_t count = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0) return 0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (digits() > 0) end = i;
    }
    const double value = std::strtod(text.substr(start, end - start).c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

namespace {

// Plain decimal text with up to `digits` significant digits: 22 gives "22", 0.5 gives "0.5".
std::string decimalText(double value, int digits) {
    // %g switches to exponent form for very large or very small values; leadingNumber reads that
    // form back in apply.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Selects the first item whose leading number equals `number`, so 4 picks "4" at index 2 of the
// MaxiCode modes; with no match the index keeps its previous value.
void selectMatching(ListField& list, std::int32_t number) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (leadingNumber(list.items[i]) == number) {
            list.index = static_cast<int>(i);
            return;
        }
}

} // namespace

// Each list's index maps to a property value by a fixed offset that loadFromControl and apply
// undo. Ratio items run from "2.0 : 1" to "3.0 : 1", so index i means (i + 20) / 10. Rows put
// "Auto" (0) before 3..90, so r rows sit at index r - 2. Columns put "Auto" before 1..30, so the
// index is the column count itself. Error levels put "Auto" (-1) before levels 0..8, so level l
// sits at index l + 1.
GeneralPageLogic::GeneralPageLogic() {
    cboSymbology.items = {"Code 3 of 9 Full",
                          "Interleaved 2 of 5",
                          "Codabar",
                          "MSI/Plessey",
                          "Code 93",
                          "UPC-A",
                          "UPC-E",
                          "PostNet",
                          "EAN/JAN-8",
                          "EAN/JAN-13",
                          "Code 128",
                          "Code 3 of 9 Standard",
                          "PDF417",
                          "MaxiCode",
                          "Data Matrix"};
    cboRotation.items = {"0 Degrees", "90 Degrees", "180 Degrees", "270 Degrees"};
    for (int tenth = 20; tenth <= 30; ++tenth)
        cboRatio.items.push_back(std::to_string(tenth / 10) + "." + std::to_string(tenth % 10) + " : 1");
    cboPDF417_Rows.items = {"Auto"};
    for (int r = 3; r <= 90; ++r)
        cboPDF417_Rows.items.push_back(std::to_string(r));
    cboPDF417_Cols.items = {"Auto"};
    for (int c = 1; c <= 30; ++c)
        cboPDF417_Cols.items.push_back(std::to_string(c));
    cboPDF417_ErrLvl.items = {"Auto"};
    for (int l = 0; l <= 8; ++l)
        cboPDF417_ErrLvl.items.push_back("Level " + std::to_string(l));
    cboMaxiMode.items = {"2", "3", "4", "5", "6"};
    // Starts with the sizing frame, check digit and ratio shown and the UPC, PDF417 and MaxiCode
    // groups hidden, until a control is loaded.
    setVis(true, false, true, true, false, false, false);
}

void GeneralPageLogic::markChanged() const {
    if (onChanged) onChanged();
}

// Reads only the first selected control and sets the fields directly, so loading never reports a
// change. Symbology is 1-based while the list is 0-based. A ratio of 2.5 becomes round(25 - 20) =
// 5, the "2.5 : 1" item; rows 0 stays at "Auto" and rows 3 becomes index 1.
void GeneralPageLogic::loadFromControl(host::Dispatch& c) {
    chkCheckDigit = c.get("CheckDigit").toBool();
    chkPDF417_Truncate = c.get("PDF417_Truncate").toBool();
    txtBCValue = c.get("Value").toString();
    cboSymbology.index = c.get("Symbology").toInt32() - 1;
    cboRotation.index = c.get("Rotation").toInt32();
    cboRatio.index =
        static_cast<int>(host::roundToInteger(c.get("Ratio").toDouble() * 10.0 - 20.0, INT32_MIN, INT32_MAX));
    const std::int32_t level = c.get("PDF417_ErrLvl").toInt32();
    cboPDF417_ErrLvl.index = level == -1 ? 0 : level + 1;
    const std::int32_t rows = c.get("PDF417_Rows").toInt32();
    cboPDF417_Rows.index = rows == 0 ? 0 : rows - 2;
    cboPDF417_Cols.index = c.get("PDF417_Cols").toInt32();
    selectMatching(cboMaxiMode, c.get("MaxiCode_Mode").toInt32());
    txtMaxiPostalCode = c.get("MaxiCode_PostalCode").toString();
    txtMaxiCountryCode = c.get("MaxiCode_CountryCode").toString();
    txtMaxiClassOfService = c.get("MaxiCode_ClassOfService").toString();
    txtBarWidth = decimalText(c.get("BarWidth").toDouble(), 15);
    txtBarHeight = decimalText(c.get("BarHeight").toFloat(), 7);
    txtUPCHeight = decimalText(c.get("UPC_BarHeight").toFloat(), 7);
    txtNominalPercent = decimalText(c.get("UPC_PercentNominal").toInt16(), 7);
    chkUPCHeight = c.get("UPC_OverrideHeight").toBool();
    txtUPCHeightEnabled = chkUPCHeight;
    refreshVisibility();
}

void GeneralPageLogic::refreshVisibility() {
    // s is the 1-based symbology number the control uses; by the list order, 8 is PostNet, 13
    // PDF417, 14 MaxiCode and 15 Data Matrix. The normal sizing frame is hidden for PostNet,
    // MaxiCode and the UPC/EAN family, and the UPC frame is shown for that family instead.
    const int s = cboSymbology.index + 1;
    const bool upc = isUpcEanFamily(s);
    const bool twoWidths = isTwoWidth(s);
    setVis(s != 8 && s != 14 && !upc, upc, twoWidths, twoWidths, s == 13, s == 14, s == 15);
}

void GeneralPageLogic::setVis(bool size, bool upc, bool checkDigit, bool ratio, bool pdf417, bool maxiCode,
                              bool dataMatrix) {
    visible["fraSizeNormal"] = size;
    visible["fraUPCDetails"] = upc;
    visible["fraMaxiCode"] = maxiCode;
    visible["cboRatio"] = visible["lblRatio"] = ratio;
    visible["chkCheckDigit"] = checkDigit;
    for (const char* name : {"chkPDF417_Truncate", "lblPDF417_ErrLvl", "cboPDF417_ErrLvl", "cboPDF417_Rows",
                             "lblPDF417_Rows", "cboPDF417_Cols", "lblPDF417_Cols"})
        visible[name] = pdf417;
    visible["lblBarHeight"] = visible["txtBarHeight"] = !dataMatrix;
}

void GeneralPageLogic::apply(const std::vector<host::Dispatch*>& controls) const {
    for (host::Dispatch* c : controls) {
        if (c == nullptr) continue;
        // RefreshOff before the writes and RefreshOn then RefreshNow after them let each control
        // redraw once with all the new values, not after each put.
        c->call("RefreshOff");
        c->put("CheckDigit", Variant(chkCheckDigit));
        c->put("PDF417_Truncate", Variant(chkPDF417_Truncate));
        c->put("Value", Variant(txtBCValue));
        c->put("Symbology", Variant(std::int32_t{cboSymbology.index + 1}));
        c->put("Rotation", Variant(std::int32_t{cboRotation.index}));
        // These are the inverses of the load mappings: ratio index 5 gives 2.5, error level index
        // 0 gives -1 (Auto), rows index 1 gives 3 and rows index 0 gives 0 (Auto).
        c->put("Ratio", Variant(static_cast<float>((cboRatio.index + 20) / 10.0)));
        c->put("PDF417_ErrLvl",
               Variant(std::int32_t{cboPDF417_ErrLvl.index != 0 ? cboPDF417_ErrLvl.index - 1 : -1}));
        c->put("PDF417_Rows",
               Variant(std::int32_t{cboPDF417_Rows.index != 0 ? cboPDF417_Rows.index + 2 : 0}));
        c->put("PDF417_Cols", Variant(std::int32_t{cboPDF417_Cols.index}));
        // With no mode selected (index -1, as when the control's mode matched no item),
        // MaxiCode_Mode is left unwritten and the control keeps its own.
        if (cboMaxiMode.index >= 0 && cboMaxiMode.index < static_cast<int>(cboMaxiMode.items.size()))
            c->put("MaxiCode_Mode", Variant(static_cast<std::int32_t>(leadingNumber(
                                        cboMaxiMode.items[static_cast<std::size_t>(cboMaxiMode.index)]))));
        c->put("MaxiCode_PostalCode", Variant(txtMaxiPostalCode));
        c->put("MaxiCode_CountryCode", Variant(txtMaxiCountryCode));
        c->put("MaxiCode_ClassOfService", Variant(txtMaxiClassOfService));
        // Text fields are parsed with leadingNumber, so text with no leading number writes 0; the
        // nominal percent is rounded and clamped to the 16-bit range before the cast.
        c->put("UPC_PercentNominal", Variant(static_cast<std::int16_t>(host::roundToInteger(
                                         leadingNumber(txtNominalPercent), -32768, 32767))));
        c->put("UPC_BarHeight", Variant(static_cast<float>(leadingNumber(txtUPCHeight))));
        c->put("BarHeight", Variant(static_cast<float>(leadingNumber(txtBarHeight))));
        c->put("BarWidth", Variant(leadingNumber(txtBarWidth)));
        c->put("UPC_OverrideHeight", Variant(chkUPCHeight));
        c->call("RefreshOn");
        c->call("RefreshNow");
    }
}

// Changing the symbology also recomputes which groups apply; the other list clicks only store the
// index.
void GeneralPageLogic::clickSymbology(int index) {
    cboSymbology.index = index;
    markChanged();
    refreshVisibility();
}

void GeneralPageLogic::clickList(ListField& list, int index) {
    list.index = index;
    markChanged();
}

void GeneralPageLogic::setText(std::string& field, const std::string& text) {
    field = text;
    markChanged();
}

void GeneralPageLogic::clickCheck(bool& box, bool checked) {
    box = checked;
    markChanged();
}

void GeneralPageLogic::clickUPCHeight(bool checked) {
    chkUPCHeight = checked;
    txtUPCHeightEnabled = checked;
    markChanged();
}

// There is nothing to store: the MaxiCode texts are copied into the fields as they are typed, and
// only a click on their boxes counts as a change.
void GeneralPageLogic::clickMaxiText() {
    markChanged();
}

// ---- QBC_Caption ----

CaptionPageLogic::CaptionPageLogic() {
    // Item positions are the Alignment values, from 0 for no caption through 6 for above right.
    cboAlign.items = {"No Caption", "Below Left",   "Below Center", "Below Right",
                      "Above Left", "Above Center", "Above Right"};
}

void CaptionPageLogic::markChanged() const {
    if (onChanged) onChanged();
}

void CaptionPageLogic::loadFromControl(host::Dispatch& c) {
    const std::int32_t s = c.get("Symbology").toInt32();
    // The caption settings show unless the symbology is 13, 14 or 15 or the control itself reports
    // a UPC through Is_A_UPC; the retail note follows the UPC/EAN family test on its own.
    const bool applies = s != 13 && s != 14 && s != 15 && !c.call("Is_A_UPC").toBool();
    fraTopVisible = applies;
    lblCaptionNAVisible = !applies;
    lblRetailNoteVisible = isUpcEanFamily(s);
    optSameAs = c.get("CaptionSameAsBC").toBool();
    txtSpecifyEnabled = !optSameAs;
    txtSpecify = c.get("CaptionValue").toString();
    cboAlign.index = c.get("Alignment").toInt32();
}

void CaptionPageLogic::apply(const std::vector<host::Dispatch*>& controls) const {
    for (host::Dispatch* c : controls) {
        if (c == nullptr) continue;
        c->call("RefreshOff");
        c->put("CaptionSameAsBC", Variant(optSameAs));
        c->put("CaptionValue", Variant(txtSpecify));
        c->put("Alignment", Variant(std::int32_t{cboAlign.index}));
        c->call("RefreshOn");
        c->call("RefreshNow");
    }
}

void CaptionPageLogic::clickSameAs() {
    optSameAs = true;
    txtSpecifyEnabled = false;
    markChanged();
}

void CaptionPageLogic::clickSpecify() {
    optSameAs = false;
    txtSpecifyEnabled = true;
    markChanged();
}

void CaptionPageLogic::setSpecifyText(const std::string& text) {
    txtSpecify = text;
    markChanged();
}

void CaptionPageLogic::clickAlign(int index) {
    cboAlign.index = index;
    markChanged();
}

} // namespace quor::kirp
