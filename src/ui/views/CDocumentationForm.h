#ifndef KVX_UI_VIEWS_CDOCUMENTATIONFORM_H
#define KVX_UI_VIEWS_CDOCUMENTATIONFORM_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

/// The page of the project's documentation node: a fixed text that points to the project's
/// specification and drawings, bound to nothing of the model.
class CDocumentationForm : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    CDocumentationForm();

    void SaveToModel(int) override {}
    void LoadFromModel(CJBSObject*) override {}
    void ResetForm() override {}
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;
};

#endif
