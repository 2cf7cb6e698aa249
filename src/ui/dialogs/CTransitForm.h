#ifndef KVX_UI_DIALOGS_CTRANSITFORM_H
#define KVX_UI_DIALOGS_CTRANSITFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

#include <QEvent>

class CJBSTransit;
class ProjectDocument;

/// A right-pane form that shows one transit of a project window, and the owner its child
/// dialogs reach the transit and the project document through. The transit is not owned.
/// On the message CablesPipesDiamsRefreshMessage() the form reloads itself from its transit.
class CTransitForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    using fw::CFormView::CFormView;

    /// The transit shown; null until LoadFromModel() and after ResetForm().
    CJBSTransit* GetTransit() const { return m_transit; }
    /// The document of the form when it is a project's; null otherwise.
    ProjectDocument* GetProjectDocument() const;

    /// Marks the transit and the document modified and shows or removes the transit's
    /// packing-plan node as its modules type asks; nothing without a document or transit.
    void NotifyDocument();
    /// Selects the node after the selected one in the project tree of the form's document;
    /// false, with nothing done, without a document or a tree.
    bool SelectNextTreeNode();

    /// The message "CTransitForm::CablesPipesDiamsRefresh", which the main frame posts to the
    /// forms of every project window after a reference book changed (marks carry the
    /// diameters): the forms that list cables or pipes reload them.
    static QEvent::Type CablesPipesDiamsRefreshMessage();

    /// Loads the form again from the transit it shows; nothing without one. Returns 1.
    virtual int CablesPipesDiamsRefresh();

protected:
    bool event(QEvent* event) override;

    CJBSTransit* m_transit = nullptr;
};

#endif
