#include "fw/WidgetMessageService.h"

#include "fw/FileListTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <memory>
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

/// Qt's own file dialog over the active window, in the program's language on every desktop,
/// its list writing sizes and dates in the default locale and giving the dates their width.
std::unique_ptr<QFileDialog> fileDialog(const QString& title, const QString& start, const QString& filter)
{
    auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), title, start, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new FileListTexts(dialog.get()));
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return dialog;
    const int margins = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 8;
    list->header()->resizeSection(FileListTexts::DateColumn,
        std::max(list->header()->sectionSize(FileListTexts::DateColumn),
            FileListTexts::widestDateText(list->fontMetrics()) + margins));
    // Sizes and types take the width of what the folder shown holds.
    for (const int column : { FileListTexts::SizeColumn, FileListTexts::TypeColumn })
        list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Room for the four columns beside the places, where the screen has it.
    const QRect screen = dialog->screen()->availableGeometry();
    dialog->resize(std::min(std::max(dialog->width(), 820), screen.width()),
        std::min(std::max(dialog->height(), 480), screen.height()));
    return dialog;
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
    const std::unique_ptr<QFileDialog> dialog = fileDialog(choice.title, choice.fileName, choice.filter);
    dialog->setFileMode(choice.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
}

QString WidgetMessageService::showSaveFile(const FileChoice& choice)
{
    const std::unique_ptr<QFileDialog> dialog = fileDialog(choice.title, choice.fileName, choice.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !choice.confirmOverwrite);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

QString WidgetMessageService::showFolder(const QString& title, const QString& startFolder)
{
    const std::unique_ptr<QFileDialog> dialog = fileDialog(title, startFolder, QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().front();
}

} // namespace fw
