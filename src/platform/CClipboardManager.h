#ifndef KVX_PLATFORM_CCLIPBOARDMANAGER_H
#define KVX_PLATFORM_CCLIPBOARDMANAGER_H

#include <QString>
#include <QStringList>

class QMimeData;

/// Reads what a data object of the clipboard or of a drag carries: text, a list of local
/// files ("text/uri-list"), or virtual files (a file group descriptor under
/// fileGroupDescriptorFormat() and each file's contents under fileContentsFormat(index)),
/// which are first saved into unique folders of the transfer folder (CFileManager).
class CClipboardManager {
public:
    /// The data-object formats of virtual files.
    static QString fileGroupDescriptorFormat();
    static QString fileContentsFormat(int index);

    /// Whether `data` offers a list of files, or virtual files (their list or contents).
    static bool HasFiles(const QMimeData& data);
    /// The plain text of `data` into `text` (emptied first); false when it offers none.
    static bool GetText(const QMimeData& data, QString& text);
    /// Appends to `list` the files `data` carries: of a file list the local files whose name
    /// ends in ".xml" in any letter case; of virtual files every one whose contents are
    /// offered and whose name gives a file name (safeTransferFileName()), each saved into a
    /// unique folder of its own first (its path is listed even when saving failed). False
    /// only when virtual files are offered without a readable list of them.
    static bool GetXmlFileList(const QMimeData& data, QStringList& list);
    /// Keeps in `list` only the names of regular files inside the transfer folder tree, in
    /// their order.
    static void KeepTransferFiles(QStringList& list);
    /// Whether `name` is exactly the path of a regular file in `folder` or in a folder below
    /// it; links are not followed.
    static bool IsInFolderTree(const QString& name, const QString& folder);
};

#endif
