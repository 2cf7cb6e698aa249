/*
 * Passes the text typed in a search box on to the project tree in the same splitter. A change of
 * text reaches OnSearchTextChanged, which finds the tree, applies the filter, sets the button's
 * mode and takes the focus back. Clearing only empties the box and lets that same signal do the
 * rest.
 */
#include "ui/views/CProjectFilterTreeView.h"

#include "fw/CSplitterWnd.h"
#include "fw/CWaitCursor.h"
#include "ui/controls/CFilterEditBrowse.h"
#include "ui/views/CProjectTreeView.h"

#include <QLabel>
#include <QVBoxLayout>

CProjectFilterTreeView::CProjectFilterTreeView()
    : m_searchText(new CFilterEditBrowse(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Поиск ввода:"), this);
    label->setBuddy(m_searchText);
    layout->addWidget(label);
    layout->addWidget(m_searchText);
    layout->addStretch();
    // textChanged, unlike textEdited, also fires for changes made by code, which ClearSearch
    // relies on.
    connect(m_searchText, &QLineEdit::textChanged, this, &CProjectFilterTreeView::OnSearchTextChanged);
    connect(m_searchText, &CFilterEditBrowse::clearRequested, this, &CProjectFilterTreeView::ClearSearch);
}

void CProjectFilterTreeView::OnActivateView(
    bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    fw::CView::OnActivateView(activate, activateView, deactiveView);
}

void CProjectFilterTreeView::OnInitialUpdate()
{
    m_searchText->SetClearMode(true);
}

CProjectTreeView* CProjectFilterTreeView::GetTreeView() const
{
    // Works only while the box is a direct child of the splitter and the tree is its pane in row
    // 1, column 0.
    auto* splitter = qobject_cast<fw::CSplitterWnd*>(parentWidget());
    return splitter ? qobject_cast<CProjectTreeView*>(splitter->GetPane(1, 0)) : nullptr;
}

void CProjectFilterTreeView::applyToTree(const QString& text)
{
    CProjectTreeView* tree = GetTreeView();
    if (!tree)
        return;
    const fw::CWaitCursor wait;
    tree->ApplyFilter(text);
}

void CProjectFilterTreeView::OnSearchTextChanged()
{
    if (!GetTreeView())
        return;
    const QString text = m_searchText->text();
    applyToTree(text);
    m_searchText->SetClearMode(text.isEmpty());
    // Selecting the project's node gave the focus to its page.
    m_searchText->setFocus();
}

void CProjectFilterTreeView::ClearSearch()
{
    // The emptied text brings every transit back, as when it is erased.
    m_searchText->clear();
}
