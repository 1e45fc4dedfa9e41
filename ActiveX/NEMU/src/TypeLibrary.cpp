// The type library of NEMU32: the class ZuvEzev with its dispatch and event interfaces, the three
// enumerations and the property pages.
#include "ZuvEzev.h"

namespace quor::nemu {

using host::EnumInfo;
using host::EventInfo;
using host::MethodInfo;
using host::ParamInfo;
using host::PropertyInfo;
using host::VarType;

const host::TypeInfo& zuvEzevTypeInfo() {
    static const host::TypeInfo info = [] {
        host::TypeInfo t;
        t.libraryName = "NEMU32";
        t.libraryHelp = "QUOR Bar Code Font Control (4.6)";
        t.className = "ZuvEzev";
        t.progId = "NEMU32.ZuvEzev";
        t.interfaceName = "_ZuvEzev";
        t.eventInterface = "__ZuvEzev";
        const std::uint32_t valueFlags =
            host::kBindable | host::kRequestEdit | host::kDisplayBind | host::kDefaultBind | host::kUiDefault;
        t.properties = {
            {dispid::Value, "Value", VarType::String, "", "Value for the bar code", valueFlags, false},
            {dispid::Symbology, "Symbology", VarType::Int32, "SymbologyConstants",
             "Symbology for the bar code", host::kNoFlags, false},
            {dispid::Resolution, "Resolution", VarType::Int32, "ResolutionConstants",
             "Relative size of the bar code. The higher the resolution, the narower the bars.",
             host::kNoFlags, false},
            {dispid::Size, "Size", VarType::Int16, "", "Point Size of the bar code", host::kNoFlags, false},
            {dispid::Caption, "Caption", VarType::Int32, "CaptionConstants", "Bar Code caption position",
             host::kNoFlags, false},
            {dispid::CheckDigit, "CheckDigit", VarType::Bool, "",
             "Boolean indicating whether to include a check digit in the bar code, if applicable for the "
             "chosen "
             "symbology",
             host::kNoFlags, false},
            {dispid::AutoSize, "AutoSize", VarType::Bool, "",
             "Boolean (TRUE/FALSE) indicating whether the control should be resized to the size of the bar "
             "code\r\n",
             host::kNoFlags, false},
            {dispid::ForeColor, "ForeColor", VarType::Int32, "OLE_COLOR",
             "Foreground color (i.e. color of the bars)", host::kNoFlags, false},
            {dispid::BackColor, "BackColor", VarType::Int32, "OLE_COLOR", "Background color", host::kNoFlags,
             false},
            {dispid::ErrDesc, "ErrDesc", VarType::String, "",
             "If ErrNum is non-zero, then ErrDesc contains a description of the last error that occurred\r\n",
             host::kNoFlags, false},
            {dispid::ErrNum, "ErrNum", VarType::Int16, "",
             "Integer indicating whether an error occurred.  A value of zero indicates no error, otherwise "
             "an "
             "error occurred.",
             host::kNoFlags, false},
            {dispid::AllowRefresh, "AllowRefresh", VarType::Bool, "", "", host::kHidden, false},
        };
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
        const std::vector<ParamInfo> mouse{{"Button", VarType::Int16, ""},
                                           {"Shift", VarType::Int16, ""},
                                           {"X", VarType::Float, ""},
                                           {"Y", VarType::Float, ""}};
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
        t.propertyPages = {"General", "StandardColor", "QXC_About"};
        return t;
    }();
    return info;
}

} // namespace quor::nemu
