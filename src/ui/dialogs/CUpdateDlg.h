#ifndef KVX_UI_DIALOGS_CUPDATEDLG_H
#define KVX_UI_DIALOGS_CUPDATEDLG_H

#include "fw/CDialog.h"

class CHyperLink;
class QLabel;

/// The update notice: the installed and the offered version, and a link to the address
/// from which the new version is downloaded. OK closes it.
class CUpdateDlg : public fw::CDialog {
    Q_OBJECT
public:
    CUpdateDlg(const QString& currentVersion, const QString& newVersion, const QString& downloadAddress,
        QWidget* parent = nullptr);

    QLabel* textLabel() const { return m_text; }
    CHyperLink* link() const { return m_link; }

private:
    QLabel* m_text;
    CHyperLink* m_link;
};

#endif
