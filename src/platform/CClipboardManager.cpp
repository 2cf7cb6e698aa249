/*
 * Turns clipboard or drag data into plain text or a list of file paths. GetXmlFileList takes local
 * files from the URLs if there are any, and otherwise saves virtual files to disk, pairing each
 * name in the descriptor with the contents format of the same index. KeepTransferFiles works on a
 * list of paths and drops those that IsInFolderTree does not find in the transfer folder.
 */
#include "platform/CClipboardManager.h"

#include "platform/CFileManager.h"
#include "platform/CStream.h"
#include "platform/FileGroupDescriptor.h"
#include "platform/TransferFileName.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const QString fileContentsPrefix = QStringLiteral("FileContents");

bool hasXmlExtension(const QString& name)
{
    return name.right(4).compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0;
}

bool offersFileContents(const QMimeData& data)
{
    // A contents format carries its index at the end, as in "FileContents;index=0", so only the
    // prefix is compared.
    const QStringList formats = data.formats();
    return std::any_of(formats.begin(), formats.end(),
        [](const QString& format) { return format.startsWith(fileContentsPrefix); });
}

/// Saves each virtual file of `data` into a unique folder of its own and appends its path.
bool saveVirtualFiles(const QMimeData& data, QStringList& list)
{
    CFileManager transfer;
    const std::optional<QStringList> names
        = FileGroupDescriptor::read(data.data(CClipboardManager::fileGroupDescriptorFormat()));
    if (!names)
        return false;
    for (int i = 0; i < names->size(); ++i) {
        const QString format = CClipboardManager::fileContentsFormat(i);
        const QString name = safeTransferFileName(names->at(i));
        // A skipped file does not shift the index: if file 0 has no contents, file 1 is still read
        // under "FileContents;index=1".
        if (!data.hasFormat(format) || name.isEmpty())
            continue;
        // A folder per file keeps two files of the same name from overwriting each other.
        const QString folder = transfer.CreateTempFile();
        if (folder.isEmpty())
            continue;
        QByteArray contents = data.data(format);
        QBuffer stream(&contents);
        stream.open(QIODevice::ReadOnly);
        const QString path = folder + name;
        // A copy that fails is listed all the same: its reader reports the failure.
        CStream::SaveToFile(stream, path);
        list.append(path);
    }
    return true;
}

} // namespace

QString CClipboardManager::fileGroupDescriptorFormat()
{
    return QStringLiteral("FileGroupDescriptor");
}

QString CClipboardManager::fileContentsFormat(int index)
{
    return fileContentsPrefix + QStringLiteral(";index=") + QString::number(index);
}

bool CClipboardManager::HasFiles(const QMimeData& data)
{
    return data.hasUrls() || data.hasFormat(fileGroupDescriptorFormat()) || offersFileContents(data);
}

bool CClipboardManager::GetText(const QMimeData& data, QString& text)
{
    text.clear();
    if (!data.hasText())
        return false;
    text = data.text();
    return true;
}

bool CClipboardManager::GetXmlFileList(const QMimeData& data, QStringList& list)
{
    // URLs win: virtual files are not looked at then, even when no URL names a local .xml file.
    if (data.hasUrls()) {
        for (const QUrl& url : data.urls()) {
            if (url.isLocalFile() && hasXmlExtension(url.toLocalFile()))
                list.append(url.toLocalFile());
        }
        return true;
    }
    if (data.hasFormat(fileGroupDescriptorFormat()) || offersFileContents(data))
        return saveVirtualFiles(data, list);
    return true;
}

void CClipboardManager::KeepTransferFiles(QStringList& list)
{
    const QString folder = CFileManager().GetFolder();
    // The empty check comes first because IsInFolderTree would turn an empty folder into "/" and
    // walk the whole file system.
    list.removeIf([&folder](const QString& name) { return folder.isEmpty() || !IsInFolderTree(name, folder); });
}

bool CClipboardManager::IsInFolderTree(const QString& name, const QString& folder)
{
    QString prefix = folder;
    if (!prefix.endsWith(QLatin1Char('/')) && !prefix.endsWith(QLatin1Char('\\')))
        prefix += QLatin1Char('/');
    const QStringList entries
        = QDir(prefix).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QString path = prefix + entry;
        const QFileInfo info(path);
        // isDir() follows links, so without this check a link to a folder would be walked too, and
        // the search could leave the tree.
        if (info.isSymLink())
            continue;
        if (info.isDir() ? IsInFolderTree(name, path) : path == name && info.isFile())
            return true;
    }
    return false;
}
