/*
 * Builds the frmKIRPDemo window: it lays out the form controls in their frames, hosts BarCode1
 * from the compiled saved form above them, and wires each control to FormLogic. Every handler
 * passes the user's edit to FormLogic and then calls sync. sync copies FormLogic's texts, list
 * entries, checks, radio choice, enabled flags, visibility and status line back onto the widgets.
 * logic_ can only be built after form_ has loaded the saved form, because it needs the BarCode1
 * site. Timer1 fires once after the load to put the focus in the value box.
 */
#include "KirpWindow.h"

#include "ProgramInfo.h"

#include "quor/app/Help.h"
#include "quor/app/Program.h"
#include "quor/host/SavedForm.h"
#include "quor/host/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quor::kirpdemo {
namespace {

// Sets the Qt object name so the widget carries its form name, and returns the same pointer so a
// widget can be created and named in one expression.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// The window's saved state, compiled into the program.
host::SavedForm savedForm() {
    // The ":/" prefix reads from the Qt resource system, so the form is compiled into the program
    // rather than read from disk.
    QFile file(":/forms/frmKIRPDemo.qform");
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(RuntimeErrorNumber::FileNotFound, "the saved form frmKIRPDemo.qform is missing");
    // The string_view handed to parseSavedForm points into text, which lives until the call
    // returns; the file name is passed for its messages.
    const QByteArray text = file.readAll();
    return host::parseSavedForm(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                "frmKIRPDemo.qform");
}

QGroupBox* frame(const char* name, const char* title) {
    // The group box is created without a parent and gets one when it is added to a layout.
    return named(new QGroupBox(title), name);
}

} // namespace

FormWindow::FormWindow(host::MessageBoxService& messageBoxes, std::string printerName, QWidget* parent)
    : QMainWindow(parent), messageBoxes_(messageBoxes), printerName_(std::move(printerName)),
      form_("frmKIRPDemo") {
    setObjectName("frmKIRPDemo");
    form_.setMessageBoxes(&messageBoxes_);
    form_.setUserMode(true);

    // Each lambda captures name as a pointer to a string literal, which lives for the whole
    // program. textChanged also fires on programmatic setText, so sync blocks edit signals to keep
    // its own writes from coming back into FormLogic.
    const auto addEdit = [this](const char* name) {
        auto* edit = named(new QLineEdit, name);
        edits_[name] = edit;
        connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
            logic_->setText(name, text.toStdString());
            sync();
        });
        return edit;
    };
    const auto addList = [this](const char* name) {
        auto* list = named(new QComboBox, name);
        lists_[name] = list;
        // activated fires only on a user's choice and not on setCurrentIndex, so sync's selections
        // do not reach FormLogic.
        connect(list, &QComboBox::activated, this, [this, name](int index) {
            logic_->selectEntry(name, index);
            sync();
        });
        return list;
    };
    const auto addCheck = [this](const char* name, const char* caption) {
        auto* box = named(new QCheckBox(caption), name);
        checks_[name] = box;
        // clicked fires only for user clicks, after the toggle, so checkState already shows the
        // new state here.
        connect(box, &QCheckBox::clicked, this, [this, name, box] {
            logic_->setCheck(name, box->checkState() == Qt::Checked);
            sync();
        });
        return box;
    };
    const auto label = [](const char* name, const char* caption) { return named(new QLabel(caption), name); };
    // Registers a widget whose visibility sync takes from FormLogic by this name.
    const auto group = [this](const char* name, QWidget* widget) {
        grouped_[name] = widget;
        return widget;
    };

    // Settings.
    auto* fraSettings = frame("fraSettings", "Settings :");
    auto* settings = new QGridLayout(fraSettings);
    settings->addWidget(label("lblSymbology", "Symbology"), 0, 0);
    settings->addWidget(addList("cboSymbology"), 0, 1);
    settings->addWidget(label("lblBCValue", "Bar Code Value"), 1, 0);
    settings->addWidget(addEdit("txtBCValue"), 1, 1);
    settings->addWidget(label("lblRotation", "Rotation"), 2, 0);
    settings->addWidget(addList("cboRotation"), 2, 1);
    settings->addWidget(group("chkCheckDigit", addCheck("chkCheckDigit", "Check Digit")), 3, 0);
    settings->addWidget(group("chkPDF417_Truncate", addCheck("chkPDF417_Truncate", "Truncate")), 3, 1);
    settings->addWidget(group("lblPDF417_ErrLvl", label("lblPDF417_ErrLvl", "Error Correction")), 4, 0);
    settings->addWidget(group("cboPDF417_ErrLvl", addList("cboPDF417_ErrLvl")), 4, 1);

    // The three sizing frames share one place; the symbology decides which show.
    auto* fraSizeNormal = frame("fraSizeNormal", "Sizing Information");
    auto* sizeNormal = new QGridLayout(fraSizeNormal);
    sizeNormal->addWidget(label("lblBarWidth", "Bar Width   (Mils)"), 0, 0);
    sizeNormal->addWidget(addEdit("txtBarWidth"), 0, 1);
    sizeNormal->addWidget(group("lblBarHeight", label("lblBarHeight", "Bar Height   (Inches)")), 1, 0);
    sizeNormal->addWidget(group("txtBarHeight", addEdit("txtBarHeight")), 1, 1);
    // The PDF417 column list takes the place of the ratio row.
    sizeNormal->addWidget(group("lblRatio", label("lblRatio", "Ratio")), 2, 0);
    sizeNormal->addWidget(group("cboRatio", addList("cboRatio")), 2, 1);
    // This pair shares row 2 with the ratio pair. Only the grouped visibility keeps the two pairs
    // from drawing over each other.
    sizeNormal->addWidget(group("lblPDF417_Cols", label("lblPDF417_Cols", "Columns")), 2, 0);
    sizeNormal->addWidget(group("cboPDF417_Cols", addList("cboPDF417_Cols")), 2, 1);
    sizeNormal->addWidget(group("lblPDF417_Rows", label("lblPDF417_Rows", "Rows")), 3, 0);
    sizeNormal->addWidget(group("cboPDF417_Rows", addList("cboPDF417_Rows")), 3, 1);
    group("fraSizeNormal", fraSizeNormal);

    auto* fraUPCDetails = frame("fraUPCDetails", "Sizing Information :");
    auto* upc = new QGridLayout(fraUPCDetails);
    upc->addWidget(label("lblNominalPercent", "UPC % of nominal   (80% ... 200%)"), 0, 0);
    upc->addWidget(addEdit("txtNominalPercent"), 0, 1);
    upc->addWidget(addCheck("chkUPCHeight", "Overide nominal bar height with   (Inches)"), 1, 0);
    upc->addWidget(addEdit("txtUPCHeight"), 1, 1);
    group("fraUPCDetails", fraUPCDetails);

    auto* fraMaxiCode = frame("fraMaxiCode", "MaxiCode Details :");
    auto* maxi = new QGridLayout(fraMaxiCode);
    maxi->addWidget(label("lblMaxiMode", "Mode"), 0, 0);
    maxi->addWidget(addList("cboMaxiMode"), 0, 1);
    maxi->addWidget(label("lblMaxiPostalCode", "Postal Code"), 1, 0);
    maxi->addWidget(addEdit("txtMaxiPostalCode"), 1, 1);
    maxi->addWidget(label("lblMaxiCountryCode", "Country Code"), 2, 0);
    maxi->addWidget(addEdit("txtMaxiCountryCode"), 2, 1);
    maxi->addWidget(label("lblMaxiClassOfService", "Service Class"), 3, 0);
    maxi->addWidget(addEdit("txtMaxiClassOfService"), 3, 1);
    group("fraMaxiCode", fraMaxiCode);

    // All three sizing frames sit in cell 0,0 of one grid. The one left visible sets the height,
    // and AlignTop keeps it at the top of the cell.
    auto* sizing = new QGridLayout;
    sizing->addWidget(fraSizeNormal, 0, 0, Qt::AlignTop);
    sizing->addWidget(fraUPCDetails, 0, 0, Qt::AlignTop);
    sizing->addWidget(fraMaxiCode, 0, 0, Qt::AlignTop);

    // Caption.
    auto* fraTop = frame("fraTop", "Caption :");
    group("fraTop", fraTop);
    auto* caption = new QGridLayout(fraTop);
    optSameAs_ = named(new QRadioButton("Same As Bar Code Value"), "optSameAs");
    optSpecify_ = named(new QRadioButton("Specify"), "optSpecify");
    caption->addWidget(optSameAs_, 0, 0, 1, 2);
    caption->addWidget(optSpecify_, 1, 0);
    caption->addWidget(addEdit("txtSpecify"), 1, 1);
    caption->addWidget(label("lblAlign", "Alignment"), 2, 0);
    caption->addWidget(addList("cboAlign"), 2, 1);
    caption->addWidget(label("lblFontName", "Font"), 3, 0);
    caption->addWidget(addList("cboFontName"), 3, 1);
    caption->addWidget(label("lblPointSize", "PointSize"), 4, 0);
    caption->addWidget(addList("cboCaptionSize"), 4, 1);
    auto* styles = new QHBoxLayout;
    styles->addWidget(addCheck("chkCaptionBold", "Bold"));
    styles->addWidget(addCheck("chkCaptionItalics", "Italic"));
    styles->addWidget(addCheck("chkCaptionUnderline", "Underline"));
    caption->addLayout(styles, 5, 0, 1, 2);
    connect(optSameAs_, &QRadioButton::clicked, this, [this] {
        logic_->clickSameAs();
        sync();
    });
    connect(optSpecify_, &QRadioButton::clicked, this, [this] {
        logic_->clickSpecify();
        sync();
    });

    auto* fraError = frame("fraError", "Status :");
    lblStatus_ = named(new QLabel, "lblStatus");
    lblStatus_->setWordWrap(true);
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QVBoxLayout(fraError))->addWidget(lblStatus_);

    auto* commands = new QHBoxLayout;
    // Creates the four command buttons in order, registering each under its name in buttons_
    // before connecting them below.
    for (const auto& [name, text] :
         {std::pair{"cmdPrint", "&Print..."}, std::pair{"cmdRefresh", "&Refresh"},
          std::pair{"cmdWriteBmp", "Write &Bitmap"}, std::pair{"cmdWriteMeta", "Write &Metafile"}}) {
        buttons_[name] = named(new QPushButton(text), name);
        commands->addWidget(buttons_[name]);
    }
    connect(buttons_["cmdPrint"], &QPushButton::clicked, this, &FormWindow::printSample);
    connect(buttons_["cmdRefresh"], &QPushButton::clicked, this, [this] { logic_->refresh(); });
    connect(buttons_["cmdWriteBmp"], &QPushButton::clicked, this, [this] {
        logic_->writeFile(0);
        sync();
    });
    connect(buttons_["cmdWriteMeta"], &QPushButton::clicked, this, [this] {
        logic_->writeFile(1);
        sync();
    });

    // BarCode1 above the frames, at its saved position and extent.
    form_.load(savedForm());
    QWidget* surface = form_.widget();
    const QRect placed = barCode1().widget()->geometry();
    // With 1440 twips per inch, 120 twips at 96 dpi is 8 pixels. QRect::right() is left + width -
    // 1, hence the + 1: a control at x 10 with width 200 has right() 209, giving a minimum width
    // of 209 + 1 + 8 = 218.
    const int margin = host::twipsToPixels(120, host::dpiX(surface));
    surface->setMinimumSize(placed.right() + 1 + margin, placed.bottom() + 1 + margin);

    auto* central = named(new QWidget, "client");
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(fraSettings);
    left->addLayout(sizing);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(fraTop);
    right->addWidget(fraError);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    auto* whole = new QVBoxLayout(central);
    whole->addWidget(surface);
    whole->addLayout(columns);
    whole->addLayout(commands);
    setCentralWidget(central);

    // BarCode1's site exists only after form_.load, so FormLogic is created here rather than in
    // the member initialiser.
    logic_ = std::make_unique<FormLogic>(*form_.site("BarCode1"), messageBoxes_);
    buildMenus();

    // Timer1 gives the keyboard focus to the value once the window is up.
    Timer1_ = named(new QTimer(this), "Timer1");
    // Stopping the timer in its own timeout makes it a one-shot 50 ms delay after the window is
    // up.
    Timer1_->setInterval(50);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        Timer1_->stop();
        edits_.at("txtBCValue")->setFocus();
    });

    // The window's load.
    setWindowTitle(kProgram.productName);
    adjustSize();
    app::centerForm(*this);
    // The font list is fetched through a lambda, so the printer is opened only when load asks for
    // it. A failure there is left to load to handle.
    logic_->load([this] { return app::PrinterObject(printerName_, kProgram.internalName).fontNames(); });
    // The lists filled by load reach the combo boxes only through this sync.
    sync();
    Timer1_->start();
}

FormWindow::~FormWindow() = default;

void FormWindow::buildMenus() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    menus_["mnuFilePrint"] = named(mnuFile->addAction("&Print..."), "mnuFilePrint");
    menus_["mnuFileExit"] = named(mnuFile->addAction("E&xit"), "mnuFileExit");
    QMenu* mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    menus_["mnuHelpContents"] = named(mnuHelp->addAction("&Contents..."), "mnuHelpContents");
    menus_["mnuHelpAbout"] = named(mnuHelp->addAction("&About..."), "mnuHelpAbout");
    connect(menus_["mnuFilePrint"], &QAction::triggered, this, &FormWindow::printSample);
    connect(menus_["mnuFileExit"], &QAction::triggered, this, &QWidget::close);
    connect(menus_["mnuHelpContents"], &QAction::triggered, this, &FormWindow::helpContents);
    connect(menus_["mnuHelpAbout"], &QAction::triggered, this,
            [this] { logic_->showAbout(windowTitle().toStdString()); });
}

void FormWindow::printSample() {
    // A fresh printer object is built for each print, using the printer named on the command line.
    app::PrinterObject printer(printerName_, kProgram.internalName);
    logic_->printSample(printer);
    sync();
}

void FormWindow::helpContents() {
    // Any exception from the help viewer is shown as the system error text in a message box
    // instead of leaving the slot.
    try {
        app::showHelpContents(app::programFolder());
    } catch (const std::exception& e) {
        messageBoxes_.show(app::systemErrorText(app::asRuntimeError(e)));
    }
}

void FormWindow::sync() {
    // The blockers stay alive until sync returns. This keeps setText on the edits from emitting
    // textChanged back into FormLogic.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (const auto& [name, edit] : edits_) {
        blockers.push_back(std::make_unique<QSignalBlocker>(edit));
        const QString text = QString::fromStdString(logic_->text(name));
        if (edit->text() != text) edit->setText(text);
    }
    for (const auto& [name, list] : lists_) {
        const ListState& state = logic_->list(name);
        // A list is refilled only when its entry count differs from FormLogic's, so the entries
        // are compared by count alone. An index of -1 clears the combo box selection.
        if (list->count() != static_cast<int>(state.texts.size())) {
            list->clear();
            for (const auto& text : state.texts)
                list->addItem(QString::fromStdString(text));
        }
        if (list->currentIndex() != state.index) list->setCurrentIndex(state.index);
    }
    // setChecked does not emit clicked, so the check boxes and radio buttons need no signal
    // blocker.
    for (const auto& [name, box] : checks_)
        box->setChecked(logic_->checked(name));
    optSameAs_->setChecked(logic_->sameAs());
    optSpecify_->setChecked(!logic_->sameAs());
    edits_.at("txtSpecify")->setEnabled(logic_->txtSpecifyEnabled());
    edits_.at("txtUPCHeight")->setEnabled(logic_->txtUPCHeightEnabled());
    // Each grouped widget, including the three sizing frames, is shown or hidden according to
    // FormLogic's visibility for its name.
    for (const auto& [name, widget] : grouped_)
        widget->setVisible(logic_->visible(name));
    lblStatus_->setText(QString::fromStdString(logic_->lblStatus()));
}

} // namespace quor::kirpdemo
