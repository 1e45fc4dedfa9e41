/*
 * Builds the General property page from fixed-position widgets and keeps them in step with a
 * GeneralPageLogic, which holds the actual field state. Each user action on a widget calls the
 * matching logic method and then sync(). sync() writes the logic's whole state back into the
 * widgets with their signals blocked, so a change the logic makes on its own, such as a new size
 * after a symbology switch, shows at once. The logic's onChanged hook marks the page changed.
 * selectionChanged stores the selected objects, and applyChanges hands those same objects back to
 * the logic.
 */
#include "GeneralPage.h"

#include "quor/host/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace quor::nemu {

using host::placeTwips;

GeneralPage::GeneralPage(QWidget* parent) : PropertyPage(parent) {
    setObjectName("General");
    // Creates a caption parented to the page, so Qt deletes it along with the page. The four
    // numbers are left, top, width and height in twips, the same order as every placeTwips call
    // here.
    auto label = [this](const char* name, const char* text, int l, int t, int w, int h) {
        auto* lbl = new QLabel(tr(text), this);
        lbl->setObjectName(name);
        placeTwips(lbl, l, t, w, h);
        return lbl;
    };
    QLabel* lblValue = label("lblValue", "&Value:", 120, 150, 450, 195);
    txtValue_ = new QLineEdit(this);
    txtValue_->setObjectName("txtValue");
    placeTwips(txtValue_, 120, 360, 2280, 330);
    QLabel* lblSymbology = label("lblSymbology", "&Symbology:", 120, 780, 810, 195);
    cboSymbology_ = new QComboBox(this);
    cboSymbology_->setObjectName("cboSymbology");
    placeTwips(cboSymbology_, 120, 1020, 2325, 315);
    QLabel* lblResolution = label("lblResolution", "&Resolution:", 120, 1470, 795, 195);
    cboResolution_ = new QComboBox(this);
    cboResolution_->setObjectName("cboResolution");
    placeTwips(cboResolution_, 120, 1710, 1395, 315);
    QLabel* lblSize = label("lblSize", "Point Si&ze:", 1590, 1470, 750, 195);
    txtSize_ = new QLineEdit(this);
    txtSize_->setObjectName("txtSize");
    placeTwips(txtSize_, 1590, 1710, 840, 330);
    chkCheckDigit_ = new QCheckBox(this);
    chkCheckDigit_->setObjectName("chkCheckDigit");
    placeTwips(chkCheckDigit_, 120, 2235, 1380, 285);
    chkCaption_ = new QCheckBox(tr("&Caption"), this);
    chkCaption_->setObjectName("chkCaption");
    placeTwips(chkCaption_, 1590, 2250, 1200, 285);
    cmdDefaults_ = new QPushButton(tr("&Defaults"), this);
    cmdDefaults_->setObjectName("cmdDefaults");
    placeTwips(cmdDefaults_, 810, 2820, 1095, 315);

    // Captions keep their places but never lose letters to a wider desktop font than the layout
    // was measured for.
    for (QWidget* caption :
         std::initializer_list<QWidget*>{lblValue, lblSymbology, lblResolution, lblSize, chkCaption_}) {
        // expandedTo only ever grows a widget. For example, a label placed 450 twips wide whose
        // text needs more room keeps its left and top, takes its sizeHint width and keeps its
        // placed height.
        caption->resize(caption->size().expandedTo(QSize(caption->sizeHint().width(), caption->height())));
    }
    // The & in each label's text sets a mnemonic key, and the buddy is the widget that key
    // focuses; for example, Alt+V lands in txtValue.
    lblValue->setBuddy(txtValue_);
    lblSymbology->setBuddy(cboSymbology_);
    lblResolution->setBuddy(cboResolution_);
    lblSize->setBuddy(txtSize_);
    QWidget::setTabOrder(txtValue_, cboSymbology_);
    QWidget::setTabOrder(cboSymbology_, cboResolution_);
    QWidget::setTabOrder(cboResolution_, txtSize_);
    QWidget::setTabOrder(txtSize_, chkCheckDigit_);
    QWidget::setTabOrder(chkCheckDigit_, chkCaption_);
    QWidget::setTabOrder(chkCaption_, cmdDefaults_);
    // Both line edits pass their events through eventFilter, which selects their text when they
    // gain focus.
    txtValue_->installEventFilter(this);
    txtSize_->installEventFilter(this);

    // The hook is set before initialise and the first sync, so every later change the logic
    // reports, whether from the user or from selectionChanged, marks the page dirty.
    logic_.onChanged = [this] { setChanged(true); };
    logic_.initialise();
    sync();

    // textEdited, activated and clicked fire only on user action, not on the setText,
    // setCurrentIndex and setChecked calls in sync. Each handler calls sync afterwards because one
    // edit can change other fields too.
    connect(txtValue_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.setValueText(text.toStdString());
        sync();
    });
    connect(txtSize_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.setSizeText(text.toStdString());
        sync();
    });
    connect(cboSymbology_, &QComboBox::activated, this, [this](int index) {
        logic_.selectSymbology(index);
        sync();
    });
    connect(cboResolution_, &QComboBox::activated, this, [this](int index) {
        logic_.selectResolution(index);
        sync();
    });
    connect(chkCheckDigit_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_.setCheckDigit(ticked);
        sync();
    });
    connect(chkCaption_, &QCheckBox::clicked, this, [this](bool ticked) {
        logic_.setCaption(ticked);
        sync();
    });
    connect(cmdDefaults_, &QPushButton::clicked, this, [this] {
        logic_.defaults();
        sync();
    });
}

void GeneralPage::sync() {
    // Blocks the six field widgets so that nothing connected to them hears the writes below; the
    // Defaults button is left out because sync never touches it.
    const QSignalBlocker b1(txtValue_), b2(txtSize_), b3(cboSymbology_), b4(cboResolution_),
        b5(chkCheckDigit_), b6(chkCaption_);
    // Writes only when the text differs. Right after a textEdited the text already matches, and
    // calling setText then would move the cursor to the end and clear the undo history.
    if (txtValue_->text().toStdString() != logic_.valueText())
        txtValue_->setText(QString::fromStdString(logic_.valueText()));
    if (txtSize_->text().toStdString() != logic_.sizeText())
        txtSize_->setText(QString::fromStdString(logic_.sizeText()));
    // Rebuilds a combo only when its entry count differs from the list's, then selects the list's
    // index; an index of -1 leaves the combo with no selection.
    auto fill = [](QComboBox* box, const ListField& list) {
        if (box->count() != static_cast<int>(list.entries().size())) {
            box->clear();
            for (const auto& entry : list.entries())
                box->addItem(QString::fromStdString(entry.text), QVariant(entry.code));
        }
        box->setCurrentIndex(list.index());
    };
    fill(cboSymbology_, logic_.symbologies());
    fill(cboResolution_, logic_.resolutions());
    chkCheckDigit_->setChecked(logic_.checkDigit());
    chkCheckDigit_->setEnabled(logic_.checkDigitEnabled());
    // The caption switches between one and two check digits, so the width is recomputed on each
    // sync. It never drops below the 1380 twips the box was placed with.
    chkCheckDigit_->setText(QString::fromStdString(logic_.checkDigitCaption()));
    // As wide as its caption needs, up to the caption box beside it.
    chkCheckDigit_->resize(std::clamp(chkCheckDigit_->sizeHint().width(),
                                      host::twipsToPixels(1380, host::dpiX(this)),
                                      chkCaption_->x() - chkCheckDigit_->x() - 2),
                           chkCheckDigit_->height());
    chkCaption_->setChecked(logic_.caption());
    chkCaption_->setEnabled(logic_.captionEnabled());
    cboResolution_->setEnabled(logic_.resolutionEnabled());
}

void GeneralPage::selectionChanged(const std::vector<host::Dispatch*>& objects) {
    // Stored for applyChanges, which has no objects of its own to write to.
    objects_ = objects;
    logic_.selectionChanged(objects);
    sync();
}

void GeneralPage::applyChanges() {
    // A RuntimeError from a failed assignment inside apply propagates out of this call.
    logic_.apply(objects_);
}

bool GeneralPage::eventFilter(QObject* watched, QEvent* event) {
    // Acts only on focus arriving at the two line edits; every event still passes on to the base
    // filter.
    if (event->type() == QEvent::FocusIn && (watched == txtValue_ || watched == txtSize_)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        // After the focus change is complete, or the click that brought the focus clears it again.
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    }
    return PropertyPage::eventFilter(watched, event);
}

} // namespace quor::nemu
