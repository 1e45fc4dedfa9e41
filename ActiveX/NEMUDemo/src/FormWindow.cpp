/*
 * Builds the frmNEMU main window around a FormLogic. Widgets are placed at their design positions
 * in twips, and the whole layout is scaled up so the widest caption fits. The window then loads
 * the saved form that holds ZuvEzev1 and creates the logic on that control's site. Each widget
 * signal calls one FormLogic handler and then sync, which copies the logic's state back into the
 * widgets with their signals blocked. The order matters: every widget must be placed before the
 * scale is chosen, and the form must be loaded before the logic is created.
 */
#include "FormWindow.h"

#include "ProgramInfo.h"

#include "quor/app/Help.h"
#include "quor/app/Program.h"
#include "quor/host/SavedForm.h"
#include "quor/host/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace quor::nemudemo {
namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The window's saved state, compiled into the program.
host::SavedForm savedForm() {
    // The path starting with ":/" reads from the Qt resources built into the program.
    QFile file(":/forms/frmNEMU.qform");
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeErrorNumber::FileNotFound, "the saved form frmNEMU.qform is missing");
    const QByteArray text = file.readAll();
    // The file name goes with the text to the parser.
    return host::parseSavedForm(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                "frmNEMU.qform");
}

// The window's client area in twips: wide enough for the frames, tall enough for the control.
constexpr int kClientWidthTwips = 4965;
// At the standard 1440 twips per inch and 96 dpi this is about 331 by 360 pixels before scaling.
constexpr int kClientHeightTwips = 5400;

} // namespace

FormWindow::FormWindow(host::MessageBoxService& messageBoxes, std::string printerName, QWidget* parent)
    : QMainWindow(parent), messageBoxes_(messageBoxes), printerName_(std::move(printerName)),
      form_("frmNEMU") {
    setObjectName("frmNEMU");
    // The form gets its message boxes and user mode before any widget is placed on it.
    form_.setMessageBoxes(&messageBoxes_);
    form_.setUserMode(true);
    setCentralWidget(form_.widget());
    QWidget* client = form_.widget();

    auto* frame3 = named(new QGroupBox("ZuvEzev ActiveX Properties :", client), "Frame3");
    // Each place call records the design rectangle in design_, so every widget can be placed again
    // once scale_ is known.
    place(frame3, 120, 120, 4725, 1455);
    place(named(new QLabel("Symbology :", frame3), "Label3"), 195, 285, 855, 195);
    cboSym_ = named(new QComboBox(frame3), "cboSym");
    place(cboSym_, 1155, 240, 1815, 315);
    place(named(new QLabel("PointSize :", frame3), "Label1"), 300, 720, 750, 195);
    cboSize_ = named(new QComboBox(frame3), "cboSize");
    cboSize_->setEditable(true);
    // Typed sizes are never added to the list, so it keeps the logic's 93 entries and the count
    // check in sync stays valid.
    cboSize_->setInsertPolicy(QComboBox::NoInsert);
    place(cboSize_, 1155, 675, 735, 315);
    place(named(new QLabel("Resolution :", frame3), "Label4"), 240, 1080, 840, 195);
    const int resolutionLeft[] = {1155, 1920, 2880};
    const int resolutionWidth[] = {735, 975, 855};
    for (std::size_t i = 0; i < optRes_.size(); ++i) {
        optRes_[i] = new QRadioButton(kResolutionCaptions[i], frame3);
        optRes_[i]->setObjectName(QString("optRes%1").arg(i));
        place(optRes_[i], resolutionLeft[i], 1080, resolutionWidth[i], 195);
        // i is captured by value, so each button reports its own resolution index.
        connect(optRes_[i], &QRadioButton::clicked, this, [this, i] {
            logic_->clickResolution(i);
            sync();
        });
    }
    chkCheckDigit_ = named(new QCheckBox("Check Digit :", frame3), "chkCheckDigit");
    chkCheckDigit_->setLayoutDirection(Qt::RightToLeft); // the text left of the box
    place(chkCheckDigit_, 3240, 360, 1215, 195);
    chkCaption_ = named(new QCheckBox("Caption :", frame3), "chkCaption");
    chkCaption_->setLayoutDirection(Qt::RightToLeft);
    place(chkCaption_, 3480, 720, 975, 195);

    auto* frame2 = named(new QGroupBox("Error Status :", client), "Frame2");
    place(frame2, 120, 1680, 4725, 1095);
    lblError_ = named(new QLabel("No Errors", frame2), "lblError");
    lblError_->setWordWrap(true);
    lblError_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblError_, 120, 300, 4335, 735);

    auto* frame1 = named(new QGroupBox("Enter value for Bar Code here :", client), "Frame1");
    place(frame1, 120, 2880, 2925, 855);
    txtInput_ = named(new QLineEdit("123", frame1), "txtInput");
    place(txtInput_, 120, 360, 2655, 285);

    cmdPrint_ = named(new QPushButton("Print...", client), "cmdPrint");
    place(cmdPrint_, 3420, 3180, 1170, 360);
    place(named(new QLabel("ZuvEzev ActiveX Control :", client), "Label2"), 240, 3795, 1785, 195);
    lblFontName_ = named(new QLabel(client), "lblFontName");
    place(lblFontName_, 2280, 3795, 885, 195);

    // The design was measured for a narrower desktop font: the whole layout widens by the factor that
    // lets the widest caption fit, so captions are never cut and nothing overlaps.
    double factor = 1;
    // The factor is the largest ratio of wanted width to placed width among the fixed captions;
    // lblError and lblFontName are left out. Example: a caption wanting 120 px in 100 px gives
    // 1.2.
    for (const auto& [widget, rect] : design_)
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) ||
            qobject_cast<QRadioButton*>(widget))
            if (widget != lblError_ && widget != lblFontName_ && rect.width() > 0)
                factor = std::max(factor, double(widget->sizeHint().width()) / widget->width());
    // Capped at 2, so a very long caption cannot more than double the layout.
    scale_ = std::min(factor, 2.0);
    for (const auto& [widget, rect] : design_)
        place(widget, rect.x(), rect.y(), rect.width(), rect.height());

    form_.load(savedForm());
    host::Site& site = *form_.site("ZuvEzev1");
    // Only the control's position is scaled; its size stays as the saved form gives it.
    site.extender().put("Left", host::Variant(site.extender().get("Left").toDouble() * scale_));
    site.extender().put("Top", host::Variant(site.extender().get("Top").toDouble() * scale_));
    // The logic is created only after the saved form is loaded, because it needs the ZuvEzev1
    // site.
    logic_ = std::make_unique<FormLogic>(*form_.site("ZuvEzev1"), messageBoxes_);
    buildMenus();

    // activated fires only on a user's choice, not when sync sets the index.
    connect(cboSym_, &QComboBox::activated, this, [this](int index) {
        logic_->selectSymbology(index);
        sync();
    });
    connect(cboSize_, &QComboBox::activated, this, [this](int index) {
        logic_->selectSize(index);
        sync();
    });
    connect(cboSize_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // Text that already matches the logic's size, as when a list pick has just set it, is not
        // written to the control a second time.
        if (text.toStdString() == logic_->sizeText()) return;
        logic_->setSizeText(text.toStdString());
        sync();
    });
    connect(chkCheckDigit_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_->setCheckDigit(ticked);
        sync();
    });
    connect(chkCaption_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_->setCaption(ticked);
        sync();
    });
    connect(txtInput_, &QLineEdit::textChanged, this, [this](const QString& text) {
        logic_->setInput(text.toStdString());
        sync();
    });
    connect(cmdPrint_, &QPushButton::clicked, this, &FormWindow::printSample);

    // The window's load.
    setWindowTitle(kProgram.productName);
    // The minimum client size is the design size times scale_, converted to pixels.
    const double dpiX = host::dpiX(client), dpiY = host::dpiY(client);
    client->setMinimumSize(host::twipsToPixels(kClientWidthTwips * scale_, dpiX),
                           host::twipsToPixels(kClientHeightTwips * scale_, dpiY));
    adjustSize();
    app::centerForm(*this);
    // load runs after sizing and centring, so its handlers act on the finished window.
    logic_->load();
    sync();
}

FormWindow::~FormWindow() = default;

void FormWindow::place(QWidget* widget, int left, int top, int width, int height) {
    // The stored rectangle stays unscaled. Only the geometry uses scale_ and the widget's own dpi.
    design_[widget] = QRect(left, top, width, height);
    const double dpiX = host::dpiX(widget), dpiY = host::dpiY(widget);
    widget->setGeometry(host::twipsToPixels(left * scale_, dpiX), host::twipsToPixels(top * scale_, dpiY),
                        host::twipsToPixels(width * scale_, dpiX),
                        host::twipsToPixels(height * scale_, dpiY));
}

void FormWindow::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuFilePrint_ = named(mnuFile->addAction("&Print..."), "mnuFilePrint");
    mnuFileExit_ = named(mnuFile->addAction("E&xit"), "mnuFileExit");
    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    mnuHelpFile_ = named(mnuHelp->addAction("&Contents..."), "mnuHelpFile");
    mnuHelpAbout_ = named(mnuHelp->addAction("&About..."), "mnuHelpAbout");
    // The Print menu item and the Print button both run printSample.
    connect(mnuFilePrint_, &QAction::triggered, this, &FormWindow::printSample);
    connect(mnuFileExit_, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpFile_, &QAction::triggered, this, &FormWindow::helpContents);
    connect(mnuHelpAbout_, &QAction::triggered, this,
            [this] { logic_->showAbout(windowTitle().toStdString()); });
}

void FormWindow::printSample() {
    // A new printer object is made for each print, named by printerName_ and the program's
    // internal name.
    app::PrinterObject printer(printerName_, kProgram.internalName);
    logic_->printSample(printer);
    sync();
}

void FormWindow::helpContents() {
    // A failure to show help appears as a system error box instead of propagating.
    try {
        app::showHelpContents(app::programFolder());
    } catch (const std::exception& e) {
        messageBoxes_.show(app::systemErrorText(app::asRuntimeError(e)));
    }
}

void FormWindow::sync() {
    // Blocking these signals stops the programmatic updates below from running the handlers again.
    // The check boxes and option buttons listen to clicked, which setChecked does not emit.
    const QSignalBlocker blockSym(cboSym_), blockSize(cboSize_), blockInput(txtInput_);
    // The list is refilled only when its entry count differs from the logic's.
    if (cboSize_->count() != static_cast<int>(logic_->sizeEntries().size())) {
        cboSize_->clear();
        for (const auto& entry : logic_->sizeEntries())
            cboSize_->addItem(QString::fromStdString(entry));
    }
    const QString sizeText = QString::fromStdString(logic_->sizeText());
    // The list's selection follows the typed size, so the arrow keys step on from it.
    const int sizeIndex = cboSize_->findText(sizeText);
    if (sizeIndex >= 0 && sizeIndex != cboSize_->currentIndex()) cboSize_->setCurrentIndex(sizeIndex);
    if (cboSize_->currentText() != sizeText) cboSize_->setEditText(sizeText);
    if (cboSym_->count() != static_cast<int>(logic_->symbologyEntries().size())) {
        cboSym_->clear();
        for (const auto& entry : logic_->symbologyEntries())
            cboSym_->addItem(QString::fromStdString(entry.text), entry.code);
    }
    // An index of -1 clears the selection.
    cboSym_->setCurrentIndex(logic_->symbologyIndex());
    for (std::size_t i = 0; i < optRes_.size(); ++i) {
        // With auto-exclusive on, setChecked(false) cannot uncheck the checked button, so it is
        // turned off here. This lets all three buttons show unticked.
        optRes_[i]->setAutoExclusive(false);
        optRes_[i]->setChecked(logic_->resolutionSelected()[i]);
        optRes_[i]->setAutoExclusive(true);
    }
    chkCheckDigit_->setEnabled(logic_->checkDigitEnabled());
    chkCheckDigit_->setChecked(logic_->checkDigit());
    chkCaption_->setChecked(logic_->caption());
    // The text is set only when it differs, so a user's typing keeps its cursor position.
    if (txtInput_->text().toStdString() != logic_->input())
        txtInput_->setText(QString::fromStdString(logic_->input()));
    lblError_->setText(QString::fromStdString(logic_->lblError()));
    lblFontName_->setText(QString::fromStdString(logic_->lblFontName()));
    // The label is resized to fit the font name.
    lblFontName_->adjustSize();
}

} // namespace quor::nemudemo
