/*
 * Test support for the drawn barcode control: a host that wires each site's callbacks into
 * recorded events, property-change names and message boxes, plus checks of the symbol the control
 * paints that do not rely on the control. shownSymbol grabs the widget and crops it to the drawn
 * size. checkSymbol then either decodes that image with zxing-cpp or, for the two cases whose
 * format is None (symbologies 4 and 8), measures the bars itself and compares them with patterns
 * rebuilt from the published rules. The callbacks are installed as the form creates each site, so
 * controls added after construction are recorded too; clear empties all three records between
 * steps.
 */
#include "KirpHost.h"

#include <ZXing/ReadBarcode.h>

#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kirptest {

// runTime picks user mode (true) or design mode (false); placeControl false leaves the form empty
// for tests that load a saved form and let it create the control.
KirpHost::KirpHost(bool runTime, bool placeControl) : form("frmTest") {
    form.setMessageBoxes(&boxes);
    form.setUserMode(runTime);
    // Installed before any control is added, so every site the form creates, including ones added
    // later by a test, reports into the same vectors.
    form.onSiteCreated = [this](Site& site) {
        site.onEvent = [this](DispId id, std::span<Variant> args) {
            // The arguments are copied before the loop below overwrites them, so the record keeps
            // what the control passed, not the handler's replacements.
            events.push_back({id, std::vector<Variant>(args.begin(), args.end())});
            // A handler may change its by-reference arguments; the control must not care.
            for (auto& arg : args)
                arg = Variant("changed by the handler");
        };
        site.onPropertyChanged = [this](std::string_view name) { changes.emplace_back(name); };
        // Returning false refuses the edit; only "Value" is ever refused, and only while vetoValue
        // is set.
        site.onRequestEdit = [this](std::string_view name) { return !(vetoValue && name == "Value"); };
    };
    // Sized and shown before the control is placed, so the control is created inside a visible
    // widget of this size.
    form.widget()->resize(1400, 900);
    form.widget()->show();
    if (placeControl) form.addControl("KIRP32.BarCode", "BarCode1");
    // Handles the events queued by showing and placing, so tests start from a settled, drawn form.
    QApplication::processEvents();
}

// Counts recorded events with this dispatch id; 0 when none were fired since the last clear.
int KirpHost::count(DispId id) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [id](const auto& e) { return e.id == id; }));
}

int KirpHost::drawings() const {
    // Matches notification names exactly; a change to any other property is not counted.
    return static_cast<int>(std::count(changes.begin(), changes.end(), "ErrNum"));
}

// Empties the events, the change names and the recorded message boxes together, so the next step
// counts only what it caused.
void KirpHost::clear() {
    events.clear();
    changes.clear();
    boxes.shown.clear();
}

// Runs f and returns the number of the quor::RuntimeError it throws, or 0 when it returns
// normally; any other exception passes through.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const quor::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

QImage shownSymbol(Control& control) {
    QWidget* w = control.widget();
    // Converted to RGB32 so the pixel reads and the copy below work on one known format.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto dots = [](double mils, double dpi) {
        // Mils are thousandths of an inch: 1500 mils at 96 dpi gives 1500 * 96 / 1000 = 144 dots.
        return static_cast<int>(std::lround(mils * dpi / 1000.0));
    };
    const int width = dots(control.get("DrawnWidth").toDouble(), w->logicalDpiX());
    const int height = dots(control.get("DrawnHeight").toDouble(), w->logicalDpiY());
    // Clamped to the grabbed size, so a drawn size larger than the widget yields the whole grab,
    // not an out-of-range copy.
    return image.copy(0, 0, std::min(width, image.width()), std::min(height, image.height()));
}

std::optional<std::string> decode(const QImage& anyImage, ZXing::BarcodeFormats formats, bool pure,
                                  bool fullAscii) {
    const QImage image = anyImage.convertToFormat(QImage::Format_RGB32);
    // A white border, as a label has around its symbol, for readers that look for the quiet zone.
    QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    // Each row lands 20 pixels down and 20 in, leaving a 20-pixel white band on every side of the
    // 40-pixel-larger canvas.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(),
                    reinterpret_cast<QRgb*>(framed.scanLine(y + 20)) + 20);
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    // Slower search that also tries rotated images, since the control can draw the symbol turned.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setIsPure(pure);
    hints.setTryCode39ExtendedMode(fullAscii);
    // Keeps Codabar's start and stop letters in the text, which case 3 expects ("A...B"); EAN
    // add-ons are read rather than ignored.
    hints.setReturnCodabarStartEnd(true);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
    // A pure read is given the unframed image; every other read gets the image with the white
    // border.
    const QImage& source = pure ? image : framed;
    const auto result = ZXing::ReadBarcode(ZXing::ImageView(source.constBits(), source.width(),
                                                            source.height(), ZXing::ImageFormat::BGRX,
                                                            static_cast<int>(source.bytesPerLine())),
                                           hints);
    // Any failure to find a symbol of the given formats gives nullopt rather than an empty string.
    if (!result.isValid()) return std::nullopt;
    return result.text();
}

namespace {

bool dark(const QImage& image, int x, int y) {
    // A pixel counts as a bar when its gray level is below 128 of 255.
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

// Scans every row and counts where a dark run begins; with no dark pixels at all it returns row 0.
int busiestRow(const QImage& image) {
    int row = 0, most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        bool last = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool d = dark(image, x, y);
            count += d && !last ? 1 : 0;
            last = d;
        }
        // A strict comparison, so among rows with equal counts the topmost wins.
        if (count > most) most = count, row = y;
    }
    return row;
}

// runs alternates bar and space widths, starting with a bar because light pixels before the first
// bar are skipped.
std::string narrowWidePattern(const QImage& image, int row) {
    std::vector<int> runs;
    bool inSymbol = false, last = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool d = dark(image, x, row);
        if (!inSymbol) {
            if (!d) continue;
            inSymbol = true;
            runs.push_back(0);
            last = d;
        }
        // A colour change opens a new run; the pixel is then counted into whichever run is last.
        if (d != last) runs.push_back(0);
        ++runs.back();
        last = d;
    }
    if (!runs.empty() && !last) runs.pop_back(); // the quiet zone after the last bar
    if (runs.empty()) return {};
    // Runs of 2, 1, 1, 3 pixels give narrow = 1 and the pattern "WNNW"; any run wider than the
    // narrowest is 'W', whatever its ratio.
    const int narrow = *std::min_element(runs.begin(), runs.end());
    std::string out;
    for (int r : runs)
        out += r > narrow ? 'W' : 'N';
    return out;
}

std::string postNetPattern(const QImage& image) {
    // The row that crosses every bar (the most dark runs): the short bars' height band.
    const auto barsOn = [&](int y, std::vector<int>* starts) {
        // Counts dark-run starts along row y and, when starts is given, records the x of each
        // start.
        int count = 0;
        bool last = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool d = dark(image, x, y);
            if (d && !last) {
                ++count;
                if (starts) starts->push_back(x);
            }
            last = d;
        }
        return count;
    };
    const int row = busiestRow(image);
    std::vector<int> starts;
    barsOn(row, &starts);
    std::vector<int> heights;
    // From each bar's first column at the busy row, the bar is followed up and down while pixels
    // stay dark; its height is the length of that dark column.
    for (int x : starts) {
        int top = row, bottom = row;
        while (top > 0 && dark(image, x, top - 1))
            --top;
        while (bottom + 1 < image.height() && dark(image, x, bottom + 1))
            ++bottom;
        heights.push_back(bottom - top + 1);
    }
    if (heights.empty()) return {};
    const int tallest = *std::max_element(heights.begin(), heights.end());
    std::string out;
    for (int h : heights)
        out += h * 2 > tallest ? '1' : '0';
    return out;
}

namespace {

// MSI mod 10: the digits in odd positions from the right, read as one number and doubled, give their
// digit sum; add the other digits; the check digit brings the total to a multiple of ten.
char msiCheck(const std::string& digits) {
    std::string odd;
    int total = 0;
    const auto n = digits.size();
    // For "80523" (n = 5) the odd positions from the right collect "853" and the others add 0 + 2
    // = 2.
    for (std::size_t i = 0; i < n; ++i) {
        if ((n - i) % 2 == 1)
            odd.push_back(digits[i]);
        else
            total += digits[i] - '0';
    }
    for (char c : std::to_string(std::stoll(odd) * 2))
        total += c - '0';
    // Continuing "80523": 853 * 2 = 1706, digit sum 14, total 16, so the check digit is (10 - 6) %
    // 10 = 4; a total already on a multiple of ten gives 0, not 10.
    return static_cast<char>('0' + (10 - total % 10) % 10);
}

} // namespace

std::string msiPattern(const std::string& value) {
    // Start = wide bar, narrow space; each digit as four bits, most significant first, 1 = wide bar +
    // narrow space, 0 = narrow bar + wide space; stop = narrow bar, wide space, narrow bar.
    const std::string digits = value + msiCheck(value);
    std::string expected = "WN";
    for (char c : digits)
        for (int bit = 3; bit >= 0; --bit)
            expected += (((c - '0') >> bit) & 1) ? "WN" : "NW";
    return expected + "NWN";
}

std::string postNetDigitsPattern(const std::string& value) {
    // Indexed by digit value, each entry five characters of '1' and '0'.
    static const char* kTable[] = {"11000", "00011", "00101", "00110", "01001",
                                   "01010", "01100", "10001", "10010", "10100"};
    int sum = 0;
    std::string expected = "1";
    for (char c : value) {
        sum += c - '0';
        expected += kTable[c - '0'];
    }
    // The check entry brings the digit sum to a multiple of ten: "12345" sums to 15 and takes
    // entry 5; the result for it has 1 + 6 * 5 + 1 = 32 characters.
    expected += kTable[(10 - sum % 10) % 10];
    return expected + "1";
}

const std::vector<SymbologyCase>& symbologyCases() {
    using ZXing::BarcodeFormat;
    // Built once on first call. For the UPC/EAN cases the expected text carries one digit more
    // than the value (UPC-E also a leading 0). The MaxiCode case reads pure at bar width 37, with
    // its structured fields joined by 0x1D before the message.
    static const std::vector<SymbologyCase> cases = {
        {1, "Full ASCII: abc!", BarcodeFormat::Code39, "Full ASCII: abc!", true},
        {2, "0123456789", BarcodeFormat::ITF, "0123456789"},
        {3, "A31117013206375B", BarcodeFormat::Codabar, "A31117013206375B"},
        {4, "80523", BarcodeFormat::None, ""},
        {5, "Code 93 full ASCII!", BarcodeFormat::Code93, "Code 93 full ASCII!"},
        {6, "03600029145", BarcodeFormat::UPCA, "036000291452"},
        {7, "123450", BarcodeFormat::UPCE, "01234505"},
        {8, "12345", BarcodeFormat::None, ""},
        {9, "5512345", BarcodeFormat::EAN8, "55123457"},
        {10, "400638133393", BarcodeFormat::EAN13, "4006381333931"},
        {11, "Code 128", BarcodeFormat::Code128, "Code 128"},
        {12, "CODE 39", BarcodeFormat::Code39, "CODE 39"},
        {13, "PDF417 drawn by the control", BarcodeFormat::PDF417, "PDF417 drawn by the control"},
        {14,
         "Structured carrier message",
         BarcodeFormat::MaxiCode,
         "152382802\x1D"
         "840\x1D"
         "001\x1DStructured carrier message",
         false,
         true,
         37.0,
         {{kMaxiCodeMode, Variant(std::int32_t{2})},
          {kMaxiCodePostalCode, Variant("152382802")},
          {kMaxiCodeClassOfService, Variant("001")}}},
        {15, "Data Matrix 15", BarcodeFormat::DataMatrix, "Data Matrix 15"},
    };
    return cases;
}

std::string checkSymbol(const SymbologyCase& c, const QImage& image) {
    // Images under 4 pixels in either direction are treated as nothing drawn, before any measuring
    // or decoding.
    if (image.isNull() || image.width() < 4 || image.height() < 4) return "no symbol";
    // Symbologies 4 and 8 carry format None and are compared bar by bar with the patterns built
    // here.
    if (c.symbology == 4) {
        const std::string got = narrowWidePattern(image, busiestRow(image));
        const std::string want = msiPattern(c.value);
        return got == want ? "" : "MSI bars " + got + ", published " + want;
    }
    if (c.symbology == 8) {
        const std::string got = postNetPattern(image);
        const std::string want = postNetDigitsPattern(c.value);
        return got == want ? "" : "PostNet bars " + got + ", published " + want;
    }
    // The reader is limited to the case's own format, so a symbol drawn in another symbology reads
    // as "no symbol".
    const auto text = decode(image, c.format, c.pure, c.fullAscii);
    if (!text) return "the reader finds no symbol";
    return *text == c.expected ? "" : "read '" + *text + "'";
}

} // namespace kirptest
