// BarCode: the drawn bar code control. It keeps the drawing parameters as properties, hands them to
// the drawing engine (bound by name, "PELO32.DLL") to paint its own window, a caller's surface
// (Render) or a bitmap or metafile file (WriteFile), sizes itself to the drawn symbol when the
// container allows it, and reports every failure through ErrNum and ErrDesc.
#pragma once

#include "quor/RuntimeError.h"
#include "quor/host/Control.h"
#include "quor/host/FontObject.h"
#include "quor/host/PropertyTable.h"

#include "quor/host/WidgetSite.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The control's class is visible to programs that link the control library (a form compiled by uic,
// code that makes the control itself, the designer plugin).
#define QUOR_KIRP_EXPORT __attribute__((visibility("default")))

namespace quor::gdi {
class WindowSurface;
}

namespace quor::kirp {

// Dispatch identifiers of _BarCode and __BarCode.
namespace dispid {
inline constexpr host::DispId Value = 0x68030015;
inline constexpr host::DispId CaptionValue = 0x68030014;
inline constexpr host::DispId ErrDesc = 0x68030013;
inline constexpr host::DispId ErrNum = 0x68030012;
inline constexpr host::DispId Alignment = 0x68030011;
inline constexpr host::DispId Symbology = 0x68030010;
inline constexpr host::DispId PDF417_Rows = 0x6803003c;
inline constexpr host::DispId PDF417_Cols = 0x6803003b;
inline constexpr host::DispId PDF417_ErrLvl = 0x6803003a;
inline constexpr host::DispId PDF417_Truncate = 0x68030039;
inline constexpr host::DispId Rotation = 0x6803000f;
inline constexpr host::DispId UPC_PercentNominal = 0x6803000e;
inline constexpr host::DispId DrawnWidth = 0x6803000d;
inline constexpr host::DispId DrawnHeight = 0x6803000c;
inline constexpr host::DispId BarWidth = 0x6803000b;
inline constexpr host::DispId BarHeight = 0x6803000a;
inline constexpr host::DispId UPC_BarHeight = 0x68030009;
inline constexpr host::DispId Ratio = 0x68030008;
inline constexpr host::DispId CheckDigit = 0x68030007;
inline constexpr host::DispId AutoSize = 0x68030006;
inline constexpr host::DispId CaptionSameAsBC = 0x68030005;
inline constexpr host::DispId UPC_OverrideHeight = 0x68030004;
inline constexpr host::DispId Render = 0x60030028;
inline constexpr host::DispId CaptionFont = 0x68030003;
inline constexpr host::DispId BackgroundColor = 0x68030002;
inline constexpr host::DispId BarColor = 0x68030001;
inline constexpr host::DispId CaptionColor = 0x68030000;
inline constexpr host::DispId Is_A_UPC = 0x6003002a;
inline constexpr host::DispId DoesBarSizeApply = 0x6003002b;
inline constexpr host::DispId DoesRatioApply = 0x6003002c;
inline constexpr host::DispId DoesChkDigitApply = 0x6003002d;
inline constexpr host::DispId RefreshNow = 0x6003002e;
inline constexpr host::DispId RefreshOn = 0x60030030;
inline constexpr host::DispId RefreshOff = 0x60030031;
inline constexpr host::DispId GetSymName = 0x60030032;
inline constexpr host::DispId ShowAboutBox = -552;
inline constexpr host::DispId WriteFile = 0x60030034;
inline constexpr host::DispId MaxiCode_Mode = 0x68030038;
inline constexpr host::DispId MaxiCode_PostalCode = 0x68030037;
inline constexpr host::DispId MaxiCode_CountryCode = 0x68030036;
inline constexpr host::DispId MaxiCode_ClassOfService = 0x68030035;
// Events.
inline constexpr host::DispId Click = 1;
inline constexpr host::DispId DblClick = 2;
inline constexpr host::DispId MouseMove = 3;
inline constexpr host::DispId MouseDown = 4;
inline constexpr host::DispId MouseUp = 5;
inline constexpr host::DispId KeyDown = 6;
inline constexpr host::DispId KeyPress = 7;
inline constexpr host::DispId KeyUp = 8;
inline constexpr host::DispId ErrorEvent = 9;
} // namespace dispid

QUOR_KIRP_EXPORT const host::TypeInfo& barCodeTypeInfo();

// The caption font of a new control.
inline constexpr const char* kCaptionFace = "QUOR OCR B";
inline constexpr double kCaptionSize = 12.0;

// The symbology names GetSymName gives.
QUOR_KIRP_EXPORT std::string symbologyName(std::int32_t symbology);

class QUOR_KIRP_EXPORT BarCode final : public QWidget, public host::Control {
    Q_OBJECT
    // The dispatch properties under their dispatch names. Their values travel through the dispatch
    // getter and put (QtBridge.h), so Qt applies the same rules and conversions; the setters are
    // named as uic calls them; enumerations are Qt enumerations (a designer offers them as lists);
    // single-precision properties are doubles for Qt (Qt Designer edits no float).
    // Saved properties are the ones a designer shows and a .ui file stores. A test checks these
    // lines against the property table and the enumerations against the type information.
    Q_PROPERTY(QString Value READ qtValue WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString CaptionValue READ qtCaptionValue WRITE setCaptionValue NOTIFY captionValueChanged)
    Q_PROPERTY(
        QString ErrDesc READ qtErrDesc WRITE setErrDesc NOTIFY errDescChanged STORED false DESIGNABLE false)
    Q_PROPERTY(int ErrNum READ qtErrNum WRITE setErrNum NOTIFY errNumChanged STORED false DESIGNABLE false)
    Q_PROPERTY(
        CaptionAlignmentConstants Alignment READ qtAlignment WRITE setAlignment NOTIFY alignmentChanged)
    Q_PROPERTY(SymbologyConstants Symbology READ qtSymbology WRITE setSymbology NOTIFY symbologyChanged)
    Q_PROPERTY(
        PDF417_Rows_Const PDF417_Rows READ qtPDF417_Rows WRITE setPDF417_Rows NOTIFY pDF417_RowsChanged)
    Q_PROPERTY(
        PDF417_Cols_Const PDF417_Cols READ qtPDF417_Cols WRITE setPDF417_Cols NOTIFY pDF417_ColsChanged)
    Q_PROPERTY(PDF417_ECLvl_Const PDF417_ErrLvl READ qtPDF417_ErrLvl WRITE setPDF417_ErrLvl NOTIFY
                   pDF417_ErrLvlChanged)
    Q_PROPERTY(
        bool PDF417_Truncate READ qtPDF417_Truncate WRITE setPDF417_Truncate NOTIFY pDF417_TruncateChanged)
    Q_PROPERTY(RotationConstants Rotation READ qtRotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(int UPC_PercentNominal READ qtUPC_PercentNominal WRITE setUPC_PercentNominal NOTIFY
                   uPC_PercentNominalChanged)
    Q_PROPERTY(double DrawnWidth READ qtDrawnWidth WRITE setDrawnWidth NOTIFY drawnWidthChanged)
    Q_PROPERTY(double DrawnHeight READ qtDrawnHeight WRITE setDrawnHeight NOTIFY drawnHeightChanged)
    Q_PROPERTY(double BarWidth READ qtBarWidth WRITE setBarWidth NOTIFY barWidthChanged)
    Q_PROPERTY(double BarHeight READ qtBarHeight WRITE setBarHeight NOTIFY barHeightChanged)
    Q_PROPERTY(double UPC_BarHeight READ qtUPC_BarHeight WRITE setUPC_BarHeight NOTIFY uPC_BarHeightChanged)
    Q_PROPERTY(double Ratio READ qtRatio WRITE setRatio NOTIFY ratioChanged)
    Q_PROPERTY(bool CheckDigit READ qtCheckDigit WRITE setCheckDigit NOTIFY checkDigitChanged)
    Q_PROPERTY(bool AutoSize READ qtAutoSize WRITE setAutoSize NOTIFY autoSizeChanged)
    Q_PROPERTY(
        bool CaptionSameAsBC READ qtCaptionSameAsBC WRITE setCaptionSameAsBC NOTIFY captionSameAsBCChanged)
    Q_PROPERTY(QFont CaptionFont READ qtCaptionFont WRITE setCaptionFont NOTIFY captionFontChanged)
    Q_PROPERTY(bool UPC_OverrideHeight READ qtUPC_OverrideHeight WRITE setUPC_OverrideHeight NOTIFY
                   uPC_OverrideHeightChanged)
    Q_PROPERTY(
        int BackgroundColor READ qtBackgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int BarColor READ qtBarColor WRITE setBarColor NOTIFY barColorChanged)
    Q_PROPERTY(int CaptionColor READ qtCaptionColor WRITE setCaptionColor NOTIFY captionColorChanged)
    Q_PROPERTY(MaxiCode_Mode_Const MaxiCode_Mode READ qtMaxiCode_Mode WRITE setMaxiCode_Mode NOTIFY
                   maxiCode_ModeChanged)
    Q_PROPERTY(QString MaxiCode_PostalCode READ qtMaxiCode_PostalCode WRITE setMaxiCode_PostalCode NOTIFY
                   maxiCode_PostalCodeChanged)
    Q_PROPERTY(QString MaxiCode_CountryCode READ qtMaxiCode_CountryCode WRITE setMaxiCode_CountryCode NOTIFY
                   maxiCode_CountryCodeChanged)
    Q_PROPERTY(QString MaxiCode_ClassOfService READ qtMaxiCode_ClassOfService WRITE setMaxiCode_ClassOfService
                   NOTIFY maxiCode_ClassOfServiceChanged)
  public:
    // The enumerations of the type information, for Qt.
    enum CaptionAlignmentConstants {
        caNoCaption = 0,
        caCaptionBelowLeft = 1,
        caCaptionBelowCenter = 2,
        caCaptionBelowRight = 3,
        caCaptionAboveLeft = 4,
        caCaptionAboveCenter = 5,
        caCaptionAboveRight = 6
    };
    Q_ENUM(CaptionAlignmentConstants)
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
        symCode39Standard = 12,
        symPDF417 = 13,
        symMaxiCode = 14,
        symDataMatrix = 15
    };
    Q_ENUM(SymbologyConstants)
    enum RotationConstants { Degrees_0 = 0, Degrees_90 = 1, Degrees_180 = 2, Degrees_270 = 3 };
    Q_ENUM(RotationConstants)
    // clang-format off
    enum PDF417_Rows_Const {
        Rows_Auto = 0, Rows_3 = 3, Rows_4, Rows_5, Rows_6, Rows_7, Rows_8, Rows_9, Rows_10, Rows_11, Rows_12,
        Rows_13, Rows_14, Rows_15, Rows_16, Rows_17, Rows_18, Rows_19, Rows_20, Rows_21, Rows_22, Rows_23,
        Rows_24, Rows_25, Rows_26, Rows_27, Rows_28, Rows_29, Rows_30, Rows_31, Rows_32, Rows_33, Rows_34,
        Rows_35, Rows_36, Rows_37, Rows_38, Rows_39, Rows_40, Rows_41, Rows_42, Rows_43, Rows_44, Rows_45,
        Rows_46, Rows_47, Rows_48, Rows_49, Rows_50, Rows_51, Rows_52, Rows_53, Rows_54, Rows_55, Rows_56,
        Rows_57, Rows_58, Rows_59, Rows_60, Rows_61, Rows_62, Rows_63, Rows_64, Rows_65, Rows_66, Rows_67,
        Rows_68, Rows_69, Rows_70, Rows_71, Rows_72, Rows_73, Rows_74, Rows_75, Rows_76, Rows_77, Rows_78,
        Rows_79, Rows_80, Rows_81, Rows_82, Rows_83, Rows_84, Rows_85, Rows_86, Rows_87, Rows_88, Rows_89,
        Rows_90
    };
    Q_ENUM(PDF417_Rows_Const)
    enum PDF417_Cols_Const {
        Cols_Auto = 0, Cols_1, Cols_2, Cols_3, Cols_4, Cols_5, Cols_6, Cols_7, Cols_8, Cols_9, Cols_10,
        Cols_11, Cols_12, Cols_13, Cols_14, Cols_15, Cols_16, Cols_17, Cols_18, Cols_19, Cols_20, Cols_21,
        Cols_22, Cols_23, Cols_24, Cols_25, Cols_26, Cols_27, Cols_28, Cols_29, Cols_30
    };
    Q_ENUM(PDF417_Cols_Const)
    enum PDF417_ECLvl_Const { EC_Auto = -1, EC_0, EC_1, EC_2, EC_3, EC_4, EC_5, EC_6, EC_7, EC_8 };
    Q_ENUM(PDF417_ECLvl_Const)
    // clang-format on
    enum MaxiCode_Mode_Const { mcMode_2 = 2, mcMode_3 = 3, mcMode_4 = 4, mcMode_5 = 5, mcMode_6 = 6 };
    Q_ENUM(MaxiCode_Mode_Const)

    // A control on its own in a Qt widget tree (code, a form made with Qt Designer): it has its own
    // site (run time unless a designer changes it) and takes its creation values.
    explicit BarCode(QWidget* parent = nullptr);
    // A control a host places on its form, through the host's site.
    BarCode(host::ControlSite& site, QWidget* parent);
    ~BarCode() override;

    // The site of a control made on its own; nullptr for one a host placed.
    host::WidgetSite* ownSite() const { return ownSite_.get(); }

    // The properties of _BarCode: type information, dispatch, creation values and persistence.
    static const host::PropertyTable<BarCode>& properties();

    // Dispatch
    const host::TypeInfo& typeInfo() const override { return barCodeTypeInfo(); }
    host::Variant invoke(host::DispId id, host::InvokeKind kind, std::span<host::Variant> args) override;

    // Control
    QWidget* widget() override { return this; }
    // The size of the last symbol drawn (its drawn width and height), for layouts; before the first
    // drawing the control's own size.
    QSize sizeHint() const override;
    void initProperties() override;
    void readProperties(const host::PropertyBag& bag) override;
    void writeProperties(host::PropertyBag& bag) override;
    host::PropertyPage* createPropertyPage(std::string_view name, QWidget* parent) override;
    void ambientChanged(std::string_view name) override;

    // The methods (text is UTF-8).
    bool Is_A_UPC();
    bool DoesBarSizeApply();
    bool DoesRatioApply();
    bool DoesChkDigitApply();
    std::string GetSymName();
    void RefreshNow();
    void RefreshOn() { refreshEnabled_ = true; }
    void RefreshOff() { refreshEnabled_ = false; }
    void ShowAboutBox();
    void Render(std::int32_t hdc, double left = 0, double top = 0);
    bool WriteFile(const std::string& fileName, std::int16_t type);

    std::int16_t errNum() const { return errNum_; }
    const std::string& errDesc() const { return errDesc_; }
    float drawnWidth() const { return drawnWidth_; }
    float drawnHeight() const { return drawnHeight_; }
    bool autoSizeSupported() const { return autoSizeSupported_; }
    bool refreshEnabled() const { return refreshEnabled_; }
    QTimer* timer() const { return Timer1_; }
    QWidget* designBorder() const { return shpBack_; }
    // The handle of the control's own window surface.
    std::int32_t windowSurface() const { return hdc_; }

    // Qt's road to the properties (the READ and WRITE of the Q_PROPERTY lines above).
    QString qtValue() const { return qtGet(dispid::Value).toString(); }
    void setValue(const QString& v) { qtSet(dispid::Value, QVariant(v)); }
    QString qtCaptionValue() const { return qtGet(dispid::CaptionValue).toString(); }
    void setCaptionValue(const QString& v) { qtSet(dispid::CaptionValue, QVariant(v)); }
    QString qtErrDesc() const { return qtGet(dispid::ErrDesc).toString(); }
    void setErrDesc(const QString& v) { qtSet(dispid::ErrDesc, QVariant(v)); }
    int qtErrNum() const { return qtGet(dispid::ErrNum).toInt(); }
    void setErrNum(int v) { qtSet(dispid::ErrNum, QVariant(v)); }
    CaptionAlignmentConstants qtAlignment() const {
        return CaptionAlignmentConstants(qtGet(dispid::Alignment).toInt());
    }
    void setAlignment(CaptionAlignmentConstants v) { qtSet(dispid::Alignment, QVariant(int(v))); }
    SymbologyConstants qtSymbology() const { return SymbologyConstants(qtGet(dispid::Symbology).toInt()); }
    void setSymbology(SymbologyConstants v) { qtSet(dispid::Symbology, QVariant(int(v))); }
    PDF417_Rows_Const qtPDF417_Rows() const { return PDF417_Rows_Const(qtGet(dispid::PDF417_Rows).toInt()); }
    void setPDF417_Rows(PDF417_Rows_Const v) { qtSet(dispid::PDF417_Rows, QVariant(int(v))); }
    PDF417_Cols_Const qtPDF417_Cols() const { return PDF417_Cols_Const(qtGet(dispid::PDF417_Cols).toInt()); }
    void setPDF417_Cols(PDF417_Cols_Const v) { qtSet(dispid::PDF417_Cols, QVariant(int(v))); }
    PDF417_ECLvl_Const qtPDF417_ErrLvl() const {
        return PDF417_ECLvl_Const(qtGet(dispid::PDF417_ErrLvl).toInt());
    }
    void setPDF417_ErrLvl(PDF417_ECLvl_Const v) { qtSet(dispid::PDF417_ErrLvl, QVariant(int(v))); }
    bool qtPDF417_Truncate() const { return qtGet(dispid::PDF417_Truncate).toBool(); }
    void setPDF417_Truncate(bool v) { qtSet(dispid::PDF417_Truncate, QVariant(v)); }
    RotationConstants qtRotation() const { return RotationConstants(qtGet(dispid::Rotation).toInt()); }
    void setRotation(RotationConstants v) { qtSet(dispid::Rotation, QVariant(int(v))); }
    int qtUPC_PercentNominal() const { return qtGet(dispid::UPC_PercentNominal).toInt(); }
    void setUPC_PercentNominal(int v) { qtSet(dispid::UPC_PercentNominal, QVariant(v)); }
    double qtDrawnWidth() const { return qtGet(dispid::DrawnWidth).toDouble(); }
    void setDrawnWidth(double v) { qtSet(dispid::DrawnWidth, QVariant(v)); }
    double qtDrawnHeight() const { return qtGet(dispid::DrawnHeight).toDouble(); }
    void setDrawnHeight(double v) { qtSet(dispid::DrawnHeight, QVariant(v)); }
    double qtBarWidth() const { return qtGet(dispid::BarWidth).toDouble(); }
    void setBarWidth(double v) { qtSet(dispid::BarWidth, QVariant(v)); }
    double qtBarHeight() const { return qtGet(dispid::BarHeight).toDouble(); }
    void setBarHeight(double v) { qtSet(dispid::BarHeight, QVariant(v)); }
    double qtUPC_BarHeight() const { return qtGet(dispid::UPC_BarHeight).toDouble(); }
    void setUPC_BarHeight(double v) { qtSet(dispid::UPC_BarHeight, QVariant(v)); }
    double qtRatio() const { return qtGet(dispid::Ratio).toDouble(); }
    void setRatio(double v) { qtSet(dispid::Ratio, QVariant(v)); }
    bool qtCheckDigit() const { return qtGet(dispid::CheckDigit).toBool(); }
    void setCheckDigit(bool v) { qtSet(dispid::CheckDigit, QVariant(v)); }
    bool qtAutoSize() const { return qtGet(dispid::AutoSize).toBool(); }
    void setAutoSize(bool v) { qtSet(dispid::AutoSize, QVariant(v)); }
    bool qtCaptionSameAsBC() const { return qtGet(dispid::CaptionSameAsBC).toBool(); }
    void setCaptionSameAsBC(bool v) { qtSet(dispid::CaptionSameAsBC, QVariant(v)); }
    QFont qtCaptionFont() const { return qtGet(dispid::CaptionFont).value<QFont>(); }
    void setCaptionFont(const QFont& v) { qtSet(dispid::CaptionFont, QVariant(v)); }
    bool qtUPC_OverrideHeight() const { return qtGet(dispid::UPC_OverrideHeight).toBool(); }
    void setUPC_OverrideHeight(bool v) { qtSet(dispid::UPC_OverrideHeight, QVariant(v)); }
    int qtBackgroundColor() const { return qtGet(dispid::BackgroundColor).toInt(); }
    void setBackgroundColor(int v) { qtSet(dispid::BackgroundColor, QVariant(v)); }
    int qtBarColor() const { return qtGet(dispid::BarColor).toInt(); }
    void setBarColor(int v) { qtSet(dispid::BarColor, QVariant(v)); }
    int qtCaptionColor() const { return qtGet(dispid::CaptionColor).toInt(); }
    void setCaptionColor(int v) { qtSet(dispid::CaptionColor, QVariant(v)); }
    MaxiCode_Mode_Const qtMaxiCode_Mode() const {
        return MaxiCode_Mode_Const(qtGet(dispid::MaxiCode_Mode).toInt());
    }
    void setMaxiCode_Mode(MaxiCode_Mode_Const v) { qtSet(dispid::MaxiCode_Mode, QVariant(int(v))); }
    QString qtMaxiCode_PostalCode() const { return qtGet(dispid::MaxiCode_PostalCode).toString(); }
    void setMaxiCode_PostalCode(const QString& v) { qtSet(dispid::MaxiCode_PostalCode, QVariant(v)); }
    QString qtMaxiCode_CountryCode() const { return qtGet(dispid::MaxiCode_CountryCode).toString(); }
    void setMaxiCode_CountryCode(const QString& v) { qtSet(dispid::MaxiCode_CountryCode, QVariant(v)); }
    QString qtMaxiCode_ClassOfService() const { return qtGet(dispid::MaxiCode_ClassOfService).toString(); }
    void setMaxiCode_ClassOfService(const QString& v) { qtSet(dispid::MaxiCode_ClassOfService, QVariant(v)); }

  signals:
    // Change notifications, one per property, named by Qt's convention.
    void valueChanged();
    void captionValueChanged();
    void errDescChanged();
    void errNumChanged();
    void alignmentChanged();
    void symbologyChanged();
    void pDF417_RowsChanged();
    void pDF417_ColsChanged();
    void pDF417_ErrLvlChanged();
    void pDF417_TruncateChanged();
    void rotationChanged();
    void uPC_PercentNominalChanged();
    void drawnWidthChanged();
    void drawnHeightChanged();
    void barWidthChanged();
    void barHeightChanged();
    void uPC_BarHeightChanged();
    void ratioChanged();
    void checkDigitChanged();
    void autoSizeChanged();
    void captionSameAsBCChanged();
    void captionFontChanged();
    void uPC_OverrideHeightChanged();
    void backgroundColorChanged();
    void barColorChanged();
    void captionColorChanged();
    void maxiCode_ModeChanged();
    void maxiCode_PostalCodeChanged();
    void maxiCode_CountryCodeChanged();
    void maxiCode_ClassOfServiceChanged();
    // The events.
    void clicked();
    void doubleClicked();
    void mousePressed(int button, int shift, float x, float y);
    void mouseMoved(int button, int shift, float x, float y);
    void mouseReleased(int button, int shift, float x, float y);
    void keyPressed(int keyCode, int shift);
    void characterTyped(int keyAscii);
    void keyReleased(int keyCode, int shift);
    void errorOccurred(int number, const QString& description);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    QVariant qtGet(host::DispId id) const;
    void qtSet(host::DispId id, const QVariant& value);
    // Tells the host (under the notification's name) and Qt's listeners that a property changed.
    void notifyChanged(const std::string& notification, const std::string& property);
    void notifyChanged(const char* property) { notifyChanged(property, property); }
    // Raises an event to the host and as its Qt signal.
    void raise(host::DispId id, std::span<host::Variant> args);
    // Runs body under the routine's error trap: a run-time error ends the routine and lands in
    // ErrNum and ErrDesc through ErrorLogic. Returns false when the trap caught one.
    bool trapped(const std::string& routine, const std::function<void()>& body);
    void ErrorLogic(const std::string& routine, const RuntimeError& error);
    void Set_ErrDesc(const std::string& text);
    void Set_ErrNum(std::int16_t number);
    void InternalRefresh();
    void CheckContainer();
    void DrawTheBarCode(std::int32_t hdc, bool bScreen, double left, double top);
    void engineError(std::int16_t status);
    bool drawForFile();
    void WriteBitmapFile(const std::string& fileName);
    void WriteEnhMetafile(const std::string& fileName);
    void placeBorder();
    // The common put: store, notify under the property's notification name, refresh.
    void storeAndRefresh(host::DispId id, const std::function<void()>& store);
    void putValue(const host::Variant& v);
    void putRatio(const host::Variant& v);
    void putAutoSize(const host::Variant& v);
    void putCaptionFont(const host::Variant& v);
    void putReadOnly(const char* property);
    host::Variant getAutoSize();
    void raiseMouse(host::DispId id, const char* routine, QMouseEvent* event, Qt::MouseButtons buttons);
    double toContainerUnits(double pixels, bool horizontal);

    BarCode(std::unique_ptr<host::WidgetSite>&& own, QWidget* parent);
    BarCode(host::ControlSite& site, QWidget* parent, std::unique_ptr<host::WidgetSite>&& own);

    // Declared before site_: a control made on its own refers to the site it owns.
    std::unique_ptr<host::WidgetSite> ownSite_;
    host::ControlSite& site_;
    host::DispatchTable table_;
    QTimer* Timer1_;
    QWidget* shpBack_;
    std::shared_ptr<gdi::WindowSurface> surface_;
    std::int32_t hdc_ = 0;

    // The properties' fields; their creation values are in the property table.
    std::string value_;
    std::string captionValue_;
    std::int32_t alignment_ = 0;
    std::int32_t symbology_ = 0;
    std::int32_t rotation_ = 0;
    bool checkDigit_ = false;
    bool autoSize_ = false;
    bool captionSameAsBC_ = false;
    bool upcOverrideHeight_ = false;
    float upcBarHeight_ = 0;
    std::int16_t upcPercentNominal_ = 0;
    float drawnWidth_ = 0;
    float drawnHeight_ = 0;
    double barWidth_ = 0;
    float barHeight_ = 0;
    float ratio_ = 0;
    std::int16_t pdf417Rows_ = 0;
    std::int16_t pdf417Cols_ = 0;
    std::int16_t pdf417ErrLvl_ = 0;
    bool pdf417Truncate_ = false;
    std::int16_t maxiCodeMode_ = 0;
    std::string maxiCodePostalCode_;
    std::string maxiCodeCountryCode_;
    std::string maxiCodeClassOfService_;
    std::shared_ptr<host::FontObject> captionFont_;
    std::int32_t barColor_ = 0;
    std::int32_t backgroundColor_ = 0;
    std::int32_t captionColor_ = 0;
    std::string errDesc_;
    std::int16_t errNum_ = 0;

    bool containerChecked_ = false;
    bool autoSizeSupported_ = false;
    bool refreshEnabled_ = true;
    bool resized_ = false;
    bool inErrorLogic_ = false;
    bool afterDoubleClick_ = false;
};

} // namespace quor::kirp
