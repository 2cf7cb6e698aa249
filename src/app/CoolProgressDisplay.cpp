/*
 * Forwards auto-design's progress calls to one dialog: Prepare resets it, RunModal blocks in its
 * modal loop, and Close acts only while it is visible.
 */
#include "app/CoolProgressDisplay.h"

#include "ui/dialogs/CCoolProgressDlg.h"

#include <QString>

CoolProgressDisplay::CoolProgressDisplay(CCoolProgressDlg& dialog) : m_dialog(dialog) {}

void CoolProgressDisplay::Prepare(const QString& caption, int maximum)
{
    m_dialog.SetCancelled(false);
    m_dialog.SetMax(maximum);
    m_dialog.SetCaption(caption);
}

void CoolProgressDisplay::RunModal(const std::function<void()>& cancelPath)
{
    m_dialog.SetCancelPath(cancelPath);
    m_dialog.DoModal();
    // Dropped once the loop returns, so that a later showing cannot call into a finished run.
    m_dialog.SetCancelPath({});
}

bool CoolProgressDisplay::IsWindowCreated() const
{
    return m_dialog.isVisible();
}

void CoolProgressDisplay::SetText(const QString& text)
{
    m_dialog.SetText(text);
}

void CoolProgressDisplay::SetPos(int position)
{
    m_dialog.SetPos(position);
}

void CoolProgressDisplay::Close()
{
    if (m_dialog.isVisible())
        m_dialog.Close();
}
