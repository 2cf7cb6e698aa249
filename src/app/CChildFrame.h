#ifndef KVX_APP_CCHILDFRAME_H
#define KVX_APP_CCHILDFRAME_H

#include "app/CMDIUpdateChildWnd.h"

#include <QEvent>

#include <array>

class CDRNSplitterWnd;
class CFilterTreeSplitterWnd;
class CJBSObject;
class CProjectTreeView;
class QToolBar;
class QTreeWidgetItem;

/// The window of one open project: on the left the transit search box above the project
/// tree, on the right the page of the node selected in the tree (CDRNSplitterWnd), and five
/// page toolbars of which the page shown brings its own. It opens maximised and refuses
/// files dragged onto it, so that they do not reach the main frame.
///
/// Commands: show or hide the current page's toolbar (IdViewToolbar; other pages leave it
/// to the main frame's toolbar); update of the Ex, EMC and fire-resistance flags
/// (13022-13024).
class CChildFrame : public CMDIUpdateChildWnd {
    Q_OBJECT
public:
    /// The page toolbars: 1 and 2 packing plan (transit without and with a configuration),
    /// 3 specification and import reports, 4 transit drawing, 5 project drawings.
    enum PageToolBar {
        PackingPlanToolBar = 1,
        ConfiguredPackingPlanToolBar,
        SpecificationToolBar,
        DrawingToolBar,
        DrawingsToolBar
    };

    CChildFrame();

    CDRNSplitterWnd* GetMainSplitter() const { return m_mainSplitter; }
    CFilterTreeSplitterWnd* GetLeftSplitter() const { return m_leftSplitter; }
    /// The project tree; null when the frame has none.
    CProjectTreeView* GetTreeView() const;
    /// Page toolbar `which`; null before the frame is built.
    QToolBar* GetPageToolBar(PageToolBar which) const;

    /// The page of the tree's selected node: node type 0 gives 1, 1 gives 2, 2 gives 3, 6 and
    /// 7 give 11, 8 to 10 themselves, any other 6; 0 without tree or selection.
    int GetSelectedPageType() const;
    /// Whether the transit of the packing-plan page has no configuration (toolbar 1 rather
    /// than toolbar 2); set by the page switch and by the packing-plan view.
    void SetNoConfiguration(bool noConfiguration) { m_noConfiguration = noConfiguration; }
    /// Shows the toolbars of page `page` showing `object` and hides the others.
    void ShowPageToolBars(int page, CJBSObject* object);
    /// Checks (`check` 1) or unchecks (0) button `id` of the first visible page toolbar, in
    /// their order; 1 when that toolbar has the button, 0 when it has none or no page toolbar
    /// is visible.
    int CheckToolbarButton(int id, int check);
    /// Selects the first visible tree node of the journal import (type 14); clears the
    /// selection when there is none. The page is not switched: the import runs from the
    /// journal import page, which is shown already.
    void SelectJournalImportNode();
    /// Shows the import summary (page 20) for the first visible node of type 18, with that
    /// node's status text, and selects that node without switching to its page again.
    void ShowImportSummary();

    /// Project windows open maximised unless asked otherwise, with the keyboard in the
    /// project tree.
    void ActivateFrame(int showCommand = ShowDefault) override;
    /// A project window that becomes active shows its tree's status text: the status bar is
    /// shared by every project window.
    void OnMDIActivate(bool activate, fw::CMDIChildWnd* activated, fw::CMDIChildWnd* deactivated) override;
    bool OnCreateClient(const fw::CCreateContext* context) override;
    bool OnCmdMsg(int id, fw::CmdCode code, fw::CCmdUI* ui) override;

    void OnUpdateViewToolbar(fw::CCmdUI* ui);
    bool OnViewToolbar();
    void OnUpdateTransitFlags(fw::CCmdUI* ui);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool createPageToolBars();
    /// The toolbar of the current page for the toolbar command; null for pages without one.
    QToolBar* currentPageToolBar() const;
    /// The first item of node type `type` in the tree's visible order; null when none.
    QTreeWidgetItem* firstVisibleNode(int type) const;
    /// Makes `item` (null: none) the tree's current item without the tree's switch to its
    /// page, for a page the frame shows itself.
    void selectQuietly(QTreeWidgetItem* item) const;
    void passOnCablesPipesDiamsRefresh(QEvent::Type type);

    bool m_noConfiguration = false;
    CDRNSplitterWnd* m_mainSplitter = nullptr;
    CFilterTreeSplitterWnd* m_leftSplitter = nullptr;
    std::array<QToolBar*, 5> m_pageToolBars {};
};

#endif
