/*
 * Makes a view with the context's factory and attaches it to its parent, control id and document.
 */
#include "fw/CCreateContext.h"

#include "fw/CDocument.h"
#include "fw/CView.h"
#include "fw/ControlId.h"

#include <QWidget>

namespace fw {

CView* CCreateContext::CreateView(QWidget* parent, int id) const
{
    if (!m_pNewViewClass)
        return nullptr;
    CView* view = m_pNewViewClass();
    if (!view)
        return nullptr;
    view->widget()->setParent(parent);
    setControlId(view->widget(), id);
    // Joined last, so the document's view-list notification finds the view already placed and
    // numbered.
    if (m_pCurrentDoc)
        m_pCurrentDoc->AddView(view);
    return view;
}

} // namespace fw
