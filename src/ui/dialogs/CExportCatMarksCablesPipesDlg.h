#ifndef KVX_UI_DIALOGS_CEXPORTCATMARKSCABLESPIPESDLG_H
#define KVX_UI_DIALOGS_CEXPORTCATMARKSCABLESPIPESDLG_H

#include "fw/CDialog.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

/// Asks for the folder that receives an exported reference book, whose file name it shows.
/// The folder starts as the program folder and is taken as typed or chosen; whether it
/// exists is the export's concern.
///
/// Controls: the folder (35007), the browse button (35006), the line naming the file
/// (35012), OK (1).
class CExportCatMarksCablesPipesDlg : public fw::CDialog {
    Q_OBJECT
public:
    explicit CExportCatMarksCablesPipesDlg(const QString& fileName, QWidget* parent = nullptr);

    /// Caption, OK text, the program folder without its trailing separator, the file line.
    bool OnInitDialog() override;
    /// Takes the folder from its field and closes the dialog.
    void OnOK() override;
    /// Command 35006: the folder picker, starting at the field's folder; a chosen folder
    /// replaces the field's text, a cancelled picker leaves it.
    void OnBrowseFolder();

    /// After OK, the folder of the field; empty before.
    const QString& GetFolder() const { return m_folder; }

    QLineEdit* folderEdit() const { return m_folderEdit; }
    QPushButton* browseButton() const { return m_browse; }
    QLabel* fileLine() const { return m_fileLine; }
    QPushButton* okButton() const { return m_ok; }

private:
    QString m_folder;
    QString m_fileName;
    QLineEdit* m_folderEdit;
    QPushButton* m_browse;
    QLabel* m_fileLine;
    QPushButton* m_ok;
};

#endif
