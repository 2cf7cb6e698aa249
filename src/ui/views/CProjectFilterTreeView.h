#ifndef KVX_UI_VIEWS_CPROJECTFILTERTREEVIEW_H
#define KVX_UI_VIEWS_CPROJECTFILTERTREEVIEW_H

#include "fw/CFormView.h"

class QLineEdit;

/// The transit search box above the project tree: a form with one text field.
class CProjectFilterTreeView : public fw::CFormView {
    Q_OBJECT
public:
    CProjectFilterTreeView();

    QLineEdit* searchText() const { return m_searchText; }

private:
    QLineEdit* m_searchText;
};

#endif
