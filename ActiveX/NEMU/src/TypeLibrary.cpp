// The type library of NEMU32: the class ZuvEzev with its dispatch and event interfaces, the three
// enumerations and the property pages.
#include "quor/nemu/ZuvEzev.h"

namespace quor::nemu {

using host::EnumInfo;
using host::EventInfo;
using host::MethodInfo;
using host::ParamInfo;
using host::VarType;

// Builds the property table on the first call and returns that same instance afterwards. Each row
// ties a dispid to a name, type, help text, flags and initial value. get and store are made by
// field<> on the named member, while put goes through the control's setter. missingFor supplies
// the value to use when a bag lacks the property, computed from the control as it stands.
const host::PropertyTable<ZuvEzev>& ZuvEzev::properties() {
    using host::field;
    using Row = host::PropertyRow<ZuvEzev>;
    using host::Persistence;
    using V = host::Variant;
    // Value is the only row with these binding and UI-default flags; AllowRefresh is the only
    // other row with flags, and it is hidden.
    constexpr std::uint32_t valueFlags =
        host::kBindable | host::kRequestEdit | host::kDisplayBind | host::kDefaultBind | host::kUiDefault;
    // Twelve rows. The first nine carry a persistence entry (bag name, a number, type, default);
    // ErrDesc, ErrNum and AllowRefresh carry none. The ErrDesc and ErrNum puts leave the stored
    // value unchanged and only warn at design time.
    static const host::PropertyTable<ZuvEzev> table(std::vector<Row>{
        {.id = dispid::Value,
         .name = "Value",
         .type = VarType::String,
         .help = "Value for the bar code",
         .flags = valueFlags,
         .initial = V("123"),
         .get = field<&ZuvEzev::value_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putValue(v.toString()); },
         .store = field<&ZuvEzev::value_>::store,
         .persistence = {"Value", 1, VarType::String, V("123"), true}},
        {.id = dispid::Symbology,
         .name = "Symbology",
         .type = VarType::Int32,
         .typeName = "SymbologyConstants",
         .help = "Symbology for the bar code",
         .initial = V(std::int32_t{1}),
         .get = field<&ZuvEzev::symbology_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putSymbology(v.toInt32()); },
         .store = field<&ZuvEzev::symbology_>::store,
         .persistence = {"Symbology", 2, VarType::Int32, V(std::int32_t{1})}},
        {.id = dispid::Resolution,
         .name = "Resolution",
         .type = VarType::Int32,
         .typeName = "ResolutionConstants",
         .help = "Relative size of the bar code. The higher the resolution, the narower the bars.",
         .initial = V(std::int32_t{1}),
         .get = field<&ZuvEzev::resolution_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putResolution(v.toInt32()); },
         .store = field<&ZuvEzev::resolution_>::store,
         .persistence = {"Resolution", 3, VarType::Int32, V(std::int32_t{1})},
         // The UPC/EAN family reads with the high resolution when the bag has none.
         .missingFor = [](ZuvEzev& c) { return V(std::int32_t{isUpcEanFamily(c.symbology()) ? 2 : 1}); }},
        {.id = dispid::Size,
         .name = "Size",
         .type = VarType::Int16,
         .help = "Point Size of the bar code",
         .initial = V(std::int16_t{36}),
         .get = field<&ZuvEzev::size_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putSize(v.toInt16()); },
         .store = field<&ZuvEzev::size_>::store,
         .persistence = {"Size", 4, VarType::Int16, V(std::int16_t{36})},
         .missingFor =
             [](ZuvEzev& c) {
                 // Both branches are ints, so the cast makes the Variant an Int16 matching the
                 // row's type. A UPC/EAN control read without a Size gets 72 and any other gets
                 // 36, just as the Resolution row gives 2 or 1. These are the same pairs
                 // GeneralPageLogic sets on a family switch.
                 return V(static_cast<std::int16_t>(isUpcEanFamily(c.symbology()) ? 72 : 36));
             }},
        {.id = dispid::Caption,
         .name = "Caption",
         .type = VarType::Int32,
         .typeName = "CaptionConstants",
         .help = "Bar Code caption position",
         .initial = V(std::int32_t{1}),
         .get = field<&ZuvEzev::caption_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putCaption(v.toInt32()); },
         .store = field<&ZuvEzev::caption_>::store,
         .persistence = {"Caption", 5, VarType::Int32, V(std::int32_t{1})}},
        {.id = dispid::CheckDigit,
         .name = "CheckDigit",
         .type = VarType::Bool,
         .help = "Boolean indicating whether to include a check digit in the bar code, if applicable for the "
                 "chosen symbology",
         .initial = V(false),
         .get = field<&ZuvEzev::checkDigit_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.setCheckDigit(v.toBool()); },
         .store = field<&ZuvEzev::checkDigit_>::store,
         .persistence = {"CheckDigit", 6, VarType::Bool, V(false)}},
        {.id = dispid::AutoSize,
         .name = "AutoSize",
         .type = VarType::Bool,
         .help =
             "Boolean (TRUE/FALSE) indicating whether the control should be resized to the size of the bar "
             "code\r\n",
         .initial = V(true),
         .get = field<&ZuvEzev::autoSize_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.setAutoSize(v.toBool()); },
         .store = field<&ZuvEzev::autoSize_>::store,
         .persistence = {"AutoSize", 7, VarType::Bool, V(true)}},
        {.id = dispid::ForeColor,
         .name = "ForeColor",
         .type = VarType::Int32,
         .typeName = "OLE_COLOR",
         .help = "Foreground color (i.e. color of the bars)",
         .initial = V(std::int32_t{0}),
         .get = field<&ZuvEzev::foreColor_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.setForeColor(v.toInt32()); },
         .store = field<&ZuvEzev::foreColor_>::store,
         .persistence = {"ForeColor", 8, VarType::Int32, V(std::int32_t{0})}},
        {.id = dispid::BackColor,
         .name = "BackColor",
         .type = VarType::Int32,
         .typeName = "OLE_COLOR",
         .help = "Background color",
         .initial = V(std::int32_t{0xFFFFFF}),
         .get = field<&ZuvEzev::backColor_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.setBackColor(v.toInt32()); },
         .store = field<&ZuvEzev::backColor_>::store,
         .persistence = {"BackColor", 9, VarType::Int32, V(std::int32_t{0xFFFFFF})}},
        {.id = dispid::ErrDesc,
         .name = "ErrDesc",
         .type = VarType::String,
         .help =
             "If ErrNum is non-zero, then ErrDesc contains a description of the last error that occurred\r\n",
         .initial = V(""),
         .get = field<&ZuvEzev::errDesc_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putErrDesc(v.toString()); },
         .store = field<&ZuvEzev::errDesc_>::store},
        {.id = dispid::ErrNum,
         .name = "ErrNum",
         .type = VarType::Int16,
         .help = "Integer indicating whether an error occurred.  A value of zero indicates no error, "
                 "otherwise an "
                 "error occurred.",
         .initial = V(std::int16_t{0}),
         .get = field<&ZuvEzev::errNum_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.putErrNum(v.toInt16()); },
         .store = field<&ZuvEzev::errNum_>::store},
        {.id = dispid::AllowRefresh,
         .name = "AllowRefresh",
         .type = VarType::Bool,
         .flags = host::kHidden,
         .initial = V(true),
         .get = field<&ZuvEzev::allowRefresh_>::get,
         .put = [](ZuvEzev& c, const V& v) { c.setAllowRefresh(v.toBool()); },
         .store = field<&ZuvEzev::allowRefresh_>::store},
    });
    return table;
}

// Built once by an immediately invoked lambda into a function-local static, so every caller shares
// one TypeInfo. Its property list comes from the table above, and ZuvEzev's constructor hands it
// to its dispatch table.
const host::TypeInfo& zuvEzevTypeInfo() {
    static const host::TypeInfo info = [] {
        host::TypeInfo t;
        t.libraryName = "NEMU32";
        t.libraryHelp = "QUOR Bar Code Font Control (4.6)";
        t.className = "ZuvEzev";
        t.progId = "NEMU32.ZuvEzev";
        t.interfaceName = "_ZuvEzev";
        t.eventInterface = "__ZuvEzev";
        t.properties = ZuvEzev::properties().propertyInfo();
        // None of the four methods takes parameters. ZuvEzev's constructor binds each dispid to
        // its code; two return strings and two return an empty Variant.
        t.methods = {
            {dispid::GetFontFaceName,
             "GetFontFaceName",
             VarType::String,
             {},
             "Control event that retrieves the face name of the font used to dsplay the bar code for the "
             "given "
             "symbology and resolution",
             host::kNoFlags},
            {dispid::GetTranslatedString,
             "GetTranslatedString",
             VarType::String,
             {},
             "Control event that retrieves the characters needed to display the bar code value in the proper "
             "bar "
             "code font set",
             host::kNoFlags},
            {dispid::RefreshNow,
             "RefreshNow",
             VarType::Empty,
             {},
             "Causes the object to repaint itself",
             host::kNoFlags},
            {dispid::ShowAboutBox, "ShowAboutBox", VarType::Empty, {}, "", host::kNoFlags},
        };
        // Shared by MouseDown, MouseMove and MouseUp in this order; raiseMouse fills it with the
        // button mask, the modifier mask, and X and Y in twips as floats.
        const std::vector<ParamInfo> mouse{{"Button", VarType::Int16, ""},
                                           {"Shift", VarType::Int16, ""},
                                           {"X", VarType::Float, ""},
                                           {"Y", VarType::Float, ""}};
        // ZuvEzev::raise maps each of these ids to a Qt signal. ErrorEvent's code and text match
        // the two arguments libraryErrorReport passes.
        t.events = {
            {dispid::Change, "Change", {}, "Change event"},
            {dispid::Click, "Click", {}, "Button click event"},
            {dispid::DblClick, "DblClick", {}, "Button double click event"},
            {dispid::MouseDown, "MouseDown", mouse, "Mouse down event"},
            {dispid::MouseMove, "MouseMove", mouse, "Mouse move event"},
            {dispid::MouseUp, "MouseUp", mouse, "Mouse up event"},
            {dispid::ErrorEvent,
             "ErrorEvent",
             {{"nErrNum", VarType::Int32, ""}, {"sErrDesc", VarType::String, ""}},
             "Control event that is called each time an error occurs"},
        };
        // Resolution codes 0 to 2 equal the codes of GeneralPageLogic's Low, Medium and High
        // entries. Caption 0 or 1 is what the page's apply writes, and what its selectionChanged
        // tests with == 1.
        t.enums = {
            EnumInfo{"SymbologyConstants",
                     {{"symCode39", 1},
                      {"symInter2of5", 2},
                      {"symCodabar", 3},
                      {"symMSI", 4},
                      {"symCode93", 5},
                      {"symUPCA", 6},
                      {"symUPCE", 7},
                      {"symPostNet", 8},
                      {"symEanJan8", 9},
                      {"symEanJan13", 10},
                      {"symCode128", 11},
                      {"symCode39Standard", 12}}},
            EnumInfo{"ResolutionConstants", {{"resLow", 0}, {"resMedium", 1}, {"resHigh", 2}}},
            EnumInfo{"CaptionConstants", {{"capNone", 0}, {"capBelow", 1}}},
        };
        // The page names offered. createPropertyPage builds General and the about page and returns
        // nullptr for any other name.
        t.propertyPages = {"General", "StandardColor", "QXC_About"};
        return t;
    }();
    return info;
}

} // namespace quor::nemu
