#ifndef KVX_FW_CCMDUI_H
#define KVX_FW_CCMDUI_H

#include <QString>

class QAction;

namespace fw {

/// One update request for a command's menu item or toolbar button: the update handler that
/// receives it enables, checks or renames the item. Without an action it only records the
/// state, which is how the router asks whether a command is enabled.
class CCmdUI {
public:
    CCmdUI(int id, QAction* action);

    int id() const { return m_id; }
    QAction* action() const { return m_action; }

    void Enable(bool on = true);
    /// 0 clears the check mark, any other value sets it.
    void SetCheck(int check = 1);
    /// A check mark shown as a radio mark; the same state as SetCheck().
    void SetRadio(bool on = true);
    void SetText(const QString& text);
    /// The handler declines: the request goes on to the next command target.
    void ContinueRouting();

    bool isEnabled() const { return m_enabled; }
    /// Whether a handler has called Enable() (else the router decides from the handlers).
    bool isEnableChanged() const { return m_enableChanged; }
    /// Reads and clears the continue-routing request.
    bool takeContinueRouting();

private:
    int m_id;
    QAction* m_action;
    bool m_enabled = true;
    bool m_enableChanged = false;
    bool m_continueRouting = false;
};

} // namespace fw

#endif
