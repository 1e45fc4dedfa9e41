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
    // The dispatch properties under their dispatch names, read and written through the dispatch
    // getter and put (QtBridge.h); a test checks these lines against the property table.
    Q_PROPERTY(QString Value READ qtValue WRITE qtSetValue NOTIFY valueChanged)
    Q_PROPERTY(int Symbology READ qtSymbology WRITE qtSetSymbology NOTIFY symbologyChanged)
    Q_PROPERTY(int Resolution READ qtResolution WRITE qtSetResolution NOTIFY resolutionChanged)
    Q_PROPERTY(int Size READ qtSize WRITE qtSetSize NOTIFY sizeChanged)
    Q_PROPERTY(int Caption READ qtCaption WRITE qtSetCaption NOTIFY captionChanged)
    Q_PROPERTY(bool CheckDigit READ qtCheckDigit WRITE qtSetCheckDigit NOTIFY checkDigitChanged)
    Q_PROPERTY(bool AutoSize READ qtAutoSize WRITE qtSetAutoSize NOTIFY autoSizeChanged)
    Q_PROPERTY(int ForeColor READ qtForeColor WRITE qtSetForeColor NOTIFY foreColorChanged)
    Q_PROPERTY(int BackColor READ qtBackColor WRITE qtSetBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QString ErrDesc READ qtErrDesc WRITE qtSetErrDesc NOTIFY errDescChanged)
    Q_PROPERTY(int ErrNum READ qtErrNum WRITE qtSetErrNum NOTIFY errNumChanged)
    Q_PROPERTY(bool AllowRefresh READ qtAllowRefresh WRITE qtSetAllowRefresh NOTIFY allowRefreshChanged)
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
    // The bar code string in its face, for layouts.
    QSize sizeHint() const override;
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

    // Qt's road to the properties (the READ and WRITE of the Q_PROPERTY lines above).
    QString qtValue() const { return qtGet(dispid::Value).toString(); }
    void qtSetValue(const QString& v) { qtSet(dispid::Value, QVariant(v)); }
    int qtSymbology() const { return qtGet(dispid::Symbology).toInt(); }
    void qtSetSymbology(int v) { qtSet(dispid::Symbology, QVariant(v)); }
    int qtResolution() const { return qtGet(dispid::Resolution).toInt(); }
    void qtSetResolution(int v) { qtSet(dispid::Resolution, QVariant(v)); }
    int qtSize() const { return qtGet(dispid::Size).toInt(); }
    void qtSetSize(int v) { qtSet(dispid::Size, QVariant(v)); }
    int qtCaption() const { return qtGet(dispid::Caption).toInt(); }
    void qtSetCaption(int v) { qtSet(dispid::Caption, QVariant(v)); }
    bool qtCheckDigit() const { return qtGet(dispid::CheckDigit).toBool(); }
    void qtSetCheckDigit(bool v) { qtSet(dispid::CheckDigit, QVariant(v)); }
    bool qtAutoSize() const { return qtGet(dispid::AutoSize).toBool(); }
    void qtSetAutoSize(bool v) { qtSet(dispid::AutoSize, QVariant(v)); }
    int qtForeColor() const { return qtGet(dispid::ForeColor).toInt(); }
    void qtSetForeColor(int v) { qtSet(dispid::ForeColor, QVariant(v)); }
    int qtBackColor() const { return qtGet(dispid::BackColor).toInt(); }
    void qtSetBackColor(int v) { qtSet(dispid::BackColor, QVariant(v)); }
    QString qtErrDesc() const { return qtGet(dispid::ErrDesc).toString(); }
    void qtSetErrDesc(const QString& v) { qtSet(dispid::ErrDesc, QVariant(v)); }
    int qtErrNum() const { return qtGet(dispid::ErrNum).toInt(); }
    void qtSetErrNum(int v) { qtSet(dispid::ErrNum, QVariant(v)); }
    bool qtAllowRefresh() const { return qtGet(dispid::AllowRefresh).toBool(); }
    void qtSetAllowRefresh(bool v) { qtSet(dispid::AllowRefresh, QVariant(v)); }

  signals:
    // Change notifications, one per property, named by Qt's convention.
    void valueChanged();
    void symbologyChanged();
    void resolutionChanged();
    void sizeChanged();
    void captionChanged();
    void checkDigitChanged();
    void autoSizeChanged();
    void foreColorChanged();
    void backColorChanged();
    void errDescChanged();
    void errNumChanged();
    void allowRefreshChanged();
    // The events.
    void changed();
    void clicked();
    void doubleClicked();
    void mousePressed(int button, int shift, float x, float y);
    void mouseMoved(int button, int shift, float x, float y);
    void mouseReleased(int button, int shift, float x, float y);
    void errorOccurred(int number, const QString& description);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QVariant qtGet(host::DispId id) const;
    void qtSet(host::DispId id, const QVariant& value);
    // Tells the host and Qt's listeners that a property changed.
    void notifyChanged(const char* property);
    // Raises an event to the host and as its Qt signal.
    void raise(host::DispId id, std::span<host::Variant> args);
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
