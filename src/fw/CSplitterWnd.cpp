/*
 * Lays out panes in a single row or column on top of QSplitter, finding each pane by its control
 * id instead of a stored pointer. CreateStatic() comes first: it fixes the counts, sizes the
 * per-pane tables and sets the orientation that the other methods read. Views, scroll areas and
 * ideal sizes are then recorded by pane index, and RecalcLayout() looks the panes up again and
 * arranges them. Pages can therefore change places by exchanging ids, followed by a new layout.
 */
#include "fw/CSplitterWnd.h"

#include "fw/CFrameWnd.h"
#include "fw/CView.h"
#include "fw/ControlId.h"

#include <QScrollArea>

#include <algorithm>

namespace fw {

namespace {
/// Control ids of panes advance by this much per row.
const int paneIdsPerRow = 16;
} // namespace

CSplitterWnd::CSplitterWnd() = default;

bool CSplitterWnd::CreateStatic(QWidget* parent, int rows, int cols, int id)
{
    // The panes form a line: 1 by 3 and 2 by 1 pass, while 2 by 2 and 0 by 1 are refused before
    // any member changes.
    if (rows < 1 || cols < 1 || (rows > 1 && cols > 1))
        return false;
    m_rows = rows;
    m_cols = cols;
    // -1 marks an ideal size not given yet; RecalcLayout() then uses the pane's size hint.
    m_ideal.assign(paneCount(), -1);
    m_scrollers.assign(paneCount(), nullptr);
    setOrientation(rows > 1 ? Qt::Vertical : Qt::Horizontal);
    setChildrenCollapsible(false);
    setParent(parent);
    setControlId(this, id);
    return true;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const
{
    // Pane (1, 0) gets 59648 + 16 = 59664.
    return IdPaneFirst + row * paneIdsPerRow + col;
}

bool CSplitterWnd::CreateView(int row, int col, const ViewFactory& viewClass, QSize initialSize,
                              const CCreateContext* context)
{
    const CCreateContext paneContext{viewClass, context ? context->m_pCurrentDoc : nullptr};
    CView* view = paneContext.CreateView(this, IdFromRowCol(row, col));
    if (!view)
        return false;
    const int index = row * m_cols + col;
    // A size set earlier through SetColumnInfo() or SetRowInfo() wins. Only the extent along the
    // splitter is kept.
    if (m_ideal[index] < 0)
        m_ideal[index] = orientation() == Qt::Horizontal ? initialSize.width() : initialSize.height();
    RecalcLayout();
    return true;
}

QWidget* CSplitterWnd::GetPane(int row, int col) const
{
    const int id = IdFromRowCol(row, col);
    // A pane just named by its id stands in the splitter until the next layout.
    if (QWidget* named = childWithControlId(this, id))
        return named;
    QScrollArea* area = scroller(row * m_cols + col);
    QWidget* held = area ? area->widget() : nullptr;
    // The held widget may have been given another id since the last layout, and is then no longer
    // this pane.
    return held && controlId(held) == id ? held : nullptr;
}

void CSplitterWnd::SetPaneScrolls(int row, int col)
{
    const int index = row * m_cols + col;
    if (row < 0 || col < 0 || index >= paneCount() || m_scrollers[index])
        return;
    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The pane's own controls take the keyboard; the area only brings the focused one into view.
    area->setFocusPolicy(Qt::NoFocus);
    m_scrollers[index] = area;
    RecalcLayout();
}

QScrollArea* CSplitterWnd::scroller(int index) const
{
    return index >= 0 && index < int(m_scrollers.size()) ? m_scrollers[index] : nullptr;
}

void CSplitterWnd::holdIn(QScrollArea* area, QWidget* pane)
{
    if (area->widget() == pane)
        return;
    // Hidden before it leaves the area, so that it is no window of its own on the way back.
    if (QWidget* previous = area->widget())
        previous->hide();
    // setWidget() deletes a widget the area still owns, so the old page is taken out first and
    // survives as a child of the splitter.
    if (QWidget* previous = area->takeWidget())
        previous->setParent(this);
    area->setWidget(pane);
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum)
{
    if (orientation() != Qt::Horizontal || col < 0 || col >= m_cols)
        return;
    m_ideal[col] = ideal;
    // The minimum goes to the widget that is the pane now, so the pane must already exist. The
    // ideal size waits for the next RecalcLayout().
    if (QWidget* pane = GetPane(0, col))
        pane->setMinimumWidth(minimum);
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum)
{
    if (orientation() != Qt::Vertical || row < 0 || row >= m_rows)
        return;
    m_ideal[row] = ideal;
    if (QWidget* pane = GetPane(row, 0))
        pane->setMinimumHeight(minimum);
}

void CSplitterWnd::SetActivePane(int row, int col)
{
    CView* view = CView::fromWidget(GetPane(row, col));
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (frame)
        frame->SetActiveView(view);
}

int CSplitterWnd::idealSize(int index) const
{
    return index < int(m_ideal.size()) ? m_ideal[index] : -1;
}

void CSplitterWnd::RecalcLayout()
{
    const bool horizontal = orientation() == Qt::Horizontal;
    QList<QWidget*> panes;
    QList<int> sizes;
    for (int index = 0; index < paneCount(); ++index) {
        // Index 2 is pane (0, 2) in a row of three and pane (2, 0) in a column.
        QWidget* pane = GetPane(index / m_cols, index % m_cols);
        if (!pane)
            continue;
        const QSize hint = pane->sizeHint();
        const int ideal = idealSize(index);
        if (QScrollArea* area = scroller(index)) {
            holdIn(area, pane);
            pane->show();
            // The splitter arranges the area from here on, but the size hint came from the pane
            // itself.
            pane = area;
        }
        panes.append(pane);
        sizes.append(ideal >= 0 ? ideal : (horizontal ? hint.width() : hint.height()));
    }
    for (int index = 0; index < count(); ++index) {
        if (!panes.contains(widget(index)))
            widget(index)->hide();
    }
    if (panes.isEmpty())
        return;
    // The panes keep their ideal sizes; the last one takes what is left.
    int rest = horizontal ? width() : height();
    for (int index = 0; index < panes.size(); ++index) {
        insertWidget(index, panes[index]);
        panes[index]->show();
        const bool last = index + 1 == panes.size();
        setStretchFactor(index, last ? 1 : 0);
        // Each pane but the last also costs one handle: with width 800, handles of 5 and ideals
        // 200, 100 and 50, the last pane gets 800 - 205 - 105 = 490.
        rest -= last ? 0 : sizes[index] + handleWidth();
    }
    sizes.last() = std::max(rest, sizes.last());
    setSizes(sizes);
}

} // namespace fw
