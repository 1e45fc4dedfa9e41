/*
 * Shows a modal Qt message box described by a MessageRequest and maps the clicked button back to a
 * MessageResult. defaultMessageBoxes returns an installed MessageBoxService when one is set, and
 * otherwise a built-in DialogMessageBoxes.
 */
#include "quor/host/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace quor::host {

MessageResult DialogMessageBoxes::show(const MessageRequest& request) {
    QMessageBox box(owner_);
    box.setText(QString::fromStdString(request.text));
    // Plain text keeps tags or entities in the request text from being rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    // An empty title falls back to the application name.
    box.setWindowTitle(request.title.empty() ? QApplication::applicationName()
                                             : QString::fromStdString(request.title));
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // exec blocks until the box closes; any result other than Cancel, Yes or No, including Ok,
    // becomes Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageResult::Cancel;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Ok;
    }
}

namespace {
MessageBoxService* installed = nullptr;
}

MessageBoxService& defaultMessageBoxes() {
    static DialogMessageBoxes dialogs;
    return installed ? *installed : dialogs;
}

// The pointer is not owned and must stay valid while it is installed; passing nullptr returns
// callers to the built-in dialogs.
void setDefaultMessageBoxes(MessageBoxService* service) {
    installed = service;
}

} // namespace quor::host
