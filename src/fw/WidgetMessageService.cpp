#include "fw/WidgetMessageService.h"

#include "fw/FileListTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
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

/// Puts the text of `box` into a list that scrolls when the text would make the box taller
/// than half the free area of its screen (a message naming a project's every transit): the
/// box, its buttons among them, stays whole on the screen. A shorter text is left as it is.
void scrollTallText(QMessageBox& box)
{
    auto* shown = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!shown || !grid)
        return;
    const QRect free = box.screen()->availableGeometry();
    auto* text = new QLabel(box.text(), &box);
    text->setObjectName(QStringLiteral("scrolledText"));
    text->setTextFormat(box.textFormat());
    text->setTextInteractionFlags(shown->textInteractionFlags());
    text->setWordWrap(true);
    text->setMargin(3);
    text->ensurePolished();
    auto* area = new QScrollArea(&box);
    const int chrome = area->verticalScrollBar()->sizeHint().width() + 2 * area->frameWidth();
    // As wide as its widest line, up to half the screen; lines wider than that wrap.
    const int widest = text->fontMetrics().boundingRect(free, Qt::TextExpandTabs, box.text()).width()
        + 2 * text->margin();
    const int width = std::min(widest, free.width() / 2 - chrome);
    const int room = free.height() / 2;
    if (text->heightForWidth(width) + 2 * area->frameWidth() <= room) {
        delete area;
        delete text;
        return;
    }
    area->setWidget(text);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedSize(width + chrome, room);
    delete grid->replaceWidget(shown, area);
    // The box's own label keeps the text (QMessageBox::text) out of sight.
    shown->hide();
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
    scrollTallText(box);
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
