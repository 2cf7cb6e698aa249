#ifndef KVX_XML_STATE_STATEFILE_H
#define KVX_XML_STATE_STATEFILE_H

#include "xml/state/StateFileText.h"

#include <QFileInfoList>
#include <QString>

class CDRNXMLDUMPio;
class CJBSProject;

/// The state file of one project in the state folder: named after the project's unique id,
/// written under the same name with "_" in front and then renamed over the previous file,
/// so that a state file is only ever replaced by a complete one. Names that begin with "_"
/// are never state files.
class StateFile {
public:
    /// The name of the state file of the project with unique id `uid`: the id with each
    /// character that file names may not hold replaced by "_". Empty for an empty id.
    static QString fileName(const QString& uid);
    /// The path of the temporary file that a write of `statePath` goes through.
    static QString temporaryPath(const QString& statePath);
    /// The state files of `folder`, the latest written first.
    static QFileInfoList filesIn(const QString& folder);

    /// Writes the state file of `project` into `folder` through `dump`: the temporary file
    /// is written, flushed to the disk and renamed over the state file. Returns false, with
    /// the reason in `error` when given, when the project has no unique id or a step fails;
    /// the temporary file is then removed and the previous state file stays as it was. A
    /// reason of the system's is told as the user is told a fault of the disk: its kind in the
    /// user's words, the system's words after it.
    static bool write(CDRNXMLDUMPio& dump, const CJBSProject& project, const QString& folder,
        QString* error = nullptr);
    /// The same for a state file already made as `content`, of the project with unique id
    /// `uid`.
    static bool write(const StateFileText& content, const QString& uid, const QString& folder,
        QString* error = nullptr);
    /// The path of the state file of the project with unique id `uid` in `folder`; empty for
    /// an empty id.
    static QString path(const QString& uid, const QString& folder);
};

#endif
