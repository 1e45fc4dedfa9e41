/*
 * Keeps the demo form's state in step with the hosted bar code control. load reads the control's
 * Size, Symbology, Resolution, CheckDigit and Caption properties and feeds each through the same
 * handler a user edit would run. Each handler stores the value, writes the matching property
 * inside assign, and then calls updateBarCode, which writes the input as Value, shows or hides the
 * control through its site's extender and refreshes the error and font labels. printSample runs
 * its printer calls as steps that stop after a printer-information error.
 */
#include "FormLogic.h"

#include "ProgramInfo.h"

#include "quor/FontText.h"
#include "quor/Maker.h"
#include "quor/RuntimeError.h"
#include "quor/Win1252.h"
#include "quor/app/Program.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace quor::nemudemo {
namespace {

using app::kCrLf;
using host::Variant;

// The font string as the printer takes it: the control answers in the text form of font strings
// (U+F000 + byte, quor/FontText.h); any other text is taken as Windows-1252 characters.
std::string toSingleByte(const std::string& utf8) {
    // Font-string text is used as it is; other text is mapped one code point at a time to a single
    // Windows-1252 byte, and a character with no Windows-1252 form becomes '?'.
    if (auto glyphs = fontStringFromUtf8(utf8)) return std::move(*glyphs);
    std::string bytes;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    for (const char32_t c : text.toUcs4())
        bytes.push_back(static_cast<char>(unicodeToWin1252(c).value_or('?')));
    return bytes;
}

} // namespace

std::string SymbologyName(std::int32_t code) {
    static constexpr std::array<const char*, 12> names{
        "Code 3 of 9 Full", "Inter 2 of 5", "Codabar",  "MSI",
        "Code 93",          "UPC-A",        "UPC-E",    "PostNet",
        "Ean/Jan 8",        "Ean/Jan 13",   "Code 128", "Code 3 of 9 Standard"};
    if (code < 1 || code > static_cast<std::int32_t>(names.size())) return "???";
    return names[static_cast<std::size_t>(code - 1)];
}

FormLogic::FormLogic(host::Site& site, host::MessageBoxService& messageBoxes)
    : site_(site), messageBoxes_(messageBoxes) {}

// Only std::exception is caught; the message box shows it as a run-time error, and anything else
// propagates to the caller.
template <class F> void FormLogic::assign(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        messageBoxes_.show(app::systemErrorText(app::asRuntimeError(e)));
    }
}

void FormLogic::load() {
    // Sizes 8 to 100 give 93 entries. setSizeText then writes the control's own Size back to it
    // and refreshes the bar code.
    sizeEntries_.clear();
    for (int size = 8; size <= 100; ++size)
        sizeEntries_.push_back(std::to_string(size));
    setSizeText(std::to_string(control().get("Size").toInt32()));

    symbologyEntries_.clear();
    // Reset before refilling so the index shifts in addSymbology start from no selection.
    symbologyIndex_ = -1;
    const std::int32_t current = control().get("Symbology").toInt32();
    for (std::int32_t code = 1; code <= 12; ++code) {
        // Entries are kept in sorted order, so a code's position is not code - 1; find_if finds
        // where it landed. Later insertions ahead of it move symbologyIndex_ along.
        addSymbology({SymbologyName(code), code});
        if (current == code) {
            const auto it = std::find_if(symbologyEntries_.begin(), symbologyEntries_.end(),
                                         [code](const SymbologyEntry& e) { return e.code == code; });
            selectSymbology(static_cast<int>(it - symbologyEntries_.begin()));
        }
    }

    const std::int32_t resolution = control().get("Resolution").toInt32();
    // A Resolution outside 0 to 2 selects no option button.
    if (resolution >= 0 && resolution < static_cast<std::int32_t>(resolutionSelected_.size()))
        clickResolution(static_cast<std::size_t>(resolution));

    checkDigitEnabled_ = true;
    setCheckDigit(control().get("CheckDigit").toBool());
    // Caption is an integer property: 1 ticks the box, and any other value leaves it unticked.
    setCaption(control().get("Caption").toInt32() == 1);
    updateBarCode();
}

// The list is sorted by text; the selected entry stays selected when others are added before it.
void FormLogic::addSymbology(SymbologyEntry entry) {
    // upper_bound with a case-insensitive compare inserts after any equal names, so the list stays
    // sorted and ties keep the order they were added in.
    const auto at = std::upper_bound(symbologyEntries_.begin(), symbologyEntries_.end(), entry,
                                     [](const SymbologyEntry& a, const SymbologyEntry& b) {
                                         return QString::fromStdString(a.text).compare(
                                                    QString::fromStdString(b.text), Qt::CaseInsensitive) < 0;
                                     });
    const int index = static_cast<int>(at - symbologyEntries_.begin());
    symbologyEntries_.insert(at, std::move(entry));
    // Example: with entry 2 selected and a new entry inserted at 0, the selection moves to 3. An
    // index of -1 stays -1.
    if (symbologyIndex_ >= index) ++symbologyIndex_;
}

void FormLogic::setSizeText(const std::string& text) {
    // The typed text is kept even when the control refuses the number.
    sizeText_ = text;
    // The control takes the number as a 16-bit size: halves round to even, and a number outside
    // the 16-bit range is an overflow the control refuses.
    assign([&] { control().put("Size", Variant(app::leadingNumber(text))); });
    updateBarCode();
}

void FormLogic::selectSize(int index) {
    // An index outside the list is ignored, and the control is left unchanged.
    if (index < 0 || index >= static_cast<int>(sizeEntries_.size())) return;
    setSizeText(sizeEntries_[static_cast<std::size_t>(index)]);
}

void FormLogic::selectSymbology(int index) {
    if (index < 0 || index >= static_cast<int>(symbologyEntries_.size())) return;
    symbologyIndex_ = index;
    assign([&] {
        control().put("Symbology", Variant(symbologyEntries_[static_cast<std::size_t>(index)].code));
    });
    updateBarCode();
}

void FormLogic::clickResolution(std::size_t index) {
    // at() throws std::out_of_range for an index of 3 or more. The throw happens before assign, so
    // it reaches the caller.
    resolutionSelected_.fill(false);
    resolutionSelected_.at(index) = true;
    assign([&] { control().put("Resolution", Variant(static_cast<std::int32_t>(index))); });
    updateBarCode();
}

void FormLogic::setCheckDigit(bool ticked) {
    checkDigit_ = ticked;
    assign([&] { control().put("CheckDigit", Variant(ticked)); });
    updateBarCode();
}

void FormLogic::setCaption(bool ticked) {
    caption_ = ticked;
    assign([&] { control().put("Caption", Variant(std::int32_t{ticked ? 1 : 0})); });
    updateBarCode();
}

void FormLogic::setInput(const std::string& text) {
    // Only stored here; updateBarCode writes it to the control.
    input_ = text;
    updateBarCode();
}

bool FormLogic::showErrorStatus() {
    // A nonzero ErrNum fills the label with the number and ErrDesc and returns true. Zero gives
    // "No Errors.".
    const std::int32_t number = control().get("ErrNum").toInt32();
    if (number != 0) {
        lblError_ =
            "Error = " + std::to_string(number) + " Description = " + control().get("ErrDesc").toString();
        return true;
    }
    lblError_ = "No Errors.";
    return false;
}

void FormLogic::updateBarCode() {
    assign([&] {
        // The first check shows any error left by the property write that came before this call.
        showErrorStatus();
        // Empty input hides the control and writes no Value.
        if (input_.empty()) {
            site_.extender().put("Visible", Variant(false));
            return;
        }
        site_.extender().put("Visible", Variant(true));
        control().put("Value", Variant(input_));
        // A Value the control rejects hides the control and keeps its error in the label.
        if (showErrorStatus()) {
            site_.extender().put("Visible", Variant(false));
            return;
        }
        const std::string face = control().call("GetFontFaceName").toString();
        // A face name shorter than two characters, such as "", clears the label.
        lblFontName_ = face.size() < 2 ? std::string() : "Using font : '" + face + "'";
        // Shows any error raised by reading the font face name.
        showErrorStatus();
    });
}

void FormLogic::printSample(app::PrinterObject& printer) {
    const std::string noPrinter =
        std::string(kCrLf) + kCrLf +
        "If no printer is installed, please exit this demo, add a printer, and then return to this demo.";
    bool stopped = false;
    // After a printer-information error every later step is skipped. Any other error shows its
    // box, and the next step still runs.
    const auto step = [&](auto&& action) {
        if (stopped) return;
        try {
            action();
        } catch (const std::exception& e) {
            const RuntimeError error = app::asRuntimeError(e);
            const bool noInformation =
                error.number() == static_cast<int>(RuntimeErrorNumber::PrinterInformation);
            messageBoxes_.show(app::systemErrorText(error, noInformation ? noPrinter : std::string()));
            stopped = noInformation;
        }
    };
    std::string device;
    step([&] { device = printer.deviceName(); });
    // If deviceName failed for another reason, device stays empty and the question names ''.
    if (stopped) return;
    host::MessageRequest ask;
    ask.text = "Ready to print the sample bar code to the default Windows printer named '" + device + "'" +
               kCrLf + kCrLf + "Do you want to continue?";
    ask.buttons = host::MessageButtons::YesNo;
    ask.icon = host::MessageIcon::Information;
    // Any answer other than Yes cancels before anything is printed.
    if (messageBoxes_.show(ask) != host::MessageResult::Yes) return;

    step([&] { printer.print(""); });
    step([&] {
        printer.setFontName(control().call("GetFontFaceName").toString());
        // The printer takes the control's own font and point size, so the translated string prints
        // in that font.
        printer.setFontSize(control().get("Size").toDouble());
    });
    step([&] { printer.print(toSingleByte(control().call("GetTranslatedString").toString())); });
    step([&] {
        printer.setFontName("Arial");
        printer.setFontSize(8);
    });
    step([&] {
        printer.print(std::string("Demo printing using QUOR NEMU ActiveX Control") + kCrLf + kCrLf +
                      "FontName = '" + control().call("GetFontFaceName").toString() +
                      "'  FontSize = " + std::to_string(control().get("Size").toInt32()) + kCrLf +
                      "Bar Code Symbology = " + SymbologyName(control().get("Symbology").toInt32()) + kCrLf +
                      kCrLf + "(NEMU32.OCX) " + maker::kName);
    });
    step([&] { printer.endDocument(); });
    // The completion box is skipped only after a printer-information error; other failed steps
    // still reach it.
    if (stopped) return;
    messageBoxes_.show("Sample Printing Completed to printer '" + device + "'");
}

void FormLogic::showAbout(const std::string& windowCaption) {
    messageBoxes_.show(windowCaption + kCrLf + kCrLf + "Sample Demo program demonstrating usage of " + kCrLf +
                       "the QUOR ZuvEzev ActiveX Control.  (NEMU32.OCX)." + kCrLf + kCrLf +
                       app::versionLine(kProgram) + kCrLf + maker::kRightsNotice);
}

} // namespace quor::nemudemo
