#ifndef KVX_DRAWINGS_DXFFILELIST_H
#define KVX_DRAWINGS_DXFFILELIST_H

#include <QString>
#include <QStringList>

#include <optional>

/// The sheet frames the program offers: the names of the ".dxf" files (in any case) of the
/// folder "drawing_frames" beside the program, sorted by name. The folder is read when the
/// names are first asked for and not again; folders are not listed, whatever their name.
class DxfFileList {
public:
    /// The folder "drawing_frames" of the program folder as it is when the names are read.
    DxfFileList();
    explicit DxfFileList(const QString& folder);

    const QStringList& GetNames() const;
    /// The sheet frame a drawing takes when its options name none: the program's own
    /// default (text 11501), else the first listed file, else the empty name.
    QString GetDefaultFrameName() const;

private:
    /// Empty for the program folder's.
    QString m_folder;
    mutable std::optional<QStringList> m_names;
};

#endif
