// The General property page of ZuvEzev: the widgets over GeneralPageLogic.
#pragma once

#include "GeneralPageLogic.h"

#include "quor/host/PropertyPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quor::nemu {

// A property page whose field state lives in logic_; the accessors let outside code reach each
// control directly.
class GeneralPage final : public host::PropertyPage {
    Q_OBJECT
  public:
    explicit GeneralPage(QWidget* parent = nullptr);
    QString caption() const override { return tr("General"); }
    // The page's fixed size in twips; the constructor places every widget within it.
    QSize sizeTwips() const override { return {5925, 3495}; }
    void selectionChanged(const std::vector<host::Dispatch*>& objects) override;
    void applyChanges() override;

    // Non-const access: changes made through it reach the widgets only at the page's next sync.
    GeneralPageLogic& logic() { return logic_; }
    QLineEdit* txtValue() const { return txtValue_; }
    QLineEdit* txtSize() const { return txtSize_; }
    QComboBox* cboSymbology() const { return cboSymbology_; }
    QComboBox* cboResolution() const { return cboResolution_; }
    QCheckBox* chkCheckDigit() const { return chkCheckDigit_; }
    QCheckBox* chkCaption() const { return chkCaption_; }
    QPushButton* cmdDefaults() const { return cmdDefaults_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the logic's state in the widgets without running their change signals.
    void sync();
    GeneralPageLogic logic_;
    // The selection last passed to selectionChanged; applyChanges writes to it.
    std::vector<host::Dispatch*> objects_;
    // All seven are created in the constructor with the page as parent, so Qt deletes them with
    // it.
    QLineEdit* txtValue_;
    QComboBox* cboSymbology_;
    QComboBox* cboResolution_;
    QLineEdit* txtSize_;
    QCheckBox* chkCheckDigit_;
    QCheckBox* chkCaption_;
    QPushButton* cmdDefaults_;
};

} // namespace quor::nemu
