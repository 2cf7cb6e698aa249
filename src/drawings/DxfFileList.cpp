/*
 * Lists the DXF files of one folder and picks a default name from them, reading the directory on
 * first need and keeping the result.
 */
#include "drawings/DxfFileList.h"

#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"

#include <QDir>

namespace {

constexpr int DefaultFrameText = 11501;

} // namespace

DxfFileList::DxfFileList() = default;

DxfFileList::DxfFileList(const QString& folder)
    : m_folder(folder)
{
}

const QStringList& DxfFileList::GetNames() const
{
    // An empty optional means not read yet; an empty list is a finished reading and is not
    // repeated.
    if (!m_names) {
        const QString folder
            = m_folder.isEmpty() ? ReadOnlyFiles::folder(QStringLiteral("drawing_frames")) : m_folder;
        m_names = QDir(folder).entryList({ QStringLiteral("*.dxf") }, QDir::Files, QDir::Name);
    }
    return *m_names;
}

QString DxfFileList::GetDefaultFrameName() const
{
    // A configured name wins without being looked up in the list, so the folder is not read for
    // it.
    const QString configured = StringTable::text(DefaultFrameText);
    if (!configured.isEmpty())
        return configured;
    return GetNames().isEmpty() ? QString() : GetNames().first();
}
