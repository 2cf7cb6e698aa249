/*
 * Passes auto-design's notifications to the document; showing the packing-plan node goes through
 * the UI thread while the caller waits.
 */
#include "app/DocumentAutoDesignHost.h"

#include "app/CDRNDoc.h"
#include "platform/UiThread.h"

DocumentAutoDesignHost::DocumentAutoDesignHost(CDRNDoc& document) : m_document(document) {}

void DocumentAutoDesignHost::SetModifiedAndRefresh(bool modified, CJBSObject* object)
{
    m_document.SetModifiedAndRefresh(modified, object);
}

void DocumentAutoDesignHost::ShowPackingPlanNode(bool show)
{
    UiThread::invokeBlocking([this, show] { m_document.ShowPackingPlanNode(show); });
}
