// frmNEMU: the window of nemudemo. It hosts ZuvEzev1 from the window's saved form on a host-layer
// form, places its own controls at the twips positions of the design, and shows FormLogic's state.
#pragma once

#include "FormLogic.h"

#include "quor/host/Form.h"

#include <QMainWindow>

#include <QRect>

#include <map>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quor::nemudemo {

class FormWindow final : public QMainWindow {
    Q_OBJECT
  public:
    // Raises run-time errors when the saved form cannot be read or its control cannot be created.
    FormWindow(host::MessageBoxService& messageBoxes, std::string printerName = {},
               QWidget* parent = nullptr);
    ~FormWindow() override;

    FormLogic& logic() { return *logic_; }
    host::Form& form() { return form_; }
    host::Control& zuvEzev1() { return form_.site("ZuvEzev1")->control(); }
    QComboBox* cboSym() const { return cboSym_; }
    QComboBox* cboSize() const { return cboSize_; }
    QRadioButton* optRes(std::size_t index) const { return optRes_.at(index); }
    QCheckBox* chkCheckDigit() const { return chkCheckDigit_; }
    QCheckBox* chkCaption() const { return chkCaption_; }
    QLabel* lblError() const { return lblError_; }
    QLabel* lblFontName() const { return lblFontName_; }
    QLineEdit* txtInput() const { return txtInput_; }
    QPushButton* cmdPrint() const { return cmdPrint_; }
    QAction* mnuFilePrint() const { return mnuFilePrint_; }
    QAction* mnuFileExit() const { return mnuFileExit_; }
    QAction* mnuHelpFile() const { return mnuHelpFile_; }
    QAction* mnuHelpAbout() const { return mnuHelpAbout_; }

  private:
    void buildMenus();
    void printSample();
    void helpContents();
    void sync();
    // Places a widget at a position and size given in twips.
    void place(QWidget* widget, int left, int top, int width, int height);

    // Each placed widget's design rectangle in twips, and the factor the layout is widened by.
    std::map<QWidget*, QRect> design_;
    double scale_ = 1;
    host::MessageBoxService& messageBoxes_;
    std::string printerName_;
    host::Form form_;
    std::unique_ptr<FormLogic> logic_;
    QComboBox* cboSym_ = nullptr;
    QComboBox* cboSize_ = nullptr;
    std::array<QRadioButton*, 3> optRes_{};
    QCheckBox* chkCheckDigit_ = nullptr;
    QCheckBox* chkCaption_ = nullptr;
    QLabel* lblError_ = nullptr;
    QLabel* lblFontName_ = nullptr;
    QLineEdit* txtInput_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QAction* mnuFilePrint_ = nullptr;
    QAction* mnuFileExit_ = nullptr;
    QAction* mnuHelpFile_ = nullptr;
    QAction* mnuHelpAbout_ = nullptr;
};

} // namespace quor::nemudemo
