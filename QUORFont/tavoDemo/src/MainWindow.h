// frmMain of tavodemo: the widgets over MainLogic. Every widget carries the name of the control it
// stands for (objectName), so tests and accessibility tools find it.
#pragma once

#include "MainLogic.h"

#include <QMainWindow>

#include <array>

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quor::tavodemo {

class MainWindow final : public QMainWindow {
    Q_OBJECT
  public:
    // `messageBoxes` shows every box; `printerName` empty prints on the default printer.
    MainWindow(host::MessageBoxService& messageBoxes, std::string printerName = {},
               QWidget* parent = nullptr);

    MainLogic& logic() { return logic_; }
    QRadioButton* symbologyButton(std::size_t index) const { return symbologyButtons_.at(index); }
    QRadioButton* resolutionButton(std::size_t index) const { return resolutionButtons_.at(index); }
    QCheckBox* chkCaption() const { return chkCaption_; }
    QCheckBox* chkCheckDigit() const { return chkCheckDigit_; }
    QLineEdit* txtInput() const { return txtInput_; }
    QLineEdit* txtOutput() const { return txtOutput_; }
    QLabel* lblFont() const { return lblFont_; }
    QLabel* lblError() const { return lblError_; }
    QPushButton* cmdPrint() const { return cmdPrint_; }
    QAction* cmdFilePrint() const { return cmdFilePrint_; }
    QAction* mnuExit() const { return mnuExit_; }
    QAction* mnuHelpContents() const { return mnuHelpContents_; }
    QAction* mnuAbout() const { return mnuAbout_; }

  private:
    void buildMenus();
    void printSample();
    void helpContents();
    // Shows the logic's state in the widgets without running their handlers again.
    void sync();

    host::MessageBoxService& messageBoxes_;
    std::string printerName_;
    MainLogic logic_;
    std::array<QRadioButton*, 12> symbologyButtons_{};
    std::array<QRadioButton*, 3> resolutionButtons_{};
    QCheckBox* chkCaption_ = nullptr;
    QCheckBox* chkCheckDigit_ = nullptr;
    QLineEdit* txtInput_ = nullptr;
    QLineEdit* txtOutput_ = nullptr;
    QLabel* lblFont_ = nullptr;
    QLabel* lblError_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QAction* cmdFilePrint_ = nullptr;
    QAction* mnuExit_ = nullptr;
    QAction* mnuHelpContents_ = nullptr;
    QAction* mnuAbout_ = nullptr;
};

} // namespace quor::tavodemo
