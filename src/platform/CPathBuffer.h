#ifndef KVX_PLATFORM_CPATHBUFFER_H
#define KVX_PLATFORM_CPATHBUFFER_H

#include <QString>

/// A folder path that grows part by part, creates every missing folder along it and deletes
/// a folder tree. After construction, and after an append with the separator option, the
/// text ends in a separator ('/' is added unless it already ends in '/' or '\').
class CPathBuffer {
public:
    /// Takes `path` with a trailing separator ensured; an empty path stays empty and every
    /// operation on it fails.
    explicit CPathBuffer(const QString& path);
    CPathBuffer(const CPathBuffer&) = delete;
    CPathBuffer& operator=(const CPathBuffer&) = delete;

    /// The path text.
    const QString& path() const { return m_path; }

    /// Appends `part` as it stands and, with `separator`, ensures a trailing separator.
    /// Always true: the text cannot fail to grow.
    bool Append(const QString& part, bool separator);

    /// Creates the folder named by the text up to each '/', from the left; the part after the
    /// last '/' is not created. Failures of single folders (one that exists already) are
    /// ignored. False only when the text is empty or longer than the system's path limit.
    bool CreateDirectories() const;

    /// Deletes everything below the folder that the text names, then the folder itself.
    /// Symbolic links are removed, never followed; a text that names a link removes the link
    /// alone. Failures of single entries are ignored. The result is that of removing the folder.
    bool RemoveTree() const;

    /// Longest path the system accepts, without the terminating zero.
    static int maxPathLength();

private:
    /// Deletes the contents of `folder`, depth first, ignoring failures.
    static void DeleteContents(const QString& folder);

    QString m_path;
};

#endif
