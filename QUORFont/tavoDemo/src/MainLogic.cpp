/*
 * Holds the demo window's state and drives the translation library. Every edit stores its value
 * and calls updateOutput. updateOutput first asks the library for a font face from symbology,
 * resolution and caption, and hands that face to applyOutputFont. Only when that succeeds does it
 * translate the value into the font string. Library status codes go to showTranslationError, which
 * also decides whether printing is enabled. Exceptions become a RuntimeError shown by
 * showRuntimeError. printSample drives a PrinterObject step by step and stops early only when no
 * printer information is available.
 */
#include "MainLogic.h"

#include "ProgramInfo.h"

#include "quor/BC_Errors.h"
#include "quor/Maker.h"
#include "quor/RuntimeError.h"
#include "quor/TAVO_API.h"
#include "quor/Win1252.h"
#include "quor/app/Program.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace quor::tavodemo {
namespace {

namespace api = quor::tavo_api;
using app::kCrLf;

// The value as the library takes it: single-byte text. Nothing when a character has no byte in the
// code page (it would otherwise reach the library as another character and encode other data).
std::optional<std::string> toSingleByte(const std::string& utf8) {
    std::string bytes;
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // toUcs4 yields whole code points, so a character outside the basic plane is looked up once
    // rather than as two halves.
    for (const char32_t c : text.toUcs4()) {
        const auto byte = unicodeToWin1252(c);
        // A zero byte is refused as well: the value reaches the library as a C string and would be
        // cut short there.
        if (!byte || *byte == 0) return std::nullopt;
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::string trimTrailingBlanks(std::string text) {
    // Only spaces are removed, not tabs; an all-space text becomes empty.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

} // namespace

MainLogic::MainLogic(host::MessageBoxService& messageBoxes) : messageBoxes_(messageBoxes) {}

void MainLogic::load(const std::string& windowCaption) {
    windowCaption_ = windowCaption;
    // The labels, print flag and face name are reset before the first translation, which then sets
    // them again from the library's answers.
    lblError_.clear();
    printEnabled_ = false;
    currentFaceName_.clear();
    updateOutput();
}

void MainLogic::clickSymbology(std::size_t index) {
    // Clearing first and then setting one entry keeps exactly one button of the group selected, as
    // a radio group would.
    symbologySelected_.fill(false);
    symbologySelected_.at(index) = true;
    updateOutput();
}

void MainLogic::clickResolution(std::size_t index) {
    resolutionSelected_.fill(false);
    resolutionSelected_.at(index) = true;
    updateOutput();
}

void MainLogic::setCaption(CheckState state) {
    caption_ = state;
    updateOutput();
}

void MainLogic::setCheckDigit(CheckState state) {
    checkDigit_ = state;
    updateOutput();
}

void MainLogic::setInput(std::string utf8) {
    input_ = std::move(utf8);
    updateOutput();
}

std::int16_t MainLogic::getSymbology() const {
    // The first selected button wins; with none selected (clearSymbologySelection) the fallback 1
    // is the code of Code 39 Full.
    for (std::size_t i = 0; i < kSymbologyOptions.size(); ++i)
        if (symbologySelected_[i]) return kSymbologyOptions[i].code;
    return 1;
}

std::int16_t MainLogic::getResolution() const {
    for (std::size_t i = 0; i < kResolutionOptions.size(); ++i)
        if (resolutionSelected_[i]) return kResolutionOptions[i].code;
    return 1;
}

void MainLogic::updateOutput() {
    const std::int16_t symbology = getSymbology();
    const std::int16_t resolution = getResolution();
    // A grey check box counts as ticked: any state but Unchecked sends 1.
    const std::int16_t caption = caption_ != CheckState::Unchecked ? 1 : 0;
    const std::int16_t checkDigit = checkDigit_ != CheckState::Unchecked ? 1 : 0;
    // The font string is cleared first, so a failure at either step leaves it empty; translation
    // runs only when the face lookup returned 0.
    output_.clear();
    if (setOutputFont(symbology, resolution, caption) == 0) translateInput(symbology, checkDigit);
}

void MainLogic::showRuntimeError(const RuntimeError& error) {
    lblError_ = "Error=" + std::to_string(error.number()) + ",  " + error.description() + ".";
    // This is the error applyOutputFont raises for a face the platform lacks, so the hint quotes
    // currentFaceName_, already set to that face.
    if (error.number() == static_cast<int>(RuntimeErrorNumber::InvalidPropertyValue))
        lblError_ += "  The given font (" + currentFaceName_ +
                     ") may not be loaded.  Ensure that the 'Font Face Prefix' value is correct.";
    printEnabled_ = false;
}

std::int32_t MainLogic::setOutputFont(std::int16_t symbology, std::int16_t resolution, std::int16_t caption) {
    try {
        char buffer[api::kBufferSize] = {};
        std::int32_t length = 0;
        const auto status = static_cast<std::int16_t>(api::BC_FontGetFaceName(
            kFontFacePrefix, symbology, resolution, caption, buffer, api::kBufferSize, &length));
        if (status != 0) {
            lblFont_ = "Font :";
            showTranslationError(status);
            return status;
        }
        // The reported length is clamped to the buffer: a length of -1 gives an empty face, one
        // above kBufferSize gives kBufferSize bytes.
        const std::string face(buffer, static_cast<std::size_t>(std::clamp(length, 0, api::kBufferSize)));
        currentFaceName_ = face;
        lblFont_ = "Font :'" + win1252ToUtf8(face) + "'";
        // applyOutputFont may throw before outputFontName_ is updated, so a refused face leaves
        // the previous name for printing.
        if (applyOutputFont) applyOutputFont(face);
        outputFontName_ = face;
        return 0;
    } catch (const std::exception& e) {
        const RuntimeError error = app::asRuntimeError(e);
        showRuntimeError(error);
        // The error number is returned so updateOutput skips translation whenever it is nonzero.
        return error.number();
    }
}

void MainLogic::translateInput(std::int16_t symbology, std::int16_t checkDigit) {
    // An empty value is not an error: printing is enabled, the error label cleared, and the font
    // string stays empty.
    if (input_.empty()) {
        showTranslationError(0);
        return;
    }
    const auto value = toSingleByte(input_);
    if (!value) {
        // A value with an unmappable character is reported with the library's illegal-character
        // code without calling the library.
        showTranslationError(bc_errors::BC_ERR_ILLEGAL_CHARACTER);
        return;
    }
    try {
        char buffer[api::kBufferSize] = {};
        std::int32_t length = 0;
        const auto status = static_cast<std::int16_t>(
            api::BC_FontTranslate(symbology, value->c_str(), checkDigit, buffer, api::kBufferSize, &length));
        if (status != 0) {
            showTranslationError(status);
            return;
        }
        showTranslationError(0);
        output_.assign(buffer, static_cast<std::size_t>(std::clamp(length, 0, api::kBufferSize)));
    } catch (const std::exception& e) {
        showRuntimeError(app::asRuntimeError(e));
    }
}

void MainLogic::showTranslationError(std::int32_t code) {
    if (code == 0) {
        printEnabled_ = true;
        lblError_.clear();
        return;
    }
    printEnabled_ = false;
    std::string text;
    try {
        // The text is cut at its first NUL; when there is none, find gives npos and substr keeps
        // the whole text.
        text = api::errorText(code);
        text = text.substr(0, text.find('\0'));
    } catch (const std::exception&) {
        // The library answered the first call, so it is there; a missing BC_StrErr leaves no text.
    }
    // For example, code 5 with text "Bad data   " shows "Error = 5,  Bad data".
    lblError_ = "Error = " + std::to_string(code) + ",  " + win1252ToUtf8(trimTrailingBlanks(text));
}

void MainLogic::printSample(app::PrinterObject& printer) {
    const std::string noPrinter =
        std::string(kCrLf) + kCrLf +
        "If no printer is installed, please exit this demo, add a printer, and then return to this demo.";
    // Each step runs on after a failure, except when there is no printer to print on.
    bool stopped = false;
    // Each step catches its own failure, so later steps still run. A printer-information error
    // shows the no-printer advice and sets stopped, which skips every later step.
    const auto step = [&](auto&& action) {
        if (stopped) return;
        try {
            action();
        } catch (const std::exception& e) {
            const RuntimeError error = app::asRuntimeError(e);
            if (error.number() == static_cast<int>(RuntimeErrorNumber::PrinterInformation)) {
                messageBoxes_.show(app::systemErrorText(error, noPrinter));
                stopped = true;
            } else {
                messageBoxes_.show(app::systemErrorText(error));
            }
        }
    };
    std::string device;
    step([&] { device = printer.deviceName(); });
    // Without a device name there is nothing to ask about, so the question box is not shown.
    if (stopped) return;
    host::MessageRequest ask;
    ask.text =
        "About to print the sample to the default Windows printer (" + device + ") do you want to continue?";
    ask.buttons = host::MessageButtons::YesNo;
    ask.icon = host::MessageIcon::Information;
    // Any answer other than Yes cancels before anything is printed.
    if (messageBoxes_.show(ask) != host::MessageResult::Yes) return;

    step([&] { printer.print(""); });
    step([&] {
        printer.setFontName(outputFontName_);
        printer.setFontSize(kOutputPointSize);
    });
    // The font string is printed in the face and size just set, so the bar code comes out in the
    // bar code font.
    step([&] { printer.print(output_); });
    step([&] {
        printer.setFontName("Arial");
        printer.setFontSize(12);
    });
    step([&] {
        printer.print(std::string("Demo printing using BC_FontTranslate() function") + kCrLf + kCrLf +
                      "FontName = '" + outputFontName_ +
                      "'  FontSize = " + QString::number(kOutputPointSize).toStdString() + kCrLf + kCrLf +
                      "(TAVO32.DLL) " + maker::kName);
    });
    // endDocument is still attempted after failures that did not stop the run; the completion box
    // appears only if nothing stopped it.
    step([&] { printer.endDocument(); });
    if (stopped) return;
    messageBoxes_.show("Sample Printing Completed");
}

void MainLogic::showAbout() {
    messageBoxes_.show(windowCaption_ + kCrLf + kCrLf + "Sample Demo code demonstrating usage of " + kCrLf +
                       "the bar code font DLL's BC_FontTranslate() function.  (TAVO32.DLL)." + kCrLf + kCrLf +
                       app::versionLine(kProgram) + kCrLf + maker::kRightsNotice);
}

} // namespace quor::tavodemo
