#ifndef KVX_UI_DIALOGS_CABOUTDLG_H
#define KVX_UI_DIALOGS_CABOUTDLG_H

#include "fw/CDialog.h"

class CHyperLink;
class QLabel;
class QPushButton;

/// The About box: the program's name and its version with the build number, links to the
/// program's web site and its e-mail address, and a button that opens the user manual.
class CAboutDlg : public fw::CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    /// The build number of a version text such as "2, 0, 23": what follows its last comma,
    /// blanks trimmed.
    static QString BuildNumber(const QString& versionText);

    /// The user manual in the program folder: "KVX_Help_rus.pdf" for user-interface language
    /// 0, "KVX_Help_enu.pdf" for any other; empty without a program folder.
    static QString UserManualPath();
    /// Opens the user manual with the program the system has for it; "file not found" when
    /// it is missing or cannot be opened. The dialog stays open.
    void OnOpenUserManual();

    QLabel* nameLabel() const { return m_name; }
    QLabel* versionLabel() const { return m_version; }
    QPushButton* manualButton() const { return m_manual; }
    CHyperLink* webLink() const { return m_webLink; }
    CHyperLink* mailLink() const { return m_mailLink; }

private:
    QLabel* m_name = nullptr;
    QLabel* m_version = nullptr;
    QPushButton* m_manual = nullptr;
    CHyperLink* m_webLink = nullptr;
    CHyperLink* m_mailLink = nullptr;
};

#endif
