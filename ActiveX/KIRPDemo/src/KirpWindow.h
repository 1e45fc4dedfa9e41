// frmKIRPDemo: the window of kirpdemo. It hosts BarCode1 from the window's saved form on a host-layer
// form, lays out its own controls in the design's frames, and shows FormLogic's state.
#pragma once

#include "KirpLogic.h"

#include "quor/host/Form.h"

#include <QMainWindow>

#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace quor::kirpdemo {

class FormWindow final : public QMainWindow {
    Q_OBJECT
  public:
    // Raises run-time errors when the saved form cannot be read or its control cannot be created.
    FormWindow(host::MessageBoxService& messageBoxes, std::string printerName = {},
               QWidget* parent = nullptr);
    ~FormWindow() override;

    FormLogic& logic() { return *logic_; }
    host::Form& form() { return form_; }
    host::Control& barCode1() { return form_.site("BarCode1")->control(); }
    // The form controls by their names (txtBCValue, cboSymbology, chkCheckDigit, optSameAs, ...).
    QLineEdit* edit(const std::string& name) const { return edits_.at(name); }
    QComboBox* list(const std::string& name) const { return lists_.at(name); }
    QCheckBox* check(const std::string& name) const { return checks_.at(name); }
    QRadioButton* optSameAs() const { return optSameAs_; }
    QRadioButton* optSpecify() const { return optSpecify_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QPushButton* button(const std::string& name) const { return buttons_.at(name); }
    QAction* menu(const std::string& name) const { return menus_.at(name); }
    QTimer* timer1() const { return Timer1_; }

  private:
    void buildMenus();
    void printSample();
    void helpContents();
    void sync();

    host::MessageBoxService& messageBoxes_;
    std::string printerName_;
    host::Form form_;
    std::unique_ptr<FormLogic> logic_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QComboBox*> lists_;
    std::map<std::string, QCheckBox*> checks_;
    std::map<std::string, QPushButton*> buttons_;
    std::map<std::string, QAction*> menus_;
    // Every widget whose visibility follows the symbology, by name.
    std::map<std::string, QWidget*> grouped_;
    QRadioButton* optSameAs_ = nullptr;
    QRadioButton* optSpecify_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QTimer* Timer1_ = nullptr;
};

} // namespace quor::kirpdemo
