// ZuvEzev: shows a value as a bar code by setting a text label in the toolkit's bar code font. The
// translation library turns the value into the font string and names the font; the control keeps
// the properties, reports the library's errors and sizes itself to the label.
#pragma once

#include "FontStringLabel.h"

#include "quor/RuntimeError.h"
#include "quor/Symbology.h"
#include "quor/host/Control.h"
#include "quor/host/PropertyTable.h"

#include <cstdint>
#include <string>

namespace quor::nemu {

// Dispatch identifiers of _ZuvEzev and __ZuvEzev.
namespace dispid {
inline constexpr host::DispId Value = 0x6803000B;
inline constexpr host::DispId Symbology = 0x6803000A;
inline constexpr host::DispId Resolution = 0x68030009;
inline constexpr host::DispId Size = 0x68030008;
inline constexpr host::DispId Caption = 0x68030007;
inline constexpr host::DispId CheckDigit = 0x68030006;
inline constexpr host::DispId AutoSize = 0x68030005;
inline constexpr host::DispId ForeColor = 0x68030004;
inline constexpr host::DispId BackColor = 0x68030003;
inline constexpr host::DispId ErrDesc = 0x68030002;
inline constexpr host::DispId ErrNum = 0x68030001;
inline constexpr host::DispId AllowRefresh = 0x68030000;
inline constexpr host::DispId GetFontFaceName = 0x60030021;
inline constexpr host::DispId GetTranslatedString = 0x60030022;
inline constexpr host::DispId RefreshNow = 0x60030023;
inline constexpr host::DispId ShowAboutBox = 0x60030024;
// Events.
inline constexpr host::DispId Change = 1;
inline constexpr host::DispId Click = 2;
inline constexpr host::DispId DblClick = 3;
inline constexpr host::DispId MouseDown = 4;
inline constexpr host::DispId MouseMove = 5;
inline constexpr host::DispId MouseUp = 6;
inline constexpr host::DispId ErrorEvent = 7;
} // namespace dispid

// The face-name prefix the control passes to the library.
inline constexpr const char* kFacePrefix = "QUOR ";

const host::TypeInfo& zuvEzevTypeInfo();

class ZuvEzev final : public QWidget, public host::Control {
    Q_OBJECT
  public:
    ZuvEzev(host::ControlSite& site, QWidget* parent);
    ~ZuvEzev() override;

    // The properties of _ZuvEzev: type information, dispatch, creation values and persistence.
    static const host::PropertyTable<ZuvEzev>& properties();

    // Dispatch
    const host::TypeInfo& typeInfo() const override { return zuvEzevTypeInfo(); }
    host::Variant invoke(host::DispId id, host::InvokeKind kind, std::span<host::Variant> args) override;

    // Control
    QWidget* widget() override { return this; }
    void initProperties() override;
    void readProperties(const host::PropertyBag& bag) override;
    void writeProperties(host::PropertyBag& bag) override;
    host::PropertyPage* createPropertyPage(std::string_view name, QWidget* parent) override;

    // The properties (text is UTF-8).
    const std::string& value() const { return value_; }
    void setValue(const std::string& value);
    std::int32_t symbology() const { return symbology_; }
    void setSymbology(std::int32_t symbology);
    std::int32_t resolution() const { return resolution_; }
    void setResolution(std::int32_t resolution);
    std::int16_t size() const { return size_; }
    void setSize(std::int16_t size);
    std::int32_t caption() const { return caption_; }
    void setCaption(std::int32_t caption);
    bool checkDigit() const { return checkDigit_; }
    void setCheckDigit(bool on);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    std::int32_t foreColor() const { return foreColor_; }
    void setForeColor(std::int32_t color);
    std::int32_t backColor() const { return backColor_; }
    void setBackColor(std::int32_t color);
    const std::string& errDesc() const { return errDesc_; }
    void putErrDesc(const std::string& text); // refused: the property is read-only
    std::int16_t errNum() const { return errNum_; }
    void putErrNum(std::int16_t number); // refused: the property is read-only
    bool allowRefresh() const { return allowRefresh_; }
    void setAllowRefresh(bool on) { allowRefresh_ = on; }

    // The methods.
    std::string GetFontFaceName();
    std::string GetTranslatedString();
    void RefreshNow();
    void ShowAboutBox();

    FontStringLabel* label() const { return lblValue_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // Runs body under the routine's error trap: a run-time error ends the routine and lands in
    // ErrNum and ErrDesc through ErrorLogic. Returns false when the trap caught one.
    template <class Body> bool trapped(const char* routine, Body&& body);
    void ErrorLogic(const char* routine, const RuntimeError& error);
    void Set_ErrDesc(const std::string& text);
    void Set_ErrNum(std::int16_t number);
    void InternalRefresh();
    void SizeThings();
    // The font string as bytes; empty with ErrNum set on failure.
    std::string translatedBytes();
    void libraryErrorReport(std::int32_t code);
    void storeAndRefresh(const char* routine, const char* property, auto&& store);
    void raiseMouse(host::DispId id, const char* routine, QMouseEvent* event, Qt::MouseButtons buttons);

    host::ControlSite& site_;
    host::DispatchTable table_;
    FontStringLabel* lblValue_;

    // The properties' fields; their creation values are in the property table.
    std::string value_;
    std::int32_t symbology_ = 0;
    std::int32_t resolution_ = 0;
    std::int16_t size_ = 0;
    std::int32_t caption_ = 0;
    bool checkDigit_ = false;
    std::string errDesc_;
    std::int16_t errNum_ = 0;
    bool autoSize_ = false;
    std::int32_t foreColor_ = 0;
    std::int32_t backColor_ = 0;
    bool allowRefresh_ = false;
    bool refreshing_ = false;

    bool inErrorLogic_ = false;
    bool afterDoubleClick_ = false;
};

} // namespace quor::nemu
