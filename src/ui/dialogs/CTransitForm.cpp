#include "ui/dialogs/CTransitForm.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSTransit.h"

ProjectDocument* CTransitForm::GetProjectDocument() const
{
    return dynamic_cast<ProjectDocument*>(GetDocument());
}

QEvent::Type CTransitForm::CablesPipesDiamsRefreshMessage()
{
    static const QEvent::Type type = RegisteredMessage::id(QStringLiteral("CTransitForm::CablesPipesDiamsRefresh"));
    return type;
}

int CTransitForm::CablesPipesDiamsRefresh()
{
    if (m_transit)
        LoadFromModel(m_transit);
    return 1;
}

bool CTransitForm::event(QEvent* event)
{
    if (event->type() == CablesPipesDiamsRefreshMessage()) {
        CablesPipesDiamsRefresh();
        return true;
    }
    return fw::CFormView::event(event);
}
