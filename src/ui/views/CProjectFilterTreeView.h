#ifndef KVX_UI_VIEWS_CPROJECTFILTERTREEVIEW_H
#define KVX_UI_VIEWS_CPROJECTFILTERTREEVIEW_H

#include "fw/CFormView.h"

class CFilterEditBrowse;
class CProjectTreeView;

/// The transit search box above the project tree: as the user types, the tree keeps only the
/// transits whose names contain the text (letter case counts); the button at the end of the
/// box clears the search and brings every transit back. The keyboard focus stays in the box.
class CProjectFilterTreeView : public fw::CFormView {
    Q_OBJECT
public:
    CProjectFilterTreeView();

    CFilterEditBrowse* searchText() const { return m_searchText; }

    /// The button shows the magnifier.
    void OnInitialUpdate() override;
    /// The box is no page: the menu stays the one of the page shown.
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;
    /// Filters the tree with the box's text, under the wait cursor.
    void OnSearchTextChanged();
    /// Empties the box and brings every transit back.
    void ClearSearch();
    /// The project tree below the box in the parent splitter; null when there is none.
    CProjectTreeView* GetTreeView() const;

private:
    void applyToTree(const QString& text);

    CFilterEditBrowse* m_searchText;
};

#endif
