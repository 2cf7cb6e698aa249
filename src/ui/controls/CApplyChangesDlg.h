#ifndef KVX_UI_CONTROLS_CAPPLYCHANGESDLG_H
#define KVX_UI_CONTROLS_CAPPLYCHANGESDLG_H

#include "fw/CDialog.h"
#include "platform/MessageService.h"

#include <QString>

class QCheckBox;
class QLabel;

/// A yes/no question with the check box "Применить для всех следующих загружаемых марок":
/// the importers of reference marks ask it for each mark that already exists and stop asking
/// once the box comes back ticked. "Да" ends the dialog with IdOk, "Нет" and the close box
/// with IdCancel; either way the state of the box is kept. The box is cleared whenever the
/// dialog opens.
class CApplyChangesDlg : public fw::CDialog {
    Q_OBJECT
public:
    /// Control ids of the question, the check box and the two buttons (also their object
    /// names).
    enum : int { MessageId = 40119, CheckId = 40149, YesId = 1, NoId = 2 };

    explicit CApplyChangesDlg(const QString& message, QWidget* parent = nullptr);

    /// Asks `text` over the active window: the question of the program's message service.
    /// The question stands beside that window (a progress window of an import) where the
    /// screen has room, so that both can be read.
    static MessageService::ApplyToAllAnswer Ask(const QString& text);

    /// Whether the box was ticked when the dialog last closed.
    bool IsApplyToAll() const { return m_bApplyToAll; }

    bool OnInitDialog() override;
    /// Moves the dialog below, above, right or left of `covered`, the first place that keeps
    /// it whole on the screen; where none does it stays where it is.
    void PlaceBeside(const QWidget& covered);
    void OnOK() override;
    void OnCancel() override;

private:
    bool m_bApplyToAll = false;
    QCheckBox* m_btnApplyToAll;
    QLabel* m_message;
};

#endif
