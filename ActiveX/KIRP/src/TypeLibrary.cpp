// The type library of KIRP32: the class BarCode with its property table, dispatch and event
// interfaces, the eight enumerations and the property pages.
#include "quor/kirp/BarCode.h"

#include "quor/RuntimeError.h"
#include "quor/Symbology.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace quor::kirp {

using host::EnumInfo;
using host::MethodInfo;
using host::ParamInfo;
using host::Persistence;
using host::VarType;
using V = host::Variant;

namespace {

using Row = host::PropertyRow<BarCode>;
using Getter = V (*)(BarCode&);
using Put = void (*)(BarCode&, const V&);
using Store = void (*)(BarCode&, const V&);

// Fills a PropertyRow field by field so that every row in properties() is built the same way. The
// trailing arguments have defaults: a default-constructed Persistence, which is all ErrDesc and
// ErrNum get, and empty notify and label names. Only the PDF417 rows and MaxiCode_PostalCode pass
// a notify name, and only the PDF417 rows pass a label.
Row row(host::DispId id, const char* name, VarType type, const char* typeName, const char* help, V initial,
        Getter get, Put put, Store store, Persistence persistence = {}, const char* notify = "",
        const char* label = "") {
    // Value-initialised, so any field not assigned below starts zero or empty. Callers set flags
    // and fresh afterwards on rows.back(), as the Value and CaptionFont rows do.
    Row r{};
    r.id = id;
    r.name = name;
    r.type = type;
    r.typeName = typeName;
    r.help = help;
    // initial and persistence are taken by value, so they are moved into the row rather than
    // copied a second time.
    r.initial = std::move(initial);
    r.get = get;
    r.put = put;
    r.store = store;
    r.persistence = std::move(persistence);
    r.notifyName = notify;
    r.label = label;
    return r;
}

// Gives the enumeration and colour defaults an explicit 32-bit Variant, matching the
// VarType::Int32 their rows declare.
V i4(std::int32_t v) {
    return V(v);
}

// A size is any finite number (no range test is made), but never nan or an infinity: neither can
// be drawn, written to a saved form or read back from one.
template <class T> T measure(const V& v, const char* property) {
    const T value = std::is_same_v<T, float> ? static_cast<T>(v.toFloat()) : static_cast<T>(v.toDouble());
    // The test shows how this reaches the host: error 380 with "Invalid property value [Details:
    // BarWidth]", and the old value stays because the assignment never runs.
    if (!std::isfinite(value))
        throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, std::string(property) + " is not a number");
    return value;
}

} // namespace

// Maps symbology codes 1 to 15 onto the display names that the tests expect GetSymName to return.
std::string symbologyName(std::int32_t symbology) {
    static constexpr const char* kNames[] = {
        "Code 39 Full", "Interleaved 2of5", "Codabar",    "MSI/Plessey", "Code 93",  "UPC-A",
        "UPC-E",        "PostNet",          "EAN/JAN-8",  "EAN/JAN-13",  "Code 128", "Code 39 Standard",
        "PFD417",       "MaxiCode",         "Data Matrix"};
    // Guards the index before the lookup. Code 12 reads kNames[11], "Code 39 Standard"; 0, 16 and
    // any negative code give "?".
    if (symbology < 1 || symbology > 15) return "?";
    return kNames[symbology - 1];
}

// The rows are in the slot order of _BarCode; the persistence orders give the saved-form order.
const host::PropertyTable<BarCode>& BarCode::properties() {
    using host::field;
    // Built once by an immediately invoked lambda on the first call, because initialising a local
    // static is done once even across threads. Every later call returns the same table.
    static const host::PropertyTable<BarCode> table = [] {
        std::vector<Row> rows;
        // Value's put goes through putValue rather than storeAndRefresh; the test with vetoValue
        // shows the host can refuse it and leave "123" in place. The initial value and the saved
        // default are both "123".
        rows.push_back(row(dispid::Value, "Value", VarType::String, "", "Value for the bar code", V("123"),
                           field<&BarCode::value_>::get, [](BarCode& c, const V& v) { c.putValue(v); },
                           field<&BarCode::value_>::store, {"Value", 1, VarType::String, V("123"), true}));
        // Value is the only row given binding flags. kRequestEdit among them matches the test,
        // where a put is first put to the host, which may turn it down.
        rows.back().flags =
            host::kBindable | host::kRequestEdit | host::kDisplayBind | host::kDefaultBind | host::kUiDefault;
        rows.push_back(
            row(dispid::CaptionValue, "CaptionValue", VarType::String, "",
                "Value of the bar code caption if the CaptionSameAsBC property is set to False", V("123"),
                field<&BarCode::captionValue_>::get,
                [](BarCode& c, const V& v) {
                    // The assignment runs inside a lambda handed to storeAndRefresh together with
                    // the dispid. The tests show such a put notifies the change and repaints under
                    // that id, and most rows below use the same pattern.
                    c.storeAndRefresh(dispid::CaptionValue, [&] { c.captionValue_ = v.toString(); });
                },
                field<&BarCode::captionValue_>::store, {"CaptionValue", 2, VarType::String, V("123"), true}));
        // ErrDesc and ErrNum ignore the value and call putReadOnly. The test shows each such put
        // opening its own design-time message box while both fields keep 0 and "". Neither row
        // passes a Persistence.
        rows.push_back(row(
            dispid::ErrDesc, "ErrDesc", VarType::String, "",
            "If ErrNum is non-zero, then ErrDesc contains a description of the last error that occurred",
            V(""), field<&BarCode::errDesc_>::get, [](BarCode& c, const V&) { c.putReadOnly("ErrDesc"); },
            field<&BarCode::errDesc_>::store));
        rows.push_back(row(
            dispid::ErrNum, "ErrNum", VarType::Int16, "",
            "Integer indicating whether an error occurred.  A value of zero indicates no error, "
            "otherwise an error occurred.",
            V(std::int16_t{0}), field<&BarCode::errNum_>::get,
            [](BarCode& c, const V&) { c.putReadOnly("ErrNum"); }, field<&BarCode::errNum_>::store));
        // Stored as a raw int32 with no range test. The type name ties it to
        // CaptionAlignmentConstants, which barCodeTypeInfo builds below.
        rows.push_back(row(dispid::Alignment, "Alignment", VarType::Int32, "CaptionAlignmentConstants",
                           "Alignment of the CaptionValue above/beneath the bar code bars", i4(2),
                           field<&BarCode::alignment_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::Alignment, [&] { c.alignment_ = v.toInt32(); });
                           },
                           field<&BarCode::alignment_>::store, {"Alignment", 3, VarType::Int32, i4(1)}));
        // Any int32 is stored; the tests put 0 and 16, which symbologyName answers with "?".
        rows.push_back(row(dispid::Symbology, "Symbology", VarType::Int32, "SymbologyConstants",
                           "Symbology for the bar code", i4(1), field<&BarCode::symbology_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::Symbology, [&] { c.symbology_ = v.toInt32(); });
                           },
                           field<&BarCode::symbology_>::store, {"Symbology", 4, VarType::Int32, i4(1)}));
        // The four 16-bit fields published as 32-bit enumerations: narrowed on store.
        rows.push_back(row(
            dispid::PDF417_Rows, "PDF417_Rows", VarType::Int32, "PDF417_Rows_Const", "[Auto = 0, 3...90]",
            i4(0), [](BarCode& c) { return V(std::int32_t{c.pdf417Rows_}); },
            [](BarCode& c, const V& v) {
                // toInt16 narrows on store. The test puts 40000, gets Overflow (ErrNum 6) detailed
                // with this row's label "2D_Rows", and the field keeps 0. The getter widens the
                // field back to int32 for the host.
                c.storeAndRefresh(dispid::PDF417_Rows, [&] { c.pdf417Rows_ = v.toInt16(); });
            },
            field<&BarCode::pdf417Rows_>::store, {"2D_Rows", 7, VarType::Int32, i4(0)}, "2D_Rows",
            "2D_Rows"));
        // Saved under the key "2D_Cols" at order 8, which is also its notify name and label,
        // unlike its property name.
        rows.push_back(row(
            dispid::PDF417_Cols, "PDF417_Cols", VarType::Int32, "PDF417_Cols_Const", "[Auto = 0, 1...30]",
            i4(0), [](BarCode& c) { return V(std::int32_t{c.pdf417Cols_}); },
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::PDF417_Cols, [&] { c.pdf417Cols_ = v.toInt16(); });
            },
            field<&BarCode::pdf417Cols_>::store, {"2D_Cols", 8, VarType::Int32, i4(0)}, "2D_Cols",
            "2D_Cols"));
        // -1 is the Auto member of PDF417_ECLvl_Const, so the initial and saved defaults are -1
        // rather than 0.
        rows.push_back(row(
            dispid::PDF417_ErrLvl, "PDF417_ErrLvl", VarType::Int32, "PDF417_ECLvl_Const",
            "[Auto = -1, 0...8]", i4(-1), [](BarCode& c) { return V(std::int32_t{c.pdf417ErrLvl_}); },
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::PDF417_ErrLvl, [&] { c.pdf417ErrLvl_ = v.toInt16(); });
            },
            field<&BarCode::pdf417ErrLvl_>::store, {"2D_ErrLvl", 9, VarType::Int32, i4(-1)}, "2D_ErrLvl",
            "2D_ErrLvl"));
        // A plain Bool and not one of the four narrowed fields, yet it still takes the
        // "2D_Truncate" key, notify name and label like the other PDF417 rows.
        rows.push_back(row(
            dispid::PDF417_Truncate, "PDF417_Truncate", VarType::Bool, "",
            "Truncated PDF417: omits the right row indicators and the stop pattern", V(false),
            field<&BarCode::pdf417Truncate_>::get,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::PDF417_Truncate, [&] { c.pdf417Truncate_ = v.toBool(); });
            },
            field<&BarCode::pdf417Truncate_>::store, {"2D_Truncate", 10, VarType::Bool, V(false)},
            "2D_Truncate", "2D_Truncate"));
        // The stored value is the enumeration code (0 to 3 in RotationConstants), not a number of
        // degrees.
        rows.push_back(row(dispid::Rotation, "Rotation", VarType::Int32, "RotationConstants",
                           "(0, 90, 180, 270)", i4(0), field<&BarCode::rotation_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::Rotation, [&] { c.rotation_ = v.toInt32(); });
                           },
                           field<&BarCode::rotation_>::store, {"Rotation", 5, VarType::Int32, i4(0)}));
        // Int16 throughout: published, stored and saved as 16-bit, so no widening getter is
        // needed.
        rows.push_back(row(dispid::UPC_PercentNominal, "UPC_PercentNominal", VarType::Int16, "",
                           "Default is 100, which produces a one inch high bar code.", V(std::int16_t{100}),
                           field<&BarCode::upcPercentNominal_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::UPC_PercentNominal,
                                                 [&] { c.upcPercentNominal_ = v.toInt16(); });
                           },
                           field<&BarCode::upcPercentNominal_>::store,
                           {"UPC_PercentNominal", 22, VarType::Int16, V(std::int16_t{100})}));
        // The put goes through trapped rather than storeAndRefresh, so storing a drawn size
        // neither notifies under DrawnWidth nor repaints. measure still refuses nan and the
        // infinities, so the saved form always holds a number.
        rows.push_back(
            row(dispid::DrawnWidth, "DrawnWidth", VarType::Float, "",
                "Read only value specifying the width (in mils) of the bar code after it has been drawn",
                V(0.0f), field<&BarCode::drawnWidth_>::get,
                [](BarCode& c, const V& v) { c.trapped("DrawnWidth", [&] { c.drawnWidth_ = measure<float>(v, "DrawnWidth"); }); },
                field<&BarCode::drawnWidth_>::store, {"DrawnWidth", 23, VarType::Float, V(0.0f)}));
        // Same path as DrawnWidth, saved at order 24.
        rows.push_back(row(
            dispid::DrawnHeight, "DrawnHeight", VarType::Float, "",
            "Read only value specifying the height (in mils) of the bar code after it has been drawn",
            V(0.0f), field<&BarCode::drawnHeight_>::get,
            [](BarCode& c, const V& v) { c.trapped("DrawnHeight", [&] { c.drawnHeight_ = measure<float>(v, "DrawnHeight"); }); },
            field<&BarCode::drawnHeight_>::store, {"DrawnHeight", 24, VarType::Float, V(0.0f)}));
        // The one Double size. The tests raise it from 22 to 30 and see a wider DrawnWidth after
        // the repaint.
        rows.push_back(row(dispid::BarWidth, "BarWidth", VarType::Double, "",
                           "Width of narrowest bar (specified in mils, 1 mil = 1/1000 inch)", V(22.0),
                           field<&BarCode::barWidth_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::BarWidth, [&] { c.barWidth_ = measure<double>(v, "BarWidth"); });
                           },
                           field<&BarCode::barWidth_>::store, {"BarWidth", 25, VarType::Double, V(22.0)}));
        // measure lets any finite value through, so a negative height such as -3.5 is stored,
        // saved and read back unchanged, as the test checks.
        rows.push_back(row(dispid::BarHeight, "BarHeight", VarType::Float, "", "Height of bars (in Inches)",
                           V(0.5f), field<&BarCode::barHeight_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::BarHeight, [&] { c.barHeight_ = measure<float>(v, "BarHeight"); });
                           },
                           field<&BarCode::barHeight_>::store, {"BarHeight", 26, VarType::Float, V(0.5f)}));
        // Stored whatever UPC_OverrideHeight holds; which of the two heights is drawn is decided
        // elsewhere.
        rows.push_back(
            row(dispid::UPC_BarHeight, "UPC_BarHeight", VarType::Float, "",
                "Height of the UPC/EAN bars (in Inches), used only when UPC_OverrideHeight is True", V(0.5f),
                field<&BarCode::upcBarHeight_>::get,
                [](BarCode& c, const V& v) {
                    c.storeAndRefresh(dispid::UPC_BarHeight, [&] { c.upcBarHeight_ = measure<float>(v, "UPC_BarHeight"); });
                },
                field<&BarCode::upcBarHeight_>::store, {"UPC_BarHeight", 27, VarType::Float, V(0.5f)}));
        // putRatio applies the rule: in the test 2.05 is refused and 2.5 stays, while the change
        // is still notified and repainted. 2.1, whether given as a float or as a double, is taken
        // as 2.1f.
        rows.push_back(
            row(dispid::Ratio, "Ratio", VarType::Float, "",
                "Specifies the wide-to-narrow bar ratio in 0.1 increments.  Valid range is 2.0 to 3.0.",
                V(2.5f), field<&BarCode::ratio_>::get, [](BarCode& c, const V& v) { c.putRatio(v); },
                field<&BarCode::ratio_>::store, {"Ratio", 28, VarType::Float, V(2.5f)}));
        // An empty help string, like AutoSize and CaptionSameAsBC.
        rows.push_back(row(dispid::CheckDigit, "CheckDigit", VarType::Bool, "", "", V(false),
                           field<&BarCode::checkDigit_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::CheckDigit, [&] { c.checkDigit_ = v.toBool(); });
                           },
                           field<&BarCode::checkDigit_>::store, {"CheckDigit", 6, VarType::Bool, V(false)}));
        // Both the get and the put go through BarCode methods, while saving reads the field
        // directly through the store accessor.
        rows.push_back(row(
            dispid::AutoSize, "AutoSize", VarType::Bool, "", "", V(false),
            [](BarCode& c) { return c.getAutoSize(); }, [](BarCode& c, const V& v) { c.putAutoSize(v); },
            field<&BarCode::autoSize_>::store, {"AutoSize", 15, VarType::Bool, V(false)}));
        // Defaults to true, in the property and in the saved form alike.
        rows.push_back(
            row(dispid::CaptionSameAsBC, "CaptionSameAsBC", VarType::Bool, "", "", V(true),
                field<&BarCode::captionSameAsBC_>::get,
                [](BarCode& c, const V& v) {
                    c.storeAndRefresh(dispid::CaptionSameAsBC, [&] { c.captionSameAsBC_ = v.toBool(); });
                },
                field<&BarCode::captionSameAsBC_>::store, {"CaptionSameAsBC", 16, VarType::Bool, V(true)}));
        // The help text names the pair of heights this flag chooses between.
        rows.push_back(row(
            dispid::UPC_OverrideHeight, "UPC_OverrideHeight", VarType::Bool, "",
            "False = height from UPC_PercentNominal, True = from UPC_BarHeight", V(false),
            field<&BarCode::upcOverrideHeight_>::get,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::UPC_OverrideHeight, [&] { c.upcOverrideHeight_ = v.toBool(); });
            },
            field<&BarCode::upcOverrideHeight_>::store, {"UPC_OverrideHeight", 17, VarType::Bool, V(false)}));
        // The getter wraps captionFont_ itself in a shared_ptr, so the caller holds the control's
        // own font object: the test changes its Size and sees the change at the next repaint. The
        // initial value is an empty Variant, and fresh supplies a real font. The row is published
        // as Object under the StdFont type name but saved as a Font.
        rows.push_back(row(
            dispid::CaptionFont, "CaptionFont", VarType::Object, host::kFontObjectTypeName,
            "Font attributes for the CaptionValue", V(),
            [](BarCode& c) { return V(std::shared_ptr<host::Dispatch>(c.captionFont_)); },
            [](BarCode& c, const V& v) { c.putCaptionFont(v); }, field<&BarCode::captionFont_>::store,
            {"CaptionFont", 21, VarType::Font, V()}));
        // A new font object for every instance, and for every bag without the key.
        rows.back().fresh = [] {
            // Built from kCaptionFace and kCaptionSize; the test reads these back as "QUOR OCR B"
            // at 12 points.
            host::FontValue font;
            font.name = kCaptionFace;
            font.size = kCaptionSize;
            return V(std::shared_ptr<host::Dispatch>(host::FontObject::create(font)));
        };
        // Adds an OLE_COLOR Int32 row whose saved key is the property name and whose saved default
        // equals its initial value. Note that the put comes before the getter here, the reverse of
        // row()'s order.
        const auto colour = [&rows](host::DispId id, const char* name, const char* help, std::int32_t initial,
                                    int order, Put put, Getter get, Store store) {
            rows.push_back(row(id, name, VarType::Int32, "OLE_COLOR", help, i4(initial), get, put, store,
                               {name, order, VarType::Int32, i4(initial)}));
        };
        // The saved orders of the colours (BarColor 18, BackgroundColor 19, CaptionColor 20)
        // differ from their slot order here.
        colour(
            dispid::BackgroundColor, "BackgroundColor", "Background color", 0xFFFFFF, 19,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::BackgroundColor, [&] { c.backgroundColor_ = v.toInt32(); });
            },
            field<&BarCode::backgroundColor_>::get, field<&BarCode::backgroundColor_>::store);
        colour(
            dispid::BarColor, "BarColor", "Foreground color of the bars", 0, 18,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::BarColor, [&] { c.barColor_ = v.toInt32(); });
            },
            field<&BarCode::barColor_>::get, field<&BarCode::barColor_>::store);
        colour(
            dispid::CaptionColor, "CaptionColor", "Color of the CaptionValue characters", 0, 20,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::CaptionColor, [&] { c.captionColor_ = v.toInt32(); });
            },
            field<&BarCode::captionColor_>::get, field<&BarCode::captionColor_>::store);
        // The fourth narrowed field: stored through toInt16, published through a getter that
        // widens to int32.
        rows.push_back(row(
            dispid::MaxiCode_Mode, "MaxiCode_Mode", VarType::Int32, "MaxiCode_Mode_Const", "[2...6]", i4(2),
            [](BarCode& c) { return V(std::int32_t{c.maxiCodeMode_}); },
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::MaxiCode_Mode, [&] { c.maxiCodeMode_ = v.toInt16(); });
            },
            field<&BarCode::maxiCodeMode_>::store, {"MaxiCode_Mode", 11, VarType::Int32, i4(2)}));
        // The notify name "MaxiCode_Postalcode" differs in case from the saved key, and the test
        // checks that the notification carries exactly this spelling. No label is given.
        rows.push_back(row(
            dispid::MaxiCode_PostalCode, "MaxiCode_PostalCode", VarType::String, "",
            "For Mode 2, the 9 digit postal code (zip+4). For Mode 3, the 6 character postal code.", V(""),
            field<&BarCode::maxiCodePostalCode_>::get,
            [](BarCode& c, const V& v) {
                c.storeAndRefresh(dispid::MaxiCode_PostalCode, [&] { c.maxiCodePostalCode_ = v.toString(); });
            },
            field<&BarCode::maxiCodePostalCode_>::store, {"MaxiCode_PostalCode", 12, VarType::String, V("")},
            "MaxiCode_Postalcode"));
        // Initial and saved default "840", the value the test expects from a new control.
        rows.push_back(row(dispid::MaxiCode_CountryCode, "MaxiCode_CountryCode", VarType::String, "",
                           "Three digit country code as defined in ISO 3166", V("840"),
                           field<&BarCode::maxiCodeCountryCode_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::MaxiCode_CountryCode,
                                                 [&] { c.maxiCodeCountryCode_ = v.toString(); });
                           },
                           field<&BarCode::maxiCodeCountryCode_>::store,
                           {"MaxiCode_CountryCode", 13, VarType::String, V("840")}));
        // The last slot. Its saved order, 14, fills the gap left between MaxiCode_CountryCode (13)
        // and AutoSize (15).
        rows.push_back(row(dispid::MaxiCode_ClassOfService, "MaxiCode_ClassOfService", VarType::String, "",
                           "Three digit class of service (as specified by the transport provider)", V("000"),
                           field<&BarCode::maxiCodeClassOfService_>::get,
                           [](BarCode& c, const V& v) {
                               c.storeAndRefresh(dispid::MaxiCode_ClassOfService,
                                                 [&] { c.maxiCodeClassOfService_ = v.toString(); });
                           },
                           field<&BarCode::maxiCodeClassOfService_>::store,
                           {"MaxiCode_ClassOfService", 14, VarType::String, V("000")}));
        // 30 rows, the count the test expects. The 28 rows that carry a Persistence use the orders
        // 1 to 28 once each; ErrDesc and ErrNum carry none.
        return host::PropertyTable<BarCode>(std::move(rows));
    }();
    return table;
}

// Built once in the same way as the property table. Its properties come from that table, so the
// published types and the dispatch rows share one source.
const host::TypeInfo& barCodeTypeInfo() {
    static const host::TypeInfo info = [] {
        host::TypeInfo t;
        t.libraryName = "KIRP32";
        t.libraryHelp = "QUOR Bar Code Drawing Control (4.6)";
        t.className = "BarCode";
        t.progId = "KIRP32.BarCode";
        t.interfaceName = "_BarCode";
        t.eventInterface = "__BarCode";
        t.properties = BarCode::properties().propertyInfo();
        // Builds a method that takes no parameters and has no flags, for all but Render and
        // WriteFile.
        const auto none = [](host::DispId id, const char* name, VarType result, const char* help) {
            return MethodInfo{id, name, result, {}, help, host::kNoFlags};
        };
        // Render's Left and Top set a fourth field to true that hdc leaves unset.
        t.methods = {
            {dispid::Render,
             "Render",
             VarType::Empty,
             {{"hdc", VarType::Int32, ""},
              {"Left", VarType::Double, "", true},
              {"Top", VarType::Double, "", true}},
             "Draws the bar code onto a device context at Left, Top (mils)",
             host::kNoFlags},
            none(dispid::Is_A_UPC, "Is_A_UPC", VarType::Bool, ""),
            none(dispid::DoesBarSizeApply, "DoesBarSizeApply", VarType::Bool, ""),
            none(dispid::DoesRatioApply, "DoesRatioApply", VarType::Bool, ""),
            none(dispid::DoesChkDigitApply, "DoesChkDigitApply", VarType::Bool, ""),
            none(dispid::RefreshNow, "RefreshNow", VarType::Empty, "Causes the object to repaint itself."),
            none(dispid::RefreshOn, "RefreshOn", VarType::Empty, ""),
            none(dispid::RefreshOff, "RefreshOff", VarType::Empty, ""),
            none(dispid::GetSymName, "GetSymName", VarType::String,
                 "Returns a string indicating the bar code symbology name"),
            none(dispid::ShowAboutBox, "ShowAboutBox", VarType::Empty, "Shows About box"),
            {dispid::WriteFile,
             "WriteFile",
             VarType::Bool,
             {{"sFileName", VarType::String, ""}, {"nType", VarType::Int16, ""}},
             "Writes the bar code to a bitmap file (nType 0) or an enhanced metafile (any other nType)",
             host::kNoFlags},
        };
        // Argument lists shared by MouseMove, MouseDown and MouseUp, and by KeyDown and KeyUp.
        const std::vector<ParamInfo> mouse{{"Button", VarType::Int16, ""},
                                           {"Shift", VarType::Int16, ""},
                                           {"X", VarType::Float, ""},
                                           {"Y", VarType::Float, ""}};
        const std::vector<ParamInfo> key{{"KeyCode", VarType::Int16, ""}, {"Shift", VarType::Int16, ""}};
        // The test expects these ids to run 1 to 9 in exactly this order.
        t.events = {
            {dispid::Click, "Click", {}, ""},
            {dispid::DblClick, "DblClick", {}, ""},
            {dispid::MouseMove, "MouseMove", mouse, ""},
            {dispid::MouseDown, "MouseDown", mouse, ""},
            {dispid::MouseUp, "MouseUp", mouse, ""},
            {dispid::KeyDown, "KeyDown", key, ""},
            {dispid::KeyPress, "KeyPress", {{"KeyAscii", VarType::Int16, ""}}, ""},
            {dispid::KeyUp, "KeyUp", key, ""},
            {dispid::ErrorEvent,
             "ErrorEvent",
             {{"nErrNum", VarType::Int16, ""}, {"sErrDesc", VarType::String, ""}},
             ""},
        };
        // Built from kSymbologies, so the members follow its order and codes; the test expects
        // symDataMatrix last.
        EnumInfo symbologies{"SymbologyConstants", {}};
        for (const auto& s : kSymbologies)
            symbologies.members.push_back({std::string(s.constantName), s.code});
        // Rows_Auto (0) and then 3 to 90 make 89 members; 1 and 2 have no member.
        EnumInfo rows{"PDF417_Rows_Const", {{"Rows_Auto", 0}}};
        for (int r = 3; r <= 90; ++r)
            rows.members.push_back({"Rows_" + std::to_string(r), r});
        // Cols_Auto (0) and then 1 to 30 make 31 members.
        EnumInfo cols{"PDF417_Cols_Const", {{"Cols_Auto", 0}}};
        for (int c = 1; c <= 30; ++c)
            cols.members.push_back({"Cols_" + std::to_string(c), c});
        // EC_Auto is -1 and comes first, then EC_0 to EC_8, making 10 members.
        EnumInfo levels{"PDF417_ECLvl_Const", {{"EC_Auto", -1}}};
        for (int l = 0; l <= 8; ++l)
            levels.members.push_back({"EC_" + std::to_string(l), l});
        // Eight enumerations, the count the test asserts; this list fixes their published order.
        t.enums = {
            EnumInfo{"CaptionAlignmentConstants",
                     {{"caNoCaption", 0},
                      {"caCaptionBelowLeft", 1},
                      {"caCaptionBelowCenter", 2},
                      {"caCaptionBelowRight", 3},
                      {"caCaptionAboveLeft", 4},
                      {"caCaptionAboveCenter", 5},
                      {"caCaptionAboveRight", 6}}},
            EnumInfo{
                "CaptionStyleConstants",
                {{"csNormal", 0}, {"csBold", 1}, {"csItalic", 2}, {"csUnderLine", 4}, {"csStrikeOut", 8}}},
            symbologies,
            EnumInfo{"RotationConstants",
                     {{"Degrees_0", 0}, {"Degrees_90", 1}, {"Degrees_180", 2}, {"Degrees_270", 3}}},
            rows,
            cols,
            levels,
            EnumInfo{"MaxiCode_Mode_Const",
                     {{"mcMode_2", 2}, {"mcMode_3", 3}, {"mcMode_4", 4}, {"mcMode_5", 5}, {"mcMode_6", 6}}},
        };
        // The two QBC pages, then the standard font and colour pages, then the About page.
        t.propertyPages = {"QBC_General", "QBC_Caption", "StandardFont", "StandardColor", "QBC_About"};
        return t;
    }();
    return info;
}

} // namespace quor::kirp
