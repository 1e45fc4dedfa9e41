// The property pages QBC_General and QBC_Caption: widgets over GeneralPageLogic and CaptionPageLogic.
// Every widget carries the name the page gives it (txtBCValue, cboSymbology, fraSizeNormal, ...).
#pragma once

#include "PageLogic.h"

#include "quor/host/PropertyPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quor::kirp {

class GeneralPage final : public host::PropertyPage {
    Q_OBJECT
  public:
    explicit GeneralPage(QWidget* parent = nullptr);
    QString caption() const override { return tr("General"); }
    QSize sizeTwips() const override { return {6600, 4200}; }
    void selectionChanged(const std::vector<host::Dispatch*>& objects) override;
    void applyChanges() override;
    GeneralPageLogic& logic() { return logic_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Shows the logic's state in the widgets without running their change signals.
    void sync();
    GeneralPageLogic logic_;
    std::vector<host::Dispatch*> objects_;
    bool syncing_ = false;
};

class CaptionPage final : public host::PropertyPage {
    Q_OBJECT
  public:
    explicit CaptionPage(QWidget* parent = nullptr);
    QString caption() const override { return tr("Caption"); }
    QSize sizeTwips() const override { return {5925, 3495}; }
    void selectionChanged(const std::vector<host::Dispatch*>& objects) override;
    void applyChanges() override;
    CaptionPageLogic& logic() { return logic_; }

  private:
    void sync();
    CaptionPageLogic logic_;
    std::vector<host::Dispatch*> objects_;
    bool syncing_ = false;
};

} // namespace quor::kirp
