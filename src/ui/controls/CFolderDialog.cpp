/*
 * Wraps the message service's folder chooser in a modal-dialog call; an empty answer counts as
 * cancel and leaves an earlier choice in place.
 */
#include "ui/controls/CFolderDialog.h"

#include "fw/CommandIds.h"
#include "platform/MessageService.h"

#include <utility>

CFolderDialog::CFolderDialog(QString title, QString initialFolder)
    : m_title(std::move(title))
    , m_initialFolder(std::move(initialFolder))
{
}

int CFolderDialog::DoModal()
{
    const QString folder = MessageService::current().chooseFolder(m_title, m_initialFolder);
    if (folder.isEmpty())
        return fw::IdCancel;
    m_chosenFolder = folder;
    return fw::IdOk;
}
