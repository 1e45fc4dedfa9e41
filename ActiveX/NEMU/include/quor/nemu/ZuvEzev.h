// ZuvEzev: shows a value as a bar code by setting a text label in the toolkit's bar code font. The
// translation library turns the value into the font string and names the font; the control keeps
// the properties, reports the library's errors and sizes itself to the label.
#pragma once

#include "quor/RuntimeError.h"
#include "quor/Symbology.h"
#include "quor/host/Control.h"
#include "quor/host/PropertyTable.h"
#include "quor/host/WidgetSite.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

// The control's class is visible to programs that link the control library (a form compiled by uic,
// code that makes the control itself, the designer plugin).
#define QUOR_NEMU_EXPORT __attribute__((visibility("default")))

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

QUOR_NEMU_EXPORT const host::TypeInfo& zuvEzevTypeInfo();

class FontStringLabel;

class QUOR_NEMU_EXPORT ZuvEzev final : public QWidget, public host::Control {
    Q_OBJECT
    // The dispatch properties under their dispatch names. Their values travel through the dispatch
    // getter and put (QtBridge.h), so Qt applies the same rules and conversions; the setters are
    // named as uic calls them. Saved properties are the ones a designer shows and a .ui file stores.
    // A test checks these lines against the property table and the enumerations against the type
    // information.
    Q_PROPERTY(QString Value READ qtValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(SymbologyConstants Symbology READ qtSymbology WRITE setSymbology NOTIFY symbologyChanged)
    Q_PROPERTY(ResolutionConstants Resolution READ qtResolution WRITE setResolution NOTIFY resolutionChanged)
    Q_PROPERTY(int Size READ qtSize WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(CaptionConstants Caption READ qtCaption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool CheckDigit READ qtCheckDigit WRITE setCheckDigit NOTIFY checkDigitChanged)
    Q_PROPERTY(bool AutoSize READ qtAutoSize WRITE setAutoSize NOTIFY autoSizeChanged)
    Q_PROPERTY(int ForeColor READ qtForeColor WRITE setForeColor NOTIFY foreColorChanged)
    Q_PROPERTY(int BackColor READ qtBackColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(
        QString ErrDesc READ qtErrDesc WRITE setErrDesc NOTIFY errDescChanged STORED false DESIGNABLE false)
    Q_PROPERTY(int ErrNum READ qtErrNum WRITE setErrNum NOTIFY errNumChanged STORED false DESIGNABLE false)
    Q_PROPERTY(bool AllowRefresh READ qtAllowRefresh WRITE setAllowRefresh NOTIFY allowRefreshChanged
                   STORED false DESIGNABLE false)
  public:
    // The enumerations of the type information, for Qt (a designer offers their keys as lists).
    enum SymbologyConstants {
        symCode39 = 1,
        symInter2of5 = 2,
        symCodabar = 3,
        symMSI = 4,
        symCode93 = 5,
        symUPCA = 6,
        symUPCE = 7,
        symPostNet = 8,
        symEanJan8 = 9,
        symEanJan13 = 10,
        symCode128 = 11,
        symCode39Standard = 12
    };
    Q_ENUM(SymbologyConstants)
    enum ResolutionConstants { resLow = 0, resMedium = 1, resHigh = 2 };
    Q_ENUM(ResolutionConstants)
    enum CaptionConstants { capNone = 0, capBelow = 1 };
    Q_ENUM(CaptionConstants)

    // A control on its own in a Qt widget tree (code, a form made with Qt Designer): it has its own
    // site (run time unless a designer changes it) and takes its creation values.
    explicit ZuvEzev(QWidget* parent = nullptr);
    // A control a host places on its form, through the host's site.
    ZuvEzev(host::ControlSite& site, QWidget* parent);
    ~ZuvEzev() override;

    // The site of a control made on its own; nullptr for one a host placed.
    host::WidgetSite* ownSite() const { return ownSite_.get(); }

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
    void putValue(const std::string& value);
    std::int32_t symbology() const { return symbology_; }
    void putSymbology(std::int32_t symbology);
    std::int32_t resolution() const { return resolution_; }
    void putResolution(std::int32_t resolution);
    std::int16_t size() const { return size_; }
    void putSize(std::int16_t size);
    std::int32_t caption() const { return caption_; }
    void putCaption(std::int32_t caption);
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

    // Qt's road to the properties (the READ and WRITE of the Q_PROPERTY lines above). Where the Qt
    // type differs from the dispatch put's (putValue, putSymbology, ...), the value goes through
    // the dispatch put; the others are the dispatch puts themselves.
    QString qtValue() const { return qtGet(dispid::Value).toString(); }
    void setValue(const QString& v) { qtSet(dispid::Value, QVariant(v)); }
    SymbologyConstants qtSymbology() const { return SymbologyConstants(qtGet(dispid::Symbology).toInt()); }
    void setSymbology(SymbologyConstants v) { qtSet(dispid::Symbology, QVariant(int(v))); }
    ResolutionConstants qtResolution() const {
        return ResolutionConstants(qtGet(dispid::Resolution).toInt());
    }
    void setResolution(ResolutionConstants v) { qtSet(dispid::Resolution, QVariant(int(v))); }
    int qtSize() const { return qtGet(dispid::Size).toInt(); }
    void setSize(int v) { qtSet(dispid::Size, QVariant(v)); }
    CaptionConstants qtCaption() const { return CaptionConstants(qtGet(dispid::Caption).toInt()); }
    void setCaption(CaptionConstants v) { qtSet(dispid::Caption, QVariant(int(v))); }
    bool qtCheckDigit() const { return qtGet(dispid::CheckDigit).toBool(); }
    bool qtAutoSize() const { return qtGet(dispid::AutoSize).toBool(); }
    int qtForeColor() const { return qtGet(dispid::ForeColor).toInt(); }
    int qtBackColor() const { return qtGet(dispid::BackColor).toInt(); }
    QString qtErrDesc() const { return qtGet(dispid::ErrDesc).toString(); }
    void setErrDesc(const QString& v) { qtSet(dispid::ErrDesc, QVariant(v)); }
    int qtErrNum() const { return qtGet(dispid::ErrNum).toInt(); }
    void setErrNum(int v) { qtSet(dispid::ErrNum, QVariant(v)); }
    bool qtAllowRefresh() const { return qtGet(dispid::AllowRefresh).toBool(); }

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
    ZuvEzev(std::unique_ptr<host::WidgetSite>&& own, QWidget* parent);
    ZuvEzev(host::ControlSite& site, QWidget* parent, std::unique_ptr<host::WidgetSite>&& own);

    // Declared before site_: a control made on its own refers to the site it owns.
    std::unique_ptr<host::WidgetSite> ownSite_;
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
