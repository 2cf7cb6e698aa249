#ifndef KVX_FW_CSPLITTERWND_H
#define KVX_FW_CSPLITTERWND_H

#include "fw/CCreateContext.h"
#include "fw/CommandIds.h"

#include <QSize>
#include <QSplitter>

#include <vector>

class QScrollArea;

namespace fw {

class CView;

/// A static splitter of one row or one column of panes. Pane (row, col) is the child widget
/// whose control id is IdFromRowCol(row, col); other children (pages kept for later) stay
/// hidden. A splitter can itself be the pane of another splitter.
class CSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    CSplitterWnd();

    /// Makes the splitter a child of `parent` with `rows` by `cols` panes and control id
    /// `id`. False unless one of the counts is 1 and both are at least 1.
    bool CreateStatic(QWidget* parent, int rows, int cols, int id = IdPaneFirst);
    /// The control id of pane (row, col).
    int IdFromRowCol(int row, int col) const;

    /// Creates the view of `viewClass` for the context's document as pane (row, col), with
    /// `initialSize` as the pane's ideal size unless one was set. False when no view is made.
    bool CreateView(int row, int col, const ViewFactory& viewClass, QSize initialSize,
                    const CCreateContext* context);
    /// The widget that is pane (row, col); null when none.
    QWidget* GetPane(int row, int col) const;
    /// The ideal and minimum width of column `col` (for a splitter of one row).
    void SetColumnInfo(int col, int ideal, int minimum);
    /// The ideal and minimum height of row `row` (for a splitter of one column).
    void SetRowInfo(int row, int ideal, int minimum);
    /// Makes the view in pane (row, col) the frame's active view; nothing when it is no view.
    void SetActivePane(int row, int col);
    /// From now on pane (row, col) stands in a scroll area: given less room than its least
    /// size, it keeps that size and scrolls rather than being squeezed or cut at the edge. The
    /// pane is still found, and replaced, by its control id.
    void SetPaneScrolls(int row, int col);
    /// Puts the panes in their places and shows them, each with its ideal size but the last,
    /// which takes the rest; hides every other child widget.
    void RecalcLayout();

private:
    int paneCount() const { return m_rows * m_cols; }
    /// Ideal size of pane `index` along the splitter; -1 when none was given.
    int idealSize(int index) const;
    /// The scroll area that pane `index` stands in; null when it stands in the splitter.
    QScrollArea* scroller(int index) const;
    /// Puts `pane` into `area` in place of the widget it held, which goes back to the
    /// splitter, hidden.
    void holdIn(QScrollArea* area, QWidget* pane);

    int m_rows = 0;
    int m_cols = 0;
    std::vector<int> m_ideal;
    std::vector<QScrollArea*> m_scrollers;
};

} // namespace fw

#endif
