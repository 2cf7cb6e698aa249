#ifndef KVX_UI_DIALOGS_CLOGODLG_H
#define KVX_UI_DIALOGS_CLOGODLG_H

#include "fw/CDialog.h"

#include <QPixmap>

#include <optional>

class QLabel;

/// A dialog that shows the program's small logo (75 by 18 pixels, in the button colours of
/// the palette) in its logo label while it is open; OK and Cancel put back what the label
/// showed before.
class CLogoDlg : public fw::CDialog {
    Q_OBJECT
public:
    explicit CLogoDlg(QWidget* parent = nullptr);

    /// Puts the logo into the logo label.
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// Puts back what the logo label showed before the logo; nothing when the logo is not in.
    void RestoreLogo();

    QLabel* logoLabel() const { return m_logo; }

private:
    QLabel* m_logo;
    std::optional<QPixmap> m_previousImage;
};

#endif
