#ifndef KVX_PLATFORM_CFILEMANAGER_H
#define KVX_PLATFORM_CFILEMANAGER_H

#include <QString>
#include <QStringList>

/// The transfer folder: "kvx" in the temporary folder, where copied files wait for a paste
/// and pasted or dropped virtual files are saved. Every transfer gets a unique folder in it,
/// beside an empty marker file of the same hexadecimal name and ".tmp". The folder is the
/// user's own and private: a folder of another user, or a link in its place, is never used
/// (the folder then is empty and every operation fails or does nothing). Paths are compared
/// exactly; clean-up removes links themselves and never follows them.
class CFileManager {
public:
    /// Makes sure the transfer folder exists; a failure shows in GetFolder().
    CFileManager();

    /// The transfer folder with a trailing '/'; empty when it cannot be used.
    const QString& GetFolder() const { return m_folder; }

    /// A new unique folder (with its marker file) in the transfer folder, with a trailing
    /// '/'; empty when none can be made.
    QString CreateTempFile();
    /// Deletes the transfer folder and everything in it.
    void RemoveAll();
    /// Deletes everything in the transfer folder except the files named in `keep`, the
    /// folders that hold them and the marker files of those folders; the transfer folder
    /// goes too when nothing stays in it.
    void RemoveAllExcept(const QStringList& keep);

private:
    static void RemoveFolderContents(const QString& folder, const QStringList& keep);
    /// Whether `path` is named in `keep`, or is the marker file of a folder that holds a
    /// file named there.
    static bool IsKeptFile(const QString& path, const QStringList& keep);

    QString m_folder;
};

#endif
