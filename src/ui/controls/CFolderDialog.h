#ifndef KVX_UI_CONTROLS_CFOLDERDIALOG_H
#define KVX_UI_CONTROLS_CFOLDERDIALOG_H

#include <QString>

/// The folder chooser of a command, asked through the program's message service:
///
///     CFolderDialog dialog(StringTable::text(11820), startFolder);
///     if (dialog.DoModal() == fw::IdOk)
///         use(dialog.GetChosenFolder());
class CFolderDialog {
public:
    /// `initialFolder`: the folder shown selected when the chooser opens; empty for none.
    CFolderDialog(QString title, QString initialFolder);

    /// IdOk when a folder was chosen, IdCancel when the user cancelled.
    int DoModal();
    /// The folder chosen by the last DoModal() that gave IdOk; empty before.
    const QString& GetChosenFolder() const { return m_chosenFolder; }

private:
    QString m_title;
    QString m_initialFolder;
    QString m_chosenFolder;
};

#endif
