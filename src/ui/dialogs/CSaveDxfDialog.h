#ifndef KVX_UI_DIALOGS_CSAVEDXFDIALOG_H
#define KVX_UI_DIALOGS_CSAVEDXFDIALOG_H

#include <QString>

/// The save chooser of the drawing saves: it proposes the name of the project or transit as
/// a file name (the characters file names may not hold replaced by "_", ".dxf" added) and
/// offers DXF drawings; overwriting asks first.
class CSaveDxfDialog {
public:
    explicit CSaveDxfDialog(const QString& name);

    /// The proposed file name.
    const QString& GetFileName() const { return m_fileName; }
    /// The chosen path, ".dxf" appended unless it ends so in any letter case; empty when the
    /// user cancelled.
    QString AskPath() const;
    /// `path` with ".dxf" appended unless its last four characters are ".dxf" in any case.
    static QString WithDxfExtension(const QString& path);

private:
    QString m_fileName;
};

#endif
