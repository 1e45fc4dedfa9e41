// The about facility both controls carry: the about text, the modal about dialog dlgAbout and the
// about property page. Each control library links its own copy, so each has its own dialog reference.
#pragma once

#include "quor/host/PropertyPage.h"

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

namespace quor::about {

struct Product {
    const char* title;         // line 1 of the about text
    const char* versionLine;   // line 2
    const char* dialogCaption; // caption of dlgAbout
    const char* pageName;      // the about page's class name
};

inline constexpr Product kNemu32{"QUOR Bar Code Font Control NEMU (32bit)", "Version: 4.7   Build 110",
                                 "About", "QXC_About"};
inline constexpr Product kKirp32{"QUOR Bar Code Control KIRP (32bit)", "Version: 4.7   Build 114",
                                 "About QUORBarCode ActiveX", "QBC_About"};

// Thirteen lines joined by CR LF, without a line break after the last.
std::string AboutText(const Product& product);

// The toolkit's icon, drawn at 16, 32 and 48 pixels.
QIcon toolkitIcon();

class dlgAbout final : public QDialog {
    Q_OBJECT
  public:
    explicit dlgAbout(const Product& product, QWidget* parent = nullptr);
    ~dlgAbout() override;
    QLabel* lblAbout() const { return lblAbout_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    // Centres the dialog on its screen and fills in the text (the dialog's load).
    void load();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    const Product& product_;
    QLabel* lblAbout_;
    QPushButton* cmdOK_;
    bool loaded_ = false;
};

// Shows the about dialog modally and returns when it is closed; the dialog is unloaded after. The
// dialog currently shown, if any, is reachable through currentAboutDialog().
void ShowAboutDialog(const Product& product);
dlgAbout* currentAboutDialog();

class AboutPage final : public quor::host::PropertyPage {
    Q_OBJECT
  public:
    explicit AboutPage(const Product& product, QWidget* parent = nullptr);
    QString caption() const override { return tr("About"); }
    QSize sizeTwips() const override { return {5925, 3495}; }
    void selectionChanged(const std::vector<quor::host::Dispatch*>&) override {}
    void applyChanges() override {}
    QLabel* lblAbout() const { return lblAbout_; }

  private:
    QLabel* lblAbout_;
};

} // namespace quor::about
