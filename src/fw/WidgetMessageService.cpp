#include "fw/WidgetMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <utility>

namespace fw {

namespace {

QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    switch (icon) {
    case MessageService::Icon::Stop:
        return QMessageBox::Critical;
    case MessageService::Icon::Exclamation:
        return QMessageBox::Warning;
    case MessageService::Icon::Information:
        return QMessageBox::Information;
    case MessageService::Icon::Question:
        return QMessageBox::Question;
    case MessageService::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MessageService::Buttons buttons)
{
    switch (buttons) {
    case MessageService::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageService::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageService::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageService::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MessageService::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageService::Answer::Ok;
    case QMessageBox::Yes:
        return MessageService::Answer::Yes;
    case QMessageBox::No:
        return MessageService::Answer::No;
    default:
        return MessageService::Answer::Cancel;
    }
}

} // namespace

WidgetMessageService::WidgetMessageService(ApplyToAllDialog applyToAll)
    : m_applyToAll(std::move(applyToAll))
    , m_previous(MessageService::install(this))
{
}

WidgetMessageService::~WidgetMessageService()
{
    MessageService::install(m_previous);
}

MessageService::Answer WidgetMessageService::showMessage(const QString& text, Icon icon, Buttons buttons)
{
    QMessageBox box(boxIcon(icon), QApplication::applicationName(), text, boxButtons(buttons),
                    QApplication::activeWindow());
    // Closing the box answers Cancel where offered, else No, else OK.
    return answerOf(box.exec());
}

MessageService::ApplyToAllAnswer WidgetMessageService::showApplyToAll(const QString& text)
{
    return m_applyToAll(text);
}

QStringList WidgetMessageService::showOpenFiles(const FileChoice& choice)
{
    QWidget* parent = QApplication::activeWindow();
    if (choice.multiple)
        return QFileDialog::getOpenFileNames(parent, choice.title, choice.fileName, choice.filter);
    const QString file = QFileDialog::getOpenFileName(parent, choice.title, choice.fileName, choice.filter);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString WidgetMessageService::showSaveFile(const FileChoice& choice)
{
    const QFileDialog::Options options =
        choice.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), choice.title, choice.fileName,
                                        choice.filter, nullptr, options);
}

QString WidgetMessageService::showFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
}

} // namespace fw
