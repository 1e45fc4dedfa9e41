// A host for the drawn control's tests: a form that records every event, change notification and
// message box of its controls, at run time or at design time, shown on Qt's offscreen platform; and
// the independent checks of what the control draws and writes.
#pragma once

#include "quor/host/Form.h"

#include "quor/RuntimeError.h"

#include <ZXing/BarcodeFormat.h>

#include <QApplication>
#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kirptest {

using namespace quor::host;

// Dispatch identifiers, as a host binds them.
inline constexpr DispId kValue = 0x68030015, kCaptionValue = 0x68030014, kErrDesc = 0x68030013,
                        kErrNum = 0x68030012, kAlignment = 0x68030011, kSymbology = 0x68030010,
                        kPDF417Rows = 0x6803003c, kPDF417Cols = 0x6803003b, kPDF417ErrLvl = 0x6803003a,
                        kPDF417Truncate = 0x68030039, kRotation = 0x6803000f, kUPCPercentNominal = 0x6803000e,
                        kDrawnWidth = 0x6803000d, kDrawnHeight = 0x6803000c, kBarWidth = 0x6803000b,
                        kBarHeight = 0x6803000a, kUPCBarHeight = 0x68030009, kRatio = 0x68030008,
                        kCheckDigit = 0x68030007, kAutoSize = 0x68030006, kCaptionSameAsBC = 0x68030005,
                        kUPCOverrideHeight = 0x68030004, kRender = 0x60030028, kCaptionFont = 0x68030003,
                        kBackgroundColor = 0x68030002, kBarColor = 0x68030001, kCaptionColor = 0x68030000,
                        kIsAUPC = 0x6003002a, kDoesBarSizeApply = 0x6003002b, kDoesRatioApply = 0x6003002c,
                        kDoesChkDigitApply = 0x6003002d, kRefreshNow = 0x6003002e, kRefreshOn = 0x60030030,
                        kRefreshOff = 0x60030031, kGetSymName = 0x60030032, kShowAboutBox = -552,
                        kWriteFile = 0x60030034, kMaxiCodeMode = 0x68030038, kMaxiCodePostalCode = 0x68030037,
                        kMaxiCodeCountryCode = 0x68030036, kMaxiCodeClassOfService = 0x68030035;
inline constexpr DispId kClick = 1, kDblClick = 2, kMouseMove = 3, kMouseDown = 4, kMouseUp = 5, kKeyDown = 6,
                        kKeyPress = 7, kKeyUp = 8, kErrorEvent = 9;

struct RecordedEvent {
    DispId id;
    std::vector<Variant> args;
};

class KirpHost {
  public:
    explicit KirpHost(bool runTime = true, bool placeControl = true);

    Control& control(const char* name = "BarCode1") { return form.site(name)->control(); }
    QWidget* widget(const char* name = "BarCode1") { return control(name).widget(); }
    Variant get(DispId id) { return control().get(id); }
    void put(DispId id, Variant v) { control().put(id, std::move(v)); }
    std::int32_t errNum() { return control().get(kErrNum).toInt32(); }
    std::string errDesc() { return control().get(kErrDesc).toString(); }
    int count(DispId id) const;
    // Successful drawings since the last clear (each one reports ErrNum 0).
    int drawings() const;
    void clear();

    Form form;
    RecordingMessageBoxes boxes;
    std::vector<RecordedEvent> events;
    std::vector<std::string> changes;
    bool vetoValue = false;
};

int errorOf(const std::function<void()>& f);

// What the control shows: the widget grabbed, cut to the drawn symbol (the control's DrawnWidth and
// DrawnHeight at the widget's resolution).
QImage shownSymbol(Control& control);

// zxing-cpp over an image; nothing when it finds no symbol of the formats.
std::optional<std::string> decode(const QImage& image, ZXing::BarcodeFormats formats, bool pure = false,
                                  bool fullAscii = false);

// The row that crosses the most bars.
int busiestRow(const QImage& image);
// The bars and spaces along a row of an image: 'N' for the narrowest width seen, 'W' for wider ones
// (bars and spaces alike), from the first bar to the last.
std::string narrowWidePattern(const QImage& image, int row);
// PostNet: '1' for each tall bar and '0' for each short bar, measured on the bottom row upwards.
std::string postNetPattern(const QImage& image);

// The published patterns of MSI (with its mod-10 check digit) and PostNet (with its check digit).
std::string msiPattern(const std::string& digits);
std::string postNetDigitsPattern(const std::string& digits);

// One case per symbology: the value the control draws, how a reader sees it.
struct SymbologyCase {
    std::int32_t symbology;
    std::string value;
    ZXing::BarcodeFormat format; // None: measured against the published pattern
    std::string expected;        // what the reader reads
    bool fullAscii = false;
    bool pure = false;
    double barWidth = 22.0;
    std::vector<std::pair<DispId, Variant>> extra = {}; // further properties the case sets
};
const std::vector<SymbologyCase>& symbologyCases();

// Checks the symbol a case drew; an empty string when it reads as expected, else what went wrong.
std::string checkSymbol(const SymbologyCase& c, const QImage& image);

} // namespace kirptest
