/*
 * Ties a transit's form to its project document, the project tree and the refresh message. The
 * document and the transit may both be missing, so the methods check for what they need. The
 * refresh message goes through event() to a virtual reload, so a derived form can replace the
 * reload and keep the dispatch.
 */
#include "ui/dialogs/CTransitForm.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "fw/ProjectTree.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSTransit.h"
#include "ui/dialogs/ShownFormLoad.h"

ProjectDocument* CTransitForm::GetProjectDocument() const
{
    return dynamic_cast<ProjectDocument*>(GetDocument());
}

void CTransitForm::NotifyDocument()
{
    ProjectDocument* document = GetProjectDocument();
    if (!document || !m_transit)
        return;
    document->SetModifiedAndRefresh(true, m_transit);
    document->ShowPackingPlanNode(m_transit->HasStandardModulesType());
}

bool CTransitForm::SelectNextTreeNode()
{
    fw::CDocument* document = GetDocument();
    if (!document)
        return false;
    for (fw::CView* view : document->GetViews()) {
        if (auto* tree = dynamic_cast<ProjectTree*>(view)) {
            tree->SelectNextSibling();
            return true;
        }
    }
    return false;
}

QEvent::Type CTransitForm::CablesPipesDiamsRefreshMessage()
{
    // The static keeps the id from the first call, so event() compares against one fixed value.
    static const QEvent::Type type = RegisteredMessage::id(QStringLiteral("CTransitForm::CablesPipesDiamsRefresh"));
    return type;
}

int CTransitForm::CablesPipesDiamsRefresh()
{
    if (m_transit)
        LoadShownForm(*this, m_transit, GetProjectDocument());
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
