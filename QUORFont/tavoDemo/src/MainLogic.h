// What the window of tavodemo does, apart from its widgets: the option groups, the check boxes, the
// value, what the translation library answers (face name, font string, error status), printing
// and the About text. Each edit runs the window's handler for it, as a click or a typed character
// would; the widgets only show this state.
#pragma once

#include "quor/RuntimeError.h"
#include "quor/app/Printer.h"
#include "quor/host/MessageBox.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quor::tavodemo {

// The state of a check box: cleared, ticked, or grey.
enum class CheckState { Unchecked = 0, Checked = 1, Grayed = 2 };

struct Option {
    const char* name;    // the control's name
    const char* caption; // as the window shows it
    std::int16_t code;   // symbology or resolution code it stands for
};

// The symbology buttons in the order GetSymbology asks them.
inline constexpr std::array<Option, 12> kSymbologyOptions{{
    {"opt39Full", "Code 39 Full", 1},
    {"opt39Std", "Code 39 Std", 12},
    {"opt128", "Code 128", 11},
    {"opt93", "Code 93", 5},
    {"optCodabar", "Codabar", 3},
    {"optMSI", "MSI", 4},
    {"optPostNet", "PostNet", 8},
    {"OptUPCA", "UPC-A", 6},
    {"OptUPCE", "UPC-E", 7},
    {"optEan8", "Ean/Jan 8", 9},
    {"optEan13", "Ean/Jan 13", 10},
    {"opt2of5", "Interleaved 2 of 5", 2},
}};

inline constexpr std::array<Option, 3> kResolutionOptions{{
    {"optResLow", "Low", 0},
    {"optResMed", "Med", 1},
    {"optResHigh", "High", 2},
}};

inline constexpr const char* kFontFacePrefix = "QUOR ";
inline constexpr double kOutputPointSize = 48;

class MainLogic {
  public:
    // `applyOutputFont` gives txtOutput the face; it raises run-time error 380 when the platform
    // refuses the face (no such font). Unset, every face is taken.
    explicit MainLogic(host::MessageBoxService& messageBoxes);
    std::function<void(const std::string& face)> applyOutputFont;

    // The window's load: the first translation with the initial selections.
    void load(const std::string& windowCaption);

    // The user's edits; each runs UpdateOutput.
    void clickSymbology(std::size_t index);
    void clickResolution(std::size_t index);
    void setCaption(CheckState state);
    void setCheckDigit(CheckState state);
    void setInput(std::string utf8);
    // Selects no button at all in a group (not possible through the window).
    void clearSymbologySelection() { symbologySelected_.fill(false); }
    void clearResolutionSelection() { resolutionSelected_.fill(false); }

    // cmdPrint, "&Print...": prints the sample on the printer after asking.
    void printSample(app::PrinterObject& printer);
    // The About box.
    void showAbout();

    std::int16_t getSymbology() const;
    std::int16_t getResolution() const;
    void updateOutput();

    // What the window shows.
    const std::array<bool, 12>& symbologySelected() const { return symbologySelected_; }
    const std::array<bool, 3>& resolutionSelected() const { return resolutionSelected_; }
    CheckState caption() const { return caption_; }
    CheckState checkDigit() const { return checkDigit_; }
    const std::string& input() const { return input_; }
    const std::string& output() const { return output_; } // the font string (Windows-1252 bytes)
    const std::string& outputFontName() const { return outputFontName_; }
    double outputFontSize() const { return kOutputPointSize; }
    const std::string& lblFont() const { return lblFont_; }
    const std::string& lblError() const { return lblError_; }
    bool printEnabled() const { return printEnabled_; }
    const std::string& currentFaceName() const { return currentFaceName_; }
    const std::string& windowCaption() const { return windowCaption_; }

  private:
    std::int32_t setOutputFont(std::int16_t symbology, std::int16_t resolution, std::int16_t caption);
    void translateInput(std::int16_t symbology, std::int16_t checkDigit);
    void showTranslationError(std::int32_t code);
    void showRuntimeError(const RuntimeError& error);

    host::MessageBoxService& messageBoxes_;
    std::array<bool, 12> symbologySelected_{true};
    std::array<bool, 3> resolutionSelected_{false, true, false};
    CheckState caption_ = CheckState::Checked;
    CheckState checkDigit_ = CheckState::Unchecked;
    std::string input_ = "123";
    std::string output_;
    std::string outputFontName_;
    std::string lblFont_ = "Font:";
    std::string lblError_ = "Error reporting :";
    bool printEnabled_ = true;
    std::string currentFaceName_;
    std::string windowCaption_;
};

} // namespace quor::tavodemo
