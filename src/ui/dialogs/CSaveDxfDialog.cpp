/*
 * Asks where to save a DXF drawing: the constructor turns a name into a proposed file name, and
 * AskPath offers it in the save chooser and completes the answer.
 */
#include "ui/dialogs/CSaveDxfDialog.h"

#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"

namespace {

const QString dxfExtension = QStringLiteral(".dxf");
/// The chooser's filter.
constexpr int dxfFilterId = 11548;

} // namespace

CSaveDxfDialog::CSaveDxfDialog(const QString& name)
    : m_fileName(SanitizeFileName(name + dxfExtension))
{
}

QString CSaveDxfDialog::AskPath() const
{
    MessageService::FileChoice choice;
    choice.fileName = m_fileName;
    choice.filter = StringTable::text(dxfFilterId);
    choice.confirmOverwrite = true;
    const QString path = MessageService::current().chooseSaveFile(choice);
    // A cancelled choice must stay empty; adding the extension would turn it into the path ".dxf".
    return path.isEmpty() ? QString() : WithDxfExtension(path);
}

QString CSaveDxfDialog::WithDxfExtension(const QString& path)
{
    // "plan.DXF" stays as it is, "plan.dwg" becomes "plan.dwg.dxf".
    return path.endsWith(dxfExtension, Qt::CaseInsensitive) ? path : path + dxfExtension;
}
