#include "quor/about/About.h"

#include "quor/Maker.h"
#include "quor/host/Units.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace quor::about {
namespace {

// The maker's details, as every program of the toolkit shows them.
constexpr const char* kMakerName = maker::kName;
constexpr const char* kMakerStreet = maker::kStreet;
constexpr const char* kMakerTown = maker::kTown;
constexpr const char* kMakerPhone = maker::kPhone;
constexpr const char* kMakerFax = maker::kFax;
constexpr const char* kMakerWebsite = maker::kWebsite;
constexpr const char* kRightsNotice = maker::kRightsNotice;

// The one dialog of this library, shared by all its controls; empty when none exists.
dlgAbout* sharedDialog = nullptr;

QPixmap iconImage(int size) {
    QPixmap image(size, size);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A few bars of different widths, like the start of a bar code.
    const int unit = std::max(1, size / 16);
    const int widths[] = {1, 1, 2, 1, 3, 1, 1, 2, 1};
    int x = unit;
    bool bar = true;
    for (int w : widths) {
        if (bar) painter.fillRect(x, unit, w * unit, size - 2 * unit, Qt::black);
        x += w * unit;
        bar = !bar;
    }
    return image;
}

} // namespace

std::string AboutText(const Product& product) {
    const std::string lines[] = {
        product.title,
        product.versionLine,
        "",
        kMakerName,
        kMakerStreet,
        kMakerTown,
        "",
        std::string("phone: ") + kMakerPhone,
        std::string("fax: ") + kMakerFax,
        "",
        std::string("website: ") + kMakerWebsite,
        "",
        kRightsNotice,
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (i != 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

QIcon toolkitIcon() {
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(iconImage(size));
    return icon;
}

// A label shows CR LF line breaks as one break each.
static QString labelText(const std::string& text) {
    return QString::fromStdString(text).replace("\r\n", "\n");
}

// The toolkit's icon at the top-left corner (Picture1) and the multi-line label lblAbout at the
// given place in twips; returns the label.
static QLabel* addIconAndText(QWidget* parent, int left, int top, int width, int height) {
    auto* picture = new QLabel(parent);
    picture->setObjectName("Picture1");
    picture->setPixmap(toolkitIcon().pixmap(48, 48));
    picture->move(0, 0);
    picture->adjustSize();
    auto* label = new QLabel(parent);
    label->setObjectName("lblAbout");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    host::placeTwips(label, left, top, width, height);
    return label;
}

// Grows the label where its place is too small for the text in the label's font (the place was
// measured for narrower fonts than a desktop may use), so every line shows in full.
static void makeRoomFor(QLabel* label, const QString& text) {
    const QSize needed =
        label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text).size();
    label->resize(label->size().expandedTo(needed + QSize(2, 2)));
}

dlgAbout::dlgAbout(const Product& product, QWidget* parent) : QDialog(parent), product_(product) {
    setObjectName("dlgAbout");
    setWindowTitle(QString::fromUtf8(product.dialogCaption));
    setWindowIcon(toolkitIcon());
    lblAbout_ = addIconAndText(this, 780, 330, 2685, 3135);
    makeRoomFor(lblAbout_, labelText(AboutText(product)));
    cmdOK_ = new QPushButton(tr("&OK"), this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    host::placeTwips(cmdOK_, 1470, 3600, 1045, 315);
    const int gap = host::twipsToPixels(135, host::dpiY(this));
    if (cmdOK_->y() < lblAbout_->geometry().bottom() + gap)
        cmdOK_->move(cmdOK_->x(), lblAbout_->geometry().bottom() + gap);
    const QSize twips(host::twipsToPixels(3705, host::dpiX(this)),
                      host::twipsToPixels(4125, host::dpiY(this)));
    setFixedSize(
        twips.expandedTo(QSize(lblAbout_->geometry().right() + gap, cmdOK_->geometry().bottom() + gap)));
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
}

dlgAbout::~dlgAbout() {
    if (sharedDialog == this) sharedDialog = nullptr; // unload empties the shared reference
}

void dlgAbout::load() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->geometry();
        // The dialog's outer size, with its frame once the window system has given it one.
        const QSize outer = frameGeometry().size();
        const double left = (static_cast<double>(area.width()) - outer.width()) / 2.0;
        const double top = (static_cast<double>(area.height()) - outer.height()) / 2.0;
        // A dialog larger than the screen keeps its title bar on it rather than out of reach.
        move(area.x() + std::max(0, static_cast<int>(std::lround(left))),
             area.y() + std::max(0, static_cast<int>(std::lround(top))));
    }
    lblAbout_->setText(labelText(AboutText(product_)));
    loaded_ = true;
}

void dlgAbout::showEvent(QShowEvent* event) {
    if (!loaded_) load();
    QDialog::showEvent(event);
}

void ShowAboutDialog(const Product& product) {
    if (sharedDialog != nullptr && sharedDialog->isVisible()) {
        // Already shown (a call from inside its own modal loop): running it again would end with the
        // inner call unloading the dialog under the outer one. Bring it forward instead.
        sharedDialog->raise();
        sharedDialog->activateWindow();
        return;
    }
    if (sharedDialog == nullptr) sharedDialog = new dlgAbout(product);
    dlgAbout* dialog = sharedDialog;
    dialog->exec();
    delete dialog; // unload: the next call creates a fresh dialog
    sharedDialog = nullptr;
}

dlgAbout* currentAboutDialog() {
    return sharedDialog;
}

AboutPage::AboutPage(const Product& product, QWidget* parent) : PropertyPage(parent) {
    setObjectName(QString::fromUtf8(product.pageName));
    lblAbout_ = addIconAndText(this, 750, 210, 2685, 3135);
    lblAbout_->setText(labelText(AboutText(product)));
    makeRoomFor(lblAbout_, lblAbout_->text());
    setMinimumSize(lblAbout_->geometry().bottomRight().x() + 8, lblAbout_->geometry().bottom() + 8);
}

} // namespace quor::about
