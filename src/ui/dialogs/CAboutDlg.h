#ifndef KVX_UI_DIALOGS_CABOUTDLG_H
#define KVX_UI_DIALOGS_CABOUTDLG_H

#include "fw/CDialog.h"

class QLabel;

/// The About box: the program's name and its version with the build number.
class CAboutDlg : public fw::CDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    /// The build number of a version text such as "2, 0, 23": what follows its last comma,
    /// blanks trimmed.
    static QString BuildNumber(const QString& versionText);

    QLabel* nameLabel() const { return m_name; }
    QLabel* versionLabel() const { return m_version; }

private:
    QLabel* m_name = nullptr;
    QLabel* m_version = nullptr;
};

#endif
