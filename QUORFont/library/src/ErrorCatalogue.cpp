// The toolkit's error texts, for every code of the one numbering the library, the controls and
// the drawing engine share.
#include "ErrorCodes.h"
#include "Exports.h"

#include "tavo32.h"

#include <algorithm>
#include <array>

namespace tavo {
namespace {

struct Message {
    std::int32_t code;
    std::string_view first;
    std::string_view second; // joined to the first with nothing between
};

constexpr std::string_view kCheckRange = "Check documentation for valid range.";

constexpr std::array kCatalogue{
    Message{32500, "Incomplete number of UPC-A characters, must be 11, 13 (2 Digit supplement) or 16 (5 Digit "
                   "supplement) digits.", {}},
    Message{32501, "Incomplete number of UPC-E characters, must be 6, 8 (2 Digit supplement) or 11 (5 Digit "
                   "supplement) digits.", {}},
    Message{32502, "Incomplete number of EAN/JAN characters, must be 7, 9 (2 Digit supplement) or 12 (5 Digit "
                   "supplement) digits.", {}},
    Message{32503, "Incomplete number of EAN/JAN characters, must be 12, 14 (2 Digit supplement) or 17 (5 Digit "
                   "supplement) digits.", {}},
    Message{32504, "Incomplete number of PostNet characters, must be 5, 9 (Zip+4) or 11 (Zip+4+DP) digits.", {}},
    Message{32505, "Illegal character for this symbology.", {}},
    Message{32506, "Illegal character for this symbology.  Character must be in ASCII range 0...127.", {}},
    Message{32507, "Illegal character for this symbology.  Character must be numeric.", {}},
    Message{32508, "Illegal character for this symbology.  First digit must be a '0'.", {}},
    Message{32509, "Missing a required placement of one or more zeros for UPC-E.", {}},
    Message{32510, "Too many characters for this symbology.", {}},
    Message{32511, "Software Logic error, unknown symbology type.", {}},
    Message{32512, "Returned string too long for given buffer.", {}},
    Message{32513, "Software Logic error, contact manufacturer.", {}},
    Message{32514, "Bar code value does not translate into a valid symbol ", "for the current symbology."},
    Message{32515, "Invalid device context specified.", {}},
    Message{32516, "Invalid bar code symbology specified.", kCheckRange},
    Message{32517, "Invalid bar code ratio specified.", kCheckRange},
    Message{32518, "Invalid rotation specified.", kCheckRange},
    Message{32519, "Invalid magnification specified.", kCheckRange},
    Message{32520, "Invalid units specified.", kCheckRange},
    Message{32521, "Invalid bar width specified.", kCheckRange},
    Message{32522, "Invalid bar height specified.", kCheckRange},
    Message{32523, "An error occurred while attempting to create the ", "specified font."},
    Message{32524, "An error occurred while attempting to select the ", "specified font."},
    Message{32525, "An error occurred while attempting to draw the caption text.", {}},
    Message{32526, "Software Logic error, unexpected character encountered in translation output string.", {}},
    Message{32529, "Out of Memory.", {}},
    Message{32530, "A required DLL could not be loaded.", {}},
    Message{32531, "The specified data will not fit in a PDF417 symbol.", {}},
    Message{32532, "Error generating EDAC for a PDF417 symbol.", {}},
    Message{32533, "Error generating data codewords for a PDF417 symbol.", {}},
    Message{32534, "Error generating symbol character for a Maxicode symbol.", {}},
    Message{32535, "The data characters would not fit in the symbol. ", {}},
    Message{32536, "Error setting the Maxicode mode. Range is 2 through 6.", {}},
    Message{32537, "Error generating the primary and secondary messages.", {}},
    Message{32538, "Error drawing the MaxiCode center bullseye pattern.", {}},
    Message{32539, "Error drawing the MaxiCode modules.", {}},
    Message{32540, "Two-dimensional symbologies are not supported in this version.", {}},
    Message{32541, "String length of zero.", {}},
    Message{32542, "OpenClipboard() failed.", {}},
    Message{32543, "EmptyClipboard() failed.", {}},
    Message{32544, "RegisterClipboardFormat() failed.", {}},
    Message{32545, "SetClipboardData() failed.", {}},
    Message{32546, "Error generating EDAC for Data Matrix. Contact Manufacturer.", {}},
    Message{32547, "Error drawing the Data Matrix data modules. Contact manufacturer.", {}},
    Message{32548, "Error placing the Data Matrix finder pattern. Contact manufacturer.", {}},
    Message{32549, "Error placing the Data Matrix data modules. Contact manufacturer.", {}},
    Message{32550, "Error determining the encodation mode for the Data Matrix symbol. Contact manufacturer.", {}},
    Message{32551, "Error encoding the data in X12 encodation mode for the Data Matrix symbol. Contact "
                   "manufacturer.", {}},
    Message{32552, "Error encoding the data in EDIFACT encodation mode for the Data Matrix symbol. Contact "
                   "manufacturer.", {}},
    Message{32553, "Error encoding the data in C40 or Text encodation mode for the Data Matrix symbol. Contact "
                   "manufacturer.", {}},
    Message{32554, "Error encoding the data for the Data Matrix symbol. Contact manufacturer.", {}},
    Message{32555, "Error determining the symbol size for the Data Matrix symbol. Decrease the length of the "
                   "input data.", {}},
};

constexpr Message kUnknown{0, "Unknown error.", {}};
constexpr std::string_view kPrefix = "ERROR: ";
constexpr std::string_view kTooBig = "DLL logic error: error message too big";
static_assert(kTooBig.size() == 38);

const Message& messageOf(std::int32_t code) {
    const auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(), [code](const Message& m) { return m.code == code; });
    return it == kCatalogue.end() ? kUnknown : *it;
}

} // namespace
} // namespace tavo

extern "C" TAVO32_API int32_t BC_StrErr(int32_t code, char* buffer, int32_t bufferSize) {
    using namespace tavo;
    const Message& m = messageOf(code);
    const bool prefixed = code < err::kIncompleteUpcA || code > err::kIncompletePostNet;
    const std::size_t length = (prefixed ? kPrefix.size() : 0) + m.first.size() + m.second.size();
    const std::size_t room = roomOf(buffer, bufferSize);
    if (room < length) {
        copyOut(kTooBig.substr(0, std::min(room, kTooBig.size())), buffer);
        return err::kMessageTooBig;
    }
    if (prefixed) {
        copyOut(kPrefix, buffer);
        buffer += kPrefix.size();
    }
    copyOut(m.first, buffer);
    copyOut(m.second, buffer + m.first.size());
    return err::kOk;
}

extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCA(void) { return tavo::err::kIncompleteUpcA; }
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_UPCE(void) { return tavo::err::kIncompleteUpcE; }
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_8(void) { return tavo::err::kIncompleteEan8; }
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_EANJAN_13(void) { return tavo::err::kIncompleteEan13; }
extern "C" TAVO32_API int32_t BC_Font_ERR_INCOMPLETE_POSTNET(void) { return tavo::err::kIncompletePostNet; }
