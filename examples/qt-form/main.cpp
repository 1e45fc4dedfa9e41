// A Qt program whose window is a form made in Qt Designer (FormWindow.ui, compiled by uic): a drawn
// bar code (quor::kirp::BarCode) and a bar code set in the bar code fonts (quor::nemu::ZuvEzev), both
// showing what is typed into the line edit. A value a control refuses is shown below them through
// the control's errorOccurred() signal.
//
//   qtform                              the window
//   qtform --grab form.png [--scale N]  draws the window into a PNG file (N pixels per pixel) and exits
#include "ui_FormWindow.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    Ui::FormWindow ui;
    ui.setupUi(&window);

    QObject::connect(ui.valueEdit, &QLineEdit::textChanged, ui.barCode, &quor::kirp::BarCode::setValue);
    QObject::connect(ui.valueEdit, &QLineEdit::textChanged, ui.zuvEzev, &quor::nemu::ZuvEzev::setValue);
    const auto report = [&ui](int number, const QString& description) {
        ui.status->setText(QObject::tr("Error %1: %2").arg(number).arg(description));
    };
    QObject::connect(ui.barCode, &quor::kirp::BarCode::errorOccurred, ui.status, report);
    QObject::connect(ui.zuvEzev, &quor::nemu::ZuvEzev::errorOccurred, ui.status, report);
    window.show();

    const QStringList args = QApplication::arguments();
    if (const qsizetype grab = args.indexOf("--grab"); grab >= 0 && grab + 1 < args.size()) {
        const qsizetype scaleAt = args.indexOf("--scale");
        const int scale =
            scaleAt >= 0 && scaleAt + 1 < args.size() ? std::max(1, args[scaleAt + 1].toInt()) : 1;
        QApplication::processEvents();
        QImage image(window.size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(window.palette().window().color());
        window.render(&image);
        return image.save(args[grab + 1]) ? 0 : 1;
    }
    return QApplication::exec();
}
