#include "KirpLogic.h"

#include "ProgramInfo.h"

#include "quor/Maker.h"
#include "quor/RuntimeError.h"
#include "quor/app/Program.h"

#include <QDateTime>
#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace quor::kirpdemo {
namespace {

using app::kCrLf;
using host::Variant;

// Numbers as the text boxes show them: the shortest decimal text that reads back the same.
template <class T> std::string shortest(T value) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

std::vector<std::string> numberTexts(int from, int to) {
    std::vector<std::string> texts;
    for (int n = from; n <= to; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

std::vector<double> numbers(int from, int to) {
    std::vector<double> values;
    for (int n = from; n <= to; ++n)
        values.push_back(n);
    return values;
}

const std::string kNoPrinterHint =
    std::string(kCrLf) + kCrLf +
    "If no printer is installed, please exit this demo, add a printer, and then return to this demo.";

// The text boxes and the numeric properties they drive; the MaxiCode boxes keep their text.
struct TextBinding {
    const char* box;
    const char* property;
    enum Kind { Text, Single, Double, Integer } kind;
};
constexpr std::array<TextBinding, 9> kTextBindings{{
    {"txtBCValue", "Value", TextBinding::Text},
    {"txtSpecify", "CaptionValue", TextBinding::Text},
    {"txtBarHeight", "BarHeight", TextBinding::Single},
    {"txtBarWidth", "BarWidth", TextBinding::Double},
    {"txtUPCHeight", "UPC_BarHeight", TextBinding::Single},
    {"txtNominalPercent", "UPC_PercentNominal", TextBinding::Integer},
    {"txtMaxiClassOfService", "MaxiCode_ClassOfService", TextBinding::Text},
    {"txtMaxiCountryCode", "MaxiCode_CountryCode", TextBinding::Text},
    {"txtMaxiPostalCode", "MaxiCode_PostalCode", TextBinding::Text},
}};

// The lists whose entries are written to a property of the control as they are chosen.
const std::map<std::string, const char*>& listProperties() {
    static const std::map<std::string, const char*> properties{{"cboSymbology", "Symbology"},
                                                               {"cboRotation", "Rotation"},
                                                               {"cboAlign", "Alignment"},
                                                               {"cboMaxiMode", "MaxiCode_Mode"},
                                                               {"cboPDF417_Rows", "PDF417_Rows"},
                                                               {"cboPDF417_Cols", "PDF417_Cols"},
                                                               {"cboPDF417_ErrLvl", "PDF417_ErrLvl"},
                                                               {"cboRatio", "Ratio"}};
    return properties;
}

const std::map<std::string, const char*>& fontChecks() {
    static const std::map<std::string, const char*> checks{
        {"chkCaptionBold", "Bold"}, {"chkCaptionItalics", "Italic"}, {"chkCaptionUnderline", "Underline"}};
    return checks;
}

} // namespace

bool IsCaptionFontUsable(const std::string& name) {
    if (name.empty()) return false;
    const std::string upper = QString::fromStdString(name).toUpper().toStdString();
    if (upper == "QUOR MICR" || upper == "QUOR OCR A" || upper == "QUOR OCR B") return true;
    return upper.substr(0, 4) != "QUOR";
}

FormLogic::FormLogic(host::Site& site, host::MessageBoxService& messageBoxes)
    : site_(site), messageBoxes_(messageBoxes) {
    for (const auto& binding : kTextBindings)
        texts_[binding.box] = "";
    for (const char* box : {"chkCheckDigit", "chkPDF417_Truncate", "chkUPCHeight", "chkCaptionBold",
                            "chkCaptionItalics", "chkCaptionUnderline"})
        checks_[box] = false;
    for (const auto& [name, property] : listProperties())
        lists_[name] = {};
    lists_["cboCaptionSize"] = {};
    lists_["cboFontName"] = {};
}

// A run-time error inside a handler shows the System Error box; the handler goes on.
template <class F> void FormLogic::trap(F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        messageBoxes_.show(app::systemErrorText(app::asRuntimeError(e)));
    }
}

bool FormLogic::visible(const std::string& name) const {
    const auto it = visible_.find(name);
    return it == visible_.end() || it->second;
}

void FormLogic::load(const std::function<std::vector<std::string>()>& fontNames) {
    lblStatus_.clear();
    // The text boxes mirror the control (each change runs its handler).
    const auto mirror = [&](const char* box, auto&& read) {
        std::string value;
        trap([&] { value = read(); });
        setText(box, value);
    };
    mirror("txtBCValue", [&] { return control().get("Value").toString(); });
    mirror("txtBarHeight", [&] { return shortest(control().get("BarHeight").toFloat()); });
    mirror("txtBarWidth", [&] { return shortest(control().get("BarWidth").toDouble()); });
    mirror("txtSpecify", [&] { return control().get("CaptionValue").toString(); });
    mirror("txtNominalPercent", [&] { return shortest(control().get("UPC_PercentNominal").toInt16()); });
    mirror("txtUPCHeight", [&] { return shortest(control().get("UPC_BarHeight").toFloat()); });
    mirror("txtMaxiClassOfService", [&] { return control().get("MaxiCode_ClassOfService").toString(); });
    mirror("txtMaxiCountryCode", [&] { return control().get("MaxiCode_CountryCode").toString(); });
    mirror("txtMaxiPostalCode", [&] { return control().get("MaxiCode_PostalCode").toString(); });

    host::FontValue font;
    trap([&] { font = control().get("CaptionFont").toFont(); });
    setCheck("chkCaptionBold", font.bold);
    setCheck("chkCaptionItalics", font.italic);
    setCheck("chkCaptionUnderline", font.underline);

    ListState& sizes = lists_["cboCaptionSize"];
    sizes = {};
    for (int size = 6; size <= 120; ++size) {
        sizes.texts.push_back(std::to_string(size));
        sizes.values.push_back(size);
        if (font.size == size) selectEntry("cboCaptionSize", size - 6);
    }
    fillFontList(fontNames);

    bool value = false;
    trap([&] { value = control().get("CheckDigit").toBool(); });
    setCheck("chkCheckDigit", value);
    value = false;
    trap([&] { value = control().get("PDF417_Truncate").toBool(); });
    setCheck("chkPDF417_Truncate", value);
    value = false;
    trap([&] { value = control().get("UPC_OverrideHeight").toBool(); });
    setCheck("chkUPCHeight", value);
    value = false;
    trap([&] { value = control().get("CaptionSameAsBC").toBool(); });
    if (value)
        clickSameAs();
    else
        clickSpecify();

    fillList("cboRotation", {"0 Degrees", "90 Degrees", "180 Degrees", "270 Degrees"}, {0, 1, 2, 3},
             "Rotation");
    fillList("cboSymbology",
             {"Code 3 of 9 Full", "Interleaved 2 of 5", "Codabar", "MSI/Plessey", "Code 93", "UPC-A", "UPC-E",
              "PostNet", "EAN/JAN-8", "EAN/JAN-13", "Code 128", "Code 3 of 9 Standard", "PDF417", "MaxiCode",
              "Data Matrix"},
             numbers(1, 15), "Symbology");
    std::vector<std::string> ratioTexts;
    std::vector<double> ratios;
    for (int tenth = 20; tenth <= 30; ++tenth) {
        ratioTexts.push_back(std::to_string(tenth / 10) + "." + std::to_string(tenth % 10) + " : 1");
        ratios.push_back(static_cast<double>(static_cast<float>(tenth) / 10.0f));
    }
    fillList("cboRatio", ratioTexts, ratios, "Ratio");
    std::vector<std::string> rows{"Auto"}, cols{"Auto"}, levels{"Auto"};
    std::vector<double> rowValues{0}, colValues{0}, levelValues{-1};
    for (const auto& t : numberTexts(3, 90))
        rows.push_back(t);
    for (int n = 3; n <= 90; ++n)
        rowValues.push_back(n);
    for (const auto& t : numberTexts(1, 30))
        cols.push_back(t);
    for (int n = 1; n <= 30; ++n)
        colValues.push_back(n);
    for (int level = 0; level <= 8; ++level) {
        levels.push_back("Level " + std::to_string(level));
        levelValues.push_back(level);
    }
    fillList("cboPDF417_Rows", rows, rowValues, "PDF417_Rows");
    fillList("cboPDF417_Cols", cols, colValues, "PDF417_Cols");
    fillList("cboPDF417_ErrLvl", levels, levelValues, "PDF417_ErrLvl");
    fillList("cboMaxiMode", numberTexts(2, 6), numbers(2, 6), "MaxiCode_Mode");
    fillList("cboAlign",
             {"No Caption", "Below Left", "Below Center", "Below Right", "Above Left", "Above Center",
              "Above Right"},
             numbers(0, 6), "Alignment");
}

void FormLogic::fillList(const std::string& name, const std::vector<std::string>& texts,
                         const std::vector<double>& values, const char* property) {
    ListState& list = lists_[name];
    list = {};
    double current = 0;
    bool known = false;
    trap([&] {
        const Variant value = control().get(property);
        current = name == "cboRatio" ? static_cast<double>(value.toFloat()) : value.toDouble();
        known = true;
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
        list.texts.push_back(texts[i]);
        list.values.push_back(values[i]);
        if (known && values[i] == current) selectEntry(name, static_cast<int>(i));
    }
}

void FormLogic::fillFontList(const std::function<std::vector<std::string>()>& fontNames) {
    ListState& list = lists_["cboFontName"];
    list = {};
    std::string current;
    trap([&] { current = control().get("CaptionFont").toFont().name; });
    try {
        for (const std::string& name : fontNames()) {
            if (!IsCaptionFontUsable(name)) continue;
            list.texts.push_back(name);
            list.values.push_back(static_cast<double>(list.texts.size() - 1));
            if (name == current) selectEntry("cboFontName", static_cast<int>(list.texts.size() - 1));
        }
    } catch (const std::exception& e) {
        const RuntimeError error = app::asRuntimeError(e);
        const bool printerError = error.number() == static_cast<int>(RuntimeErrorNumber::PrinterError);
        messageBoxes_.show(app::systemErrorText(
            error, printerError
                       ? std::string(kCrLf) + kCrLf +
                             "Error getting the list of fonts from the current default Windows printer." +
                             kNoPrinterHint
                       : std::string()));
    }
}

std::int16_t FormLogic::showStatus() {
    std::int16_t number = 0;
    trap([&] {
        number = control().get("ErrNum").toInt16();
        lblStatus_ = number != 0 ? "ERROR = " + std::to_string(number) +
                                       " Description = " + control().get("ErrDesc").toString()
                                 : "No errors";
    });
    return number;
}

void FormLogic::setText(const std::string& box, const std::string& text) {
    auto& current = texts_.at(box);
    if (current == text) return; // an unchanged text raises nothing
    current = text;
    for (const auto& binding : kTextBindings) {
        if (box != binding.box) continue;
        trap([&] {
            const double number = app::leadingNumber(text);
            switch (binding.kind) {
            case TextBinding::Text:
                control().put(binding.property, Variant(text));
                break;
            case TextBinding::Single:
                control().put(binding.property, Variant(static_cast<float>(number)));
                break;
            case TextBinding::Double:
                control().put(binding.property, Variant(number));
                break;
            // The control holds a 16-bit number: halves round to even, beyond the range is an overflow.
            case TextBinding::Integer:
                control().put(binding.property, Variant(number));
                break;
            }
        });
        showStatus();
    }
}

void FormLogic::selectEntry(const std::string& name, int index) {
    ListState& list = lists_.at(name);
    if (index < 0 || index >= static_cast<int>(list.texts.size())) return;
    list.index = index;
    const double value = list.values[static_cast<std::size_t>(index)];
    if (name == "cboCaptionSize") {
        putFont("Size", Variant(value));
        return;
    }
    if (name == "cboFontName") {
        putFont("Name", Variant(list.texts[static_cast<std::size_t>(index)]));
        return;
    }
    const char* property = listProperties().at(name);
    trap([&] {
        if (name == "cboRatio")
            control().put(property, Variant(static_cast<float>(value)));
        else
            control().put(property, Variant(static_cast<std::int32_t>(value)));
    });
    showStatus();
    if (name == "cboSymbology") updateVisibility();
}

void FormLogic::putFont(const char* attribute, Variant value) {
    trap([&] {
        const auto font = control().get("CaptionFont").toObjectReference();
        if (!font) throw RuntimeError(424, "Object required");
        font->put(attribute, std::move(value));
    });
    captionRefresh();
}

// A change inside the font object does not repaint the control by itself.
void FormLogic::captionRefresh() {
    if (showStatus() == 0) {
        refresh();
        showStatus();
    }
}

void FormLogic::setCheck(const std::string& box, bool ticked) {
    checks_.at(box) = ticked;
    if (const auto it = fontChecks().find(box); it != fontChecks().end()) {
        putFont(it->second, Variant(ticked));
        return;
    }
    const char* property = box == "chkCheckDigit"        ? "CheckDigit"
                           : box == "chkPDF417_Truncate" ? "PDF417_Truncate"
                                                         : "UPC_OverrideHeight";
    trap([&] { control().put(property, Variant(ticked)); });
    showStatus();
}

void FormLogic::clickSameAs() {
    sameAs_ = true;
    trap([&] { control().put("CaptionSameAsBC", Variant(true)); });
    showStatus();
    setCaptionFrame();
}

void FormLogic::clickSpecify() {
    sameAs_ = false;
    trap([&] { control().put("CaptionSameAsBC", Variant(false)); });
    showStatus();
    setCaptionFrame();
}

void FormLogic::setCaptionFrame() {
    trap([&] {
        const std::int32_t symbology = control().get("Symbology").toInt32();
        visible_["fraTop"] = !(symbology >= 13 && symbology <= 15) && !control().call("Is_A_UPC").toBool();
        sameAs_ = control().get("CaptionSameAsBC").toBool();
    });
}

void FormLogic::updateVisibility() {
    setCaptionFrame();
    trap([&] {
        const bool barSize = control().call("DoesBarSizeApply").toBool();
        const bool upc = control().call("Is_A_UPC").toBool();
        const bool checkDigit = control().call("DoesChkDigitApply").toBool();
        const bool ratio = control().call("DoesRatioApply").toBool();
        const std::int32_t symbology = control().get("Symbology").toInt32();
        // The UPC and MaxiCode frames lie over the normal sizing frame: where they show, it is covered.
        visible_["fraSizeNormal"] = barSize && !upc && symbology != 14;
        visible_["fraUPCDetails"] = upc;
        visible_["fraMaxiCode"] = symbology == 14;
        visible_["cboRatio"] = visible_["lblRatio"] = ratio;
        visible_["chkCheckDigit"] = checkDigit;
        for (const char* name : {"chkPDF417_Truncate", "lblPDF417_ErrLvl", "cboPDF417_ErrLvl",
                                 "cboPDF417_Rows", "cboPDF417_Cols", "lblPDF417_Cols", "lblPDF417_Rows"})
            visible_[name] = symbology == 13;
        visible_["lblBarHeight"] = visible_["txtBarHeight"] = symbology != 15;
    });
}

void FormLogic::refresh() {
    trap([&] { control().call("RefreshNow"); });
}

void FormLogic::writeFile(std::int16_t type) {
    const char* name = type == 0 ? "test.bmp" : "test.emf";
    lblStatus_ = std::string(name) + " not written";
    trap([&] {
        const std::filesystem::path file = app::userOutputFolder(kProgram.internalName) / name;
        lblStatus_ += ": " + file.string();
        std::array<Variant, 2> args{Variant(file.string()), Variant(type)};
        control().call("WriteFile", args);
        const std::int16_t number = control().get("ErrNum").toInt16();
        lblStatus_ = number == 0 ? "Written to " + file.string()
                                 : "ERROR = " + std::to_string(number) +
                                       " Description = " + control().get("ErrDesc").toString() + " (" +
                                       file.string() + ")";
    });
}

void FormLogic::printSample(app::PrinterObject& printer) {
    bool stopped = false;
    const auto step = [&](auto&& action) {
        if (stopped) return;
        try {
            action();
        } catch (const std::exception& e) {
            const RuntimeError error = app::asRuntimeError(e);
            const bool noInformation =
                error.number() == static_cast<int>(RuntimeErrorNumber::PrinterInformation);
            messageBoxes_.show(app::systemErrorText(
                error, noInformation ? std::string(kCrLf) + kCrLf + "Error in PrintBarCode()" + kNoPrinterHint
                                     : std::string()));
            stopped = noInformation;
        }
    };
    std::string device;
    step([&] { device = printer.deviceName(); });
    if (stopped) return;
    host::MessageRequest ask;
    ask.text = "Ready to print the sample bar code to the default Windows printer named '" + device + "'" +
               kCrLf + kCrLf + "Do you want to continue?";
    ask.buttons = host::MessageButtons::YesNo;
    ask.icon = host::MessageIcon::Information;
    if (messageBoxes_.show(ask) != host::MessageResult::Yes) return;

    step([&] { printer.print(""); });
    step([&] {
        printer.setFontName("Arial");
        printer.setFontSize(8);
    });
    step([&] {
        const QString now = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
        printer.print(now.toStdString());
    });
    step([&] {
        printer.print(std::string("Demo printing using QUOR KIRP BarCode ActiveX Control") + kCrLf +
                      "(KIRP32.OCX) " + maker::kName);
    });
    step([&] {
        std::array<Variant, 3> args{Variant(printer.hdc()), Variant(printer.currentX()),
                                    Variant(printer.currentY())};
        control().call("Render", args);
    });
    if (stopped) return;
    showStatus();
    step([&] { printer.endDocument(); });
    if (stopped) return;
    messageBoxes_.show("Sample Printing Completed to printer '" + device + "'");
}

void FormLogic::showAbout(const std::string& windowCaption) {
    messageBoxes_.show(windowCaption + kCrLf + kCrLf + "Sample Demo program demonstrating usage of " + kCrLf +
                       "the QUOR BarCode ActiveX Control.  (KIRP32.OCX)." + kCrLf + kCrLf +
                       app::versionLine(kProgram) + kCrLf + maker::kRightsNotice);
}

} // namespace quor::kirpdemo
