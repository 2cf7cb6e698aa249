#ifndef KVX_UI_DIALOGS_CTRANSITFORM_H
#define KVX_UI_DIALOGS_CTRANSITFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

class CJBSTransit;
class ProjectDocument;

/// A right-pane form that shows one transit of a project window, and the owner its child
/// dialogs reach the transit and the project document through. The transit is not owned.
class CTransitForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    using fw::CFormView::CFormView;

    /// The transit shown; null until LoadFromModel() and after ResetForm().
    CJBSTransit* GetTransit() const { return m_transit; }
    /// The document of the form when it is a project's; null otherwise.
    ProjectDocument* GetProjectDocument() const;

protected:
    CJBSTransit* m_transit = nullptr;
};

#endif
