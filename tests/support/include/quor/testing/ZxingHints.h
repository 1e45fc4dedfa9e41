// The zxing-cpp hints the tests read with: always trying harder, Codabar with its start and stop
// letters, and the choices a test makes spelled out.
#pragma once

#include <ZXing/DecodeHints.h>

namespace quor::readers {

struct ReadOptions {
    ZXing::BarcodeFormats formats; // empty: every format
    bool tryRotate = true;         // also read symbols turned a quarter
    bool pure = false;             // the image is the symbol alone, upright
    bool fullAscii = false;        // Code 39 in its full-ASCII form
    bool validateItfCheck = false; // Interleaved 2 of 5 with its check digit
    ZXing::EanAddOnSymbol eanAddOn = ZXing::EanAddOnSymbol::Read;
};

inline ZXing::DecodeHints zxingHints(const ReadOptions& o) {
    ZXing::DecodeHints hints;
    hints.setFormats(o.formats);
    hints.setTryHarder(true);
    hints.setTryRotate(o.tryRotate);
    hints.setIsPure(o.pure);
    hints.setTryCode39ExtendedMode(o.fullAscii);
    hints.setValidateITFCheckSum(o.validateItfCheck);
    hints.setReturnCodabarStartEnd(true);
    hints.setEanAddOnSymbol(o.eanAddOn);
    return hints;
}

} // namespace quor::readers
