/*
 * Builds the two Qt property pages, places their widgets through placeTwips and ties each widget,
 * found again by object name, to the matching field of a GeneralPageLogic or CaptionPageLogic.
 * User actions go into the logic object, which reports changes through onChanged to setChanged.
 * sync then copies the logic's state back to the widgets, with syncing_ set so that the widget
 * signals it causes are not taken as edits. selectionChanged loads the first selected control into
 * the logic, and applyChanges writes the logic to every selected control.
 */
#include "Pages.h"

#include "quor/host/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quor::kirp {

using host::placeTwips;

namespace {

// Creates the widget as a child of `parent`, which then owns it, and sets its object name. The
// constructors and sync find widgets only through these names, so each must match the name used in
// findChild and in the logic's visibility map.
template <class W> W* make(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    placeTwips(widget, l, t, w, h);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h) {
    auto* lbl = make<QLabel>(parent, name, l, t, w, h);
    lbl->setText(text);
    lbl->setWordWrap(true);
    return lbl;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& title, int l, int t, int w, int h) {
    auto* box = make<QGroupBox>(parent, name, l, t, w, h);
    box->setTitle(title);
    return box;
}

// Replaces the box's items with the list's items in the same order, so box indices and ListField
// indices match.
void fill(QComboBox* box, const ListField& list) {
    box->clear();
    for (const auto& item : list.items)
        box->addItem(QString::fromStdString(item));
}

// Sets the index only when it differs; setCurrentIndex does not emit activated, so this never
// feeds back into the logic as a click.
void display(QComboBox* box, const ListField& list) {
    if (box->currentIndex() != list.index) box->setCurrentIndex(list.index);
}

// Writes the text only when it differs, so a sync while the user types leaves the box and its
// cursor untouched and raises no textChanged.
void display(QLineEdit* edit, const std::string& text) {
    if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
}

} // namespace

// Positions and sizes are relative to each widget's parent frame, in the units placeTwips takes.
GeneralPage::GeneralPage(QWidget* parent) : PropertyPage(parent) {
    setObjectName("QBC_General");
    auto* fraSettings = frame(this, "fraSettings", tr("Settings"), 120, 60, 3000, 3960);
    label(fraSettings, "lblBCValue", tr("Bar Code Value"), 120, 300, 2700, 240);
    make<QLineEdit>(fraSettings, "txtBCValue", 120, 540, 2700, 330);
    label(fraSettings, "lblSymbology", tr("Symbology"), 120, 960, 2700, 240);
    make<QComboBox>(fraSettings, "cboSymbology", 120, 1200, 2700, 330);
    label(fraSettings, "lblRotation", tr("Rotation"), 120, 1620, 2700, 240);
    make<QComboBox>(fraSettings, "cboRotation", 120, 1860, 2700, 330);
    make<QCheckBox>(fraSettings, "chkCheckDigit", 120, 2340, 1500, 285)->setText(tr("Check Digit"));
    make<QCheckBox>(fraSettings, "chkPDF417_Truncate", 1620, 2340, 1300, 285)->setText(tr("Truncate"));
    label(fraSettings, "lblPDF417_ErrLvl", tr("Error Correction"), 120, 2760, 2700, 240);
    make<QComboBox>(fraSettings, "cboPDF417_ErrLvl", 120, 3000, 2700, 330);

    auto* fraSizeNormal = frame(this, "fraSizeNormal", tr("Sizing Information"), 3240, 60, 3240, 2400);
    label(fraSizeNormal, "lblBarWidth", tr("Bar Width (Mils)"), 120, 300, 1500, 450);
    make<QLineEdit>(fraSizeNormal, "txtBarWidth", 1680, 300, 1400, 330);
    label(fraSizeNormal, "lblBarHeight", tr("Bar Height (Inches)"), 120, 840, 1500, 450);
    make<QLineEdit>(fraSizeNormal, "txtBarHeight", 1680, 840, 1400, 330);
    label(fraSizeNormal, "lblRatio", tr("Ratio"), 120, 1440, 1500, 240);
    make<QComboBox>(fraSizeNormal, "cboRatio", 1680, 1380, 1400, 330);
    label(fraSizeNormal, "lblPDF417_Rows", tr("Rows"), 120, 1860, 700, 240);
    make<QComboBox>(fraSizeNormal, "cboPDF417_Rows", 780, 1800, 800, 330);
    label(fraSizeNormal, "lblPDF417_Cols", tr("Columns"), 1680, 1860, 700, 240);
    make<QComboBox>(fraSizeNormal, "cboPDF417_Cols", 2340, 1800, 800, 330);

    // Placed exactly over fraSizeNormal: only one of the two is shown.
    auto* fraUPCDetails = frame(this, "fraUPCDetails", tr("Sizing Information"), 3240, 60, 3240, 2400);
    label(fraUPCDetails, "lblNominalPercent", tr("UPC % of nominal (80% ... 200%)"), 120, 300, 1500, 450);
    make<QLineEdit>(fraUPCDetails, "txtNominalPercent", 1680, 300, 1400, 330);
    make<QCheckBox>(fraUPCDetails, "chkUPCHeight", 120, 900, 1800, 450)
        ->setText(tr("Overide nominal bar height with (Inches)"));
    make<QLineEdit>(fraUPCDetails, "txtUPCHeight", 1980, 900, 1100, 330);

    auto* fraMaxiCode = frame(this, "fraMaxiCode", tr("MaxiCode Details"), 3240, 2520, 3240, 1500);
    label(fraMaxiCode, "lblMaxiMode", tr("Mode"), 120, 300, 1500, 240);
    make<QComboBox>(fraMaxiCode, "cboMaxiMode", 1680, 270, 1400, 300);
    label(fraMaxiCode, "lblMaxiPostalCode", tr("Postal Code"), 120, 600, 1500, 240);
    make<QLineEdit>(fraMaxiCode, "txtMaxiPostalCode", 1680, 585, 1400, 285);
    label(fraMaxiCode, "lblMaxiCountryCode", tr("Country Code"), 120, 900, 1500, 240);
    make<QLineEdit>(fraMaxiCode, "txtMaxiCountryCode", 1680, 885, 1400, 285);
    label(fraMaxiCode, "lblMaxiClassOfService", tr("Service Class"), 120, 1200, 1500, 240);
    make<QLineEdit>(fraMaxiCode, "txtMaxiClassOfService", 1680, 1185, 1400, 285);

    make<QPushButton>(this, "cmdAbout", 5280, 4080, 1200, 330)->setText(tr("About"));

    // Each list box is filled from its ListField and reports user selections through activated.
    // cboSymbology goes through clickSymbology so that visibility is recomputed, and the sync that
    // follows shows the result. The name and member are copied into the lambda because the
    // bindings refer into the list, which lasts only as long as the constructor.
    const auto lists = std::initializer_list<std::pair<const char*, ListField GeneralPageLogic::*>>{
        {"cboSymbology", &GeneralPageLogic::cboSymbology},
        {"cboRotation", &GeneralPageLogic::cboRotation},
        {"cboRatio", &GeneralPageLogic::cboRatio},
        {"cboPDF417_Rows", &GeneralPageLogic::cboPDF417_Rows},
        {"cboPDF417_Cols", &GeneralPageLogic::cboPDF417_Cols},
        {"cboPDF417_ErrLvl", &GeneralPageLogic::cboPDF417_ErrLvl},
        {"cboMaxiMode", &GeneralPageLogic::cboMaxiMode}};
    for (const auto& [name, member] : lists) {
        auto* box = findChild<QComboBox*>(name);
        fill(box, logic_.*member);
        connect(box, &QComboBox::activated, this, [this, name = std::string(name), member = member](int index) {
            if (name == "cboSymbology")
                logic_.clickSymbology(index);
            else
                logic_.clickList(logic_.*member, index);
            sync();
        });
    }
    const auto texts = std::initializer_list<std::pair<const char*, std::string GeneralPageLogic::*>>{
        {"txtBCValue", &GeneralPageLogic::txtBCValue},
        {"txtBarWidth", &GeneralPageLogic::txtBarWidth},
        {"txtBarHeight", &GeneralPageLogic::txtBarHeight},
        {"txtUPCHeight", &GeneralPageLogic::txtUPCHeight},
        {"txtNominalPercent", &GeneralPageLogic::txtNominalPercent}};
    for (const auto& [name, member] : texts)
        connect(findChild<QLineEdit*>(name), &QLineEdit::textChanged, this,
                [this, member = member](const QString& text) {
                    // textChanged also fires when sync writes the box, so the syncing_ guard keeps
                    // loaded or echoed text from marking the page changed.
                    if (syncing_) return;
                    logic_.setText(logic_.*member, text.toStdString());
                });
    // The MaxiCode boxes keep their text in step but mark the page changed only on a click.
    const auto maxi = std::initializer_list<std::pair<const char*, std::string GeneralPageLogic::*>>{
        {"txtMaxiPostalCode", &GeneralPageLogic::txtMaxiPostalCode},
        {"txtMaxiCountryCode", &GeneralPageLogic::txtMaxiCountryCode},
        {"txtMaxiClassOfService", &GeneralPageLogic::txtMaxiClassOfService}};
    for (const auto& [name, member] : maxi) {
        auto* edit = findChild<QLineEdit*>(name);
        // The page filters the events of these boxes: eventFilter turns a mouse press on any of
        // the three into a change, while typing only copies the text, without the syncing_ guard,
        // into the logic.
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this,
                [this, member = member](const QString& text) { logic_.*member = text.toStdString(); });
    }
    const auto checks = std::initializer_list<std::pair<const char*, bool GeneralPageLogic::*>>{
        {"chkCheckDigit", &GeneralPageLogic::chkCheckDigit},
        {"chkPDF417_Truncate", &GeneralPageLogic::chkPDF417_Truncate}};
    // clicked fires only for user action, not for setChecked in sync, so no guard is needed here;
    // no sync follows because these boxes change nothing else on the page.
    for (const auto& [name, member] : checks)
        connect(findChild<QCheckBox*>(name), &QCheckBox::clicked, this,
                [this, member = member](bool checked) { logic_.clickCheck(logic_.*member, checked); });
    // sync follows so that the height box's enabled state tracks the check.
    connect(findChild<QCheckBox*>("chkUPCHeight"), &QCheckBox::clicked, this, [this](bool checked) {
        logic_.clickUPCHeight(checked);
        sync();
    });
    connect(findChild<QPushButton*>("cmdAbout"), &QPushButton::clicked, this, [this] {
        // Only the first selected control shows its about box, and nothing happens with no
        // selection.
        if (!objects_.empty() && objects_.front() != nullptr) objects_.front()->call("ShowAboutBox");
    });
    // Set after the connections; the closing sync only writes widgets and raises no change.
    logic_.onChanged = [this] { setChanged(true); };
    sync();
}

bool GeneralPage::eventFilter(QObject* watched, QEvent* event) {
    // Only the three MaxiCode boxes have this filter installed. The event is then passed to
    // PropertyPage's filter, whose result decides whether the box still receives it.
    if (event->type() == QEvent::MouseButtonPress) logic_.clickMaxiText();
    return PropertyPage::eventFilter(watched, event);
}

void GeneralPage::selectionChanged(const std::vector<host::Dispatch*>& objects) {
    // The selection is stored even when it is empty or led by null, and apply then writes to what
    // it holds; in that case the logic and widgets keep their previous state.
    objects_ = objects;
    if (objects.empty() || objects.front() == nullptr) return;
    logic_.loadFromControl(*objects.front());
    logic_.refreshVisibility();
    sync();
}

void GeneralPage::applyChanges() {
    logic_.apply(objects_);
}

void GeneralPage::sync() {
    syncing_ = true;
    display(findChild<QLineEdit*>("txtBCValue"), logic_.txtBCValue);
    display(findChild<QLineEdit*>("txtBarWidth"), logic_.txtBarWidth);
    display(findChild<QLineEdit*>("txtBarHeight"), logic_.txtBarHeight);
    display(findChild<QLineEdit*>("txtUPCHeight"), logic_.txtUPCHeight);
    display(findChild<QLineEdit*>("txtNominalPercent"), logic_.txtNominalPercent);
    display(findChild<QLineEdit*>("txtMaxiPostalCode"), logic_.txtMaxiPostalCode);
    display(findChild<QLineEdit*>("txtMaxiCountryCode"), logic_.txtMaxiCountryCode);
    display(findChild<QLineEdit*>("txtMaxiClassOfService"), logic_.txtMaxiClassOfService);
    display(findChild<QComboBox*>("cboSymbology"), logic_.cboSymbology);
    display(findChild<QComboBox*>("cboRotation"), logic_.cboRotation);
    display(findChild<QComboBox*>("cboRatio"), logic_.cboRatio);
    display(findChild<QComboBox*>("cboPDF417_Rows"), logic_.cboPDF417_Rows);
    display(findChild<QComboBox*>("cboPDF417_Cols"), logic_.cboPDF417_Cols);
    display(findChild<QComboBox*>("cboPDF417_ErrLvl"), logic_.cboPDF417_ErrLvl);
    display(findChild<QComboBox*>("cboMaxiMode"), logic_.cboMaxiMode);
    // setChecked emits toggled, not clicked, so these writes do not reach the click handlers.
    findChild<QCheckBox*>("chkCheckDigit")->setChecked(logic_.chkCheckDigit);
    findChild<QCheckBox*>("chkPDF417_Truncate")->setChecked(logic_.chkPDF417_Truncate);
    findChild<QCheckBox*>("chkUPCHeight")->setChecked(logic_.chkUPCHeight);
    findChild<QLineEdit*>("txtUPCHeight")->setEnabled(logic_.txtUPCHeightEnabled);
    // Visibility is applied by object name; a name in the map with no matching widget is skipped.
    for (const auto& [name, visible] : logic_.visible)
        if (auto* w = findChild<QWidget*>(QString::fromStdString(name))) w->setVisible(visible);
    // The columns list takes the place the ratio list has for the linear symbologies.
    auto* cols = findChild<QWidget*>("cboPDF417_Cols");
    auto* rows = findChild<QWidget*>("cboPDF417_Rows");
    auto* lblCols = findChild<QWidget*>("lblPDF417_Cols");
    auto* lblRatio = findChild<QWidget*>("lblRatio");
    // Both moves are computed from other widgets' current positions, so repeating them on each
    // sync leaves the same layout.
    cols->move(rows->x(), cols->y());
    lblCols->move(lblCols->x(), lblRatio->y());
    syncing_ = false;
}

CaptionPage::CaptionPage(QWidget* parent) : PropertyPage(parent) {
    setObjectName("QBC_Caption");
    auto* fraTop = frame(this, "fraTop", tr("Caption Value"), 120, 120, 5600, 2400);
    make<QRadioButton>(fraTop, "optSameAs", 120, 360, 5000, 285)->setText(tr("Same As Bar Code Value"));
    make<QRadioButton>(fraTop, "optSpecify", 120, 780, 1200, 285)->setText(tr("Specify"));
    make<QLineEdit>(fraTop, "txtSpecify", 1380, 750, 4000, 330);
    label(fraTop, "Label1", tr("Alignment"), 120, 1320, 1200, 240);
    auto* cboAlign = make<QComboBox>(fraTop, "cboAlign", 1380, 1260, 2500, 330);
    // Shown instead of the settings where the symbology places no caption of its own.
    auto* na = label(this, "lblCaptionNA", tr("Caption settings are not applicable for the given symbology."),
                     0, 0, 5600, 600);
    // The notice takes fraTop's place and the retail note sits right below it; sync shows either
    // the frame or the notice, and shows the retail note on its own test.
    na->move(fraTop->pos());
    na->hide();
    // Under the notice, for the UPC/EAN family only: why the caption settings do not apply there.
    auto* retail = label(this, "lblRetailNote",
                         tr("UPC and EAN symbols are drawn in the standard retail layout: the digits "
                            "under the bars come from the bar code value, and the caption text, font "
                            "face, size and style are not used."),
                         0, 0, 5600, 900);
    retail->move(na->x(), na->y() + na->height());
    retail->hide();
    fill(cboAlign, logic_.cboAlign);
    for (int i = 0; i < cboAlign->count(); ++i)
        cboAlign->setItemData(i, i);
    // Both option buttons sync afterwards so that the text box's enabled state follows the choice.
    connect(findChild<QRadioButton*>("optSameAs"), &QRadioButton::clicked, this, [this] {
        logic_.clickSameAs();
        sync();
    });
    connect(findChild<QRadioButton*>("optSpecify"), &QRadioButton::clicked, this, [this] {
        logic_.clickSpecify();
        sync();
    });
    connect(findChild<QLineEdit*>("txtSpecify"), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncing_) logic_.setSpecifyText(text.toStdString());
    });
    // No sync is needed, since the box already shows the index that was chosen.
    connect(cboAlign, &QComboBox::activated, this, [this](int index) { logic_.clickAlign(index); });
    logic_.onChanged = [this] { setChanged(true); };
    sync();
}

// Unlike the General page, all the caption flags are set by loadFromControl, so no separate
// visibility step is needed.
void CaptionPage::selectionChanged(const std::vector<host::Dispatch*>& objects) {
    objects_ = objects;
    if (objects.empty() || objects.front() == nullptr) return;
    logic_.loadFromControl(*objects.front());
    sync();
}

void CaptionPage::applyChanges() {
    logic_.apply(objects_);
}

void CaptionPage::sync() {
    syncing_ = true;
    findChild<QWidget*>("fraTop")->setVisible(logic_.fraTopVisible);
    findChild<QWidget*>("lblCaptionNA")->setVisible(logic_.lblCaptionNAVisible);
    findChild<QWidget*>("lblRetailNote")->setVisible(logic_.lblRetailNoteVisible);
    // Checking one radio button unchecks the other, since Qt makes radio buttons with the same
    // parent exclusive by default.
    findChild<QRadioButton*>(logic_.optSameAs ? "optSameAs" : "optSpecify")->setChecked(true);
    auto* txt = findChild<QLineEdit*>("txtSpecify");
    txt->setEnabled(logic_.txtSpecifyEnabled);
    display(txt, logic_.txtSpecify);
    display(findChild<QComboBox*>("cboAlign"), logic_.cboAlign);
    syncing_ = false;
}

} // namespace quor::kirp
