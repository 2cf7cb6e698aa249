#include "ui/dialogs/CTransitForm.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "fw/RegisteredMessage.h"

ProjectDocument* CTransitForm::GetProjectDocument() const
{
    return dynamic_cast<ProjectDocument*>(GetDocument());
}

QEvent::Type CTransitForm::CablesPipesDiamsRefreshMessage()
{
    static const QEvent::Type type = RegisteredMessage::id(QStringLiteral("CTransitForm::CablesPipesDiamsRefresh"));
    return type;
}
