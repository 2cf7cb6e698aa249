#ifndef KVX_UI_VIEWS_CEMPTYPAGE_H
#define KVX_UI_VIEWS_CEMPTYPAGE_H

#include "fw/CDRNForm.h"
#include "fw/CFormView.h"

/// A right-pane page without controls, for the page types whose forms the program does not
/// have yet: it keeps the object it is given and shows nothing.
class CEmptyPage : public fw::CFormView, public CDRNForm {
    Q_OBJECT
public:
    /// A page standing for page type `page`.
    explicit CEmptyPage(int page);

    int GetPage() const { return m_page; }
    CJBSObject* GetObject() const { return m_object; }

    void SaveToModel(int hint) override;
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

private:
    int m_page;
    CJBSObject* m_object = nullptr;
};

#endif
