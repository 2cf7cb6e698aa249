/*
 * Passes an update handler's wishes to a QAction, if there is one, and records the enabled state
 * and the routing request for the caller to read.
 */
#include "fw/CCmdUI.h"

#include <QAction>

namespace fw {

CCmdUI::CCmdUI(int id, QAction* action)
    : m_id(id)
    , m_action(action)
{
}

void CCmdUI::Enable(bool on)
{
    m_enabled = on;
    // Set even when the value stays the same, so an explicit Enable(true) differs from the
    // untouched default.
    m_enableChanged = true;
    if (m_action)
        m_action->setEnabled(on);
}

void CCmdUI::SetCheck(int check)
{
    if (!m_action)
        return;
    m_action->setCheckable(true);
    m_action->setChecked(check != 0);
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const QString& text)
{
    if (m_action)
        m_action->setText(text);
}

void CCmdUI::ContinueRouting()
{
    m_continueRouting = true;
}

bool CCmdUI::takeContinueRouting()
{
    const bool requested = m_continueRouting;
    // Cleared on reading, so the next handler given this object starts without an old request.
    m_continueRouting = false;
    return requested;
}

} // namespace fw
