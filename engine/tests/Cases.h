// The table of values every symbology is drawn with, and what an independent reader must read back
// (the value with the check characters the symbology carries, worked out here by the published rules).
#pragma once

#include "Support.h"

#include <ZXing/BarcodeFormat.h>

#include <string>
#include <vector>

namespace pelotest {

struct DecodeCase {
    std::string name;
    int symbology;
    std::string value;
    bool check;
    ZXing::BarcodeFormat format;
    std::string expected;
    Extras extras = {};
    float barWidth = 22.0f; // mils (UPC family: percent of nominal)
    bool pure = false;      // the reader wants nothing but the symbol (MaxiCode)
};

// Every symbology zxing-cpp reads, with add-ons, code set changes, function characters, PDF417
// options and Data Matrix sizes.
std::vector<DecodeCase> decodeCases();

// The record that draws a case turned by `rotation` quarter turns, its value as its caption.
BC_DrawParams paramsFor(const DecodeCase& c, int rotation);

} // namespace pelotest
