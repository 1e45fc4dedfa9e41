/*
 * Builds the frmMain widgets over a MainLogic and keeps them in step with it. Each widget's signal
 * passes the new value to the logic, and sync then copies the logic's whole state back into every
 * widget. The constructor lays out the symbology and resolution groups, the check boxes, the value
 * and output boxes and the error row, then wires the menus. It installs applyOutputFont so the
 * face the logic picks reaches txtOutput, and finishes with the logic's load and a first sync.
 * sync blocks txtInput's signals while writing, so setting the text does not run setInput again.
 */
#include "MainWindow.h"

#include "ProgramInfo.h"

#include "quor/FontRender.h"
#include "quor/RuntimeError.h"
#include "quor/Win1252.h"
#include "quor/app/Help.h"
#include "quor/app/Program.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quor::tavodemo {
namespace {

// Any state other than checked or partly checked maps to Unchecked.
CheckState stateOf(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return CheckState::Checked;
    case Qt::PartiallyChecked:
        return CheckState::Grayed;
    default:
        return CheckState::Unchecked;
    }
}

Qt::CheckState qtState(CheckState state) {
    switch (state) {
    case CheckState::Checked:
        return Qt::Checked;
    case CheckState::Grayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// Width in pixels that txtOutput never shrinks below, even for a short symbol.
constexpr int kOutputMinimumWidth = 640;

// Returns the same pointer, so a widget can be created and named in one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

MainWindow::MainWindow(host::MessageBoxService& messageBoxes, std::string printerName, QWidget* parent)
    : QMainWindow(parent), messageBoxes_(messageBoxes), printerName_(std::move(printerName)),
      logic_(messageBoxes) {
    setObjectName("frmMain");
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QGridLayout(central);

    auto* frame4 = named(new QGroupBox("Bar Code Symbology : ", central), "Frame4");
    auto* symbologies = new QGridLayout(frame4);
    for (std::size_t i = 0; i < kSymbologyOptions.size(); ++i) {
        const Option& option = kSymbologyOptions[i];
        auto* button = named(new QRadioButton(option.caption, frame4), option.name);
        symbologyButtons_[i] = button;
        // Row i % 6 and column i / 6 give two columns of six; for example index 7 (UPC-A) lands in
        // row 1, column 1.
        symbologies->addWidget(button, static_cast<int>(i % 6), static_cast<int>(i / 6));
        // clicked fires on user activation but not on setChecked, so sync's updates do not
        // re-enter the logic.
        connect(button, &QRadioButton::clicked, this, [this, i] {
            logic_.clickSymbology(i);
            sync();
        });
    }
    // The group spans rows 0 and 1 of column 0, beside the resolution group at (0,1) and the check
    // boxes at (1,1).
    layout->addWidget(frame4, 0, 0, 2, 1);

    auto* fraRes = named(new QGroupBox("Resolution : ", central), "fraRes");
    auto* resolutions = new QVBoxLayout(fraRes);
    for (std::size_t i = 0; i < kResolutionOptions.size(); ++i) {
        auto* button =
            named(new QRadioButton(kResolutionOptions[i].caption, fraRes), kResolutionOptions[i].name);
        resolutionButtons_[i] = button;
        resolutions->addWidget(button);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            logic_.clickResolution(i);
            sync();
        });
    }
    layout->addWidget(fraRes, 0, 1);

    auto* frame2 = named(new QGroupBox(central), "Frame2");
    auto* boxes = new QVBoxLayout(frame2);
    chkCaption_ = named(new QCheckBox("Caption", frame2), "chkCaption");
    chkCheckDigit_ = named(new QCheckBox("Check Digit", frame2), "chkCheckDigit");
    boxes->addWidget(chkCaption_);
    boxes->addWidget(chkCheckDigit_);
    connect(chkCaption_, &QCheckBox::clicked, this, [this] {
        logic_.setCaption(stateOf(chkCaption_));
        sync();
    });
    connect(chkCheckDigit_, &QCheckBox::clicked, this, [this] {
        logic_.setCheckDigit(stateOf(chkCheckDigit_));
        sync();
    });
    layout->addWidget(frame2, 1, 1);

    auto* valueRow = new QHBoxLayout;
    auto* label1 = named(new QLabel("Bar Code value :", central), "Label1");
    // The box starts with the logic's initial value, so both agree before the first sync.
    txtInput_ = named(new QLineEdit(QString::fromStdString(logic_.input()), central), "txtInput");
    label1->setBuddy(txtInput_);
    valueRow->addWidget(label1);
    valueRow->addWidget(txtInput_, 1);
    layout->addLayout(valueRow, 2, 0, 1, 2);
    // textChanged also fires on setText, which is why sync blocks this box's signals while it
    // writes.
    connect(txtInput_, &QLineEdit::textChanged, this, [this](const QString& text) {
        logic_.setInput(text.toStdString());
        sync();
    });

    lblFont_ = named(new QLabel(QString::fromStdString(logic_.lblFont()), central), "lblFont");
    layout->addWidget(lblFont_, 3, 0, 1, 2);
    // The translated string in the bar code font: a text box the user reads, not one to type in.
    txtOutput_ = named(new QLineEdit(central), "txtOutput");
    txtOutput_->setReadOnly(true);
    // ClickFocus keeps the read-only box out of the tab order while still letting the user select
    // its text.
    txtOutput_->setFocusPolicy(Qt::ClickFocus);
    txtOutput_->setMinimumWidth(kOutputMinimumWidth);
    // A quarter inch of white on each side: the quiet zone a scanner needs to read the symbol.
    txtOutput_->setTextMargins(24, 6, 24, 6);
    txtOutput_->setFont(fonts::barcodeFont(font().family(), kOutputPointSize));
    layout->addWidget(txtOutput_, 4, 0, 1, 2);

    auto* frame3 = named(new QGroupBox("Error Status : ", central), "Frame3");
    auto* status = new QHBoxLayout(frame3);
    lblError_ = named(new QLabel(QString::fromStdString(logic_.lblError()), frame3), "lblError");
    lblError_->setWordWrap(true);
    // Leaves room for two lines of wrapped error text, so a long message does not resize the row.
    lblError_->setMinimumHeight(lblError_->fontMetrics().height() * 2);
    cmdPrint_ = named(new QPushButton("Print...", frame3), "cmdPrint");
    status->addWidget(lblError_, 1);
    status->addWidget(cmdPrint_);
    // The Print button and the File menu's Print entry share printSample.
    connect(cmdPrint_, &QPushButton::clicked, this, &MainWindow::printSample);
    layout->addWidget(frame3, 5, 0, 1, 2);

    buildMenus();

    // The platform refuses a face it has no font for, as a font property refuses an unknown name.
    logic_.applyOutputFont = [this](const std::string& face) {
        // The face arrives as Windows-1252 bytes and is converted to UTF-8 before Qt looks up the
        // family. The RuntimeError thrown here is what setOutputFont catches and shows with the
        // font hint.
        const QString family = QString::fromStdString(win1252ToUtf8(face));
        if (!fonts::familyAvailable(family))
            throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, "no font " + face);
        txtOutput_->setFont(fonts::barcodeFont(family, kOutputPointSize));
    };

    // The window's load.
    const std::string caption = kProgram.productName;
    setWindowTitle(QString::fromStdString(caption));
    adjustSize();
    app::centerForm(*this);
    // applyOutputFont is installed before load, so the first face is already checked and applied;
    // sync then shows the first translation.
    logic_.load(caption);
    sync();
}

void MainWindow::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    cmdFilePrint_ = named(mnuFile->addAction("&Print..."), "cmdFilePrint");
    mnuExit_ = named(mnuFile->addAction("E&xit"), "mnuExit");
    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    mnuHelpContents_ = named(mnuHelp->addAction("&Contents..."), "mnuHelpContents");
    mnuAbout_ = named(mnuHelp->addAction("&About..."), "mnuAbout");
    connect(cmdFilePrint_, &QAction::triggered, this, &MainWindow::printSample);
    connect(mnuExit_, &QAction::triggered, this, &QWidget::close);
    connect(mnuHelpContents_, &QAction::triggered, this, &MainWindow::helpContents);
    connect(mnuAbout_, &QAction::triggered, this, [this] { logic_.showAbout(); });
}

void MainWindow::printSample() {
    // A new printer object is made for each print, on the configured printer name or, when that is
    // empty, the default printer.
    app::PrinterObject printer(printerName_, kProgram.internalName);
    logic_.printSample(printer);
    sync();
}

void MainWindow::helpContents() {
    try {
        // Help failures go to a message box, not to the error label, which belongs to translation.
        app::showHelpContents(app::programFolder());
    } catch (const std::exception& e) {
        messageBoxes_.show(app::systemErrorText(app::asRuntimeError(e)));
    }
}

void MainWindow::sync() {
    // The blocker restores txtInput's signals when sync returns.
    const QSignalBlocker blockInput(txtInput_);
    for (std::size_t i = 0; i < symbologyButtons_.size(); ++i) {
        // Exclusive buttons cannot all be cleared while auto-exclusive is on.
        symbologyButtons_[i]->setAutoExclusive(false);
        symbologyButtons_[i]->setChecked(logic_.symbologySelected()[i]);
        symbologyButtons_[i]->setAutoExclusive(true);
    }
    for (std::size_t i = 0; i < resolutionButtons_.size(); ++i) {
        resolutionButtons_[i]->setAutoExclusive(false);
        resolutionButtons_[i]->setChecked(logic_.resolutionSelected()[i]);
        resolutionButtons_[i]->setAutoExclusive(true);
    }
    chkCaption_->setCheckState(qtState(logic_.caption()));
    chkCheckDigit_->setCheckState(qtState(logic_.checkDigit()));
    // The text is written only when it differs, so the text the user is typing is left as it is.
    if (txtInput_->text().toStdString() != logic_.input())
        txtInput_->setText(QString::fromStdString(logic_.input()));
    const QString output = fonts::fontStringToText(logic_.output());
    txtOutput_->setText(output);
    // Scrolls to the start so the beginning of the symbol is visible.
    txtOutput_->setCursorPosition(0);
    // The box widens to show the whole symbol: a symbol cut off at the edge would not scan.
    const QMargins margins = txtOutput_->textMargins();
    // For example, 500 px of text with 24 px margins on each side and a frame width of 2 needs 500
    // + 48 + 8 + 8 = 564 px, so the 640 minimum holds.
    const int needed = txtOutput_->fontMetrics().horizontalAdvance(output) + margins.left() +
                       margins.right() + 4 * txtOutput_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                       8;
    txtOutput_->setMinimumWidth(std::max(kOutputMinimumWidth, needed));
    lblFont_->setText(QString::fromStdString(logic_.lblFont()));
    lblError_->setText(QString::fromStdString(logic_.lblError()));
    // Only the button follows the logic's print flag; the File menu's Print entry stays enabled.
    cmdPrint_->setEnabled(logic_.printEnabled());
}

} // namespace quor::tavodemo
