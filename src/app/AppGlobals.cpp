/*
 * Hands out message types and the auto-save lock from function-local statics, which C++
 * initialises once even when threads race to the first call.
 */
#include "app/AppGlobals.h"

#include "fw/RegisteredMessage.h"
#include "ui/dialogs/CTransitForm.h"

namespace AppGlobals {

QEvent::Type cablesPipesDiamsRefreshMessage()
{
    // The form owns this type, so sender and receiver compare the same value.
    return CTransitForm::CablesPipesDiamsRefreshMessage();
}

QEvent::Type verticalScrollBarRefreshMessage()
{
    static const QEvent::Type type
        = RegisteredMessage::id(QStringLiteral("CPackingPlanView::VerticalScrollBarRefresh"));
    return type;
}

QEvent::Type saveVisibleViewDataMessage()
{
    static const QEvent::Type type
        = RegisteredMessage::id(QStringLiteral("CMainFrame::SaveVisibleViewData"));
    return type;
}

std::recursive_mutex& autoSaveLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace AppGlobals
