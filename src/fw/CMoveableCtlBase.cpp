/*
 * Passes edge movements from control to control: a control told of its anchor's new line moves
 * itself, then reports its own new edges to its dependents, which do the same. The base MoveHorz()
 * and MoveVert() are empty, so a chain ends at a control that does not override them.
 */
#include "fw/CMoveableCtlBase.h"

#include "fw/DialogUnits.h"

#include <QWidget>

namespace {

void notifyAll(const std::vector<CMoveableCtlBase*>& dependents, bool horizontal, int edge)
{
    for (CMoveableCtlBase* dependent : dependents) {
        if (!dependent)
            continue;
        if (horizontal)
            dependent->MoveHorz(edge);
        else
            dependent->MoveVert(edge);
    }
}

} // namespace

void CMoveableCtlBase::MoveHorz(int)
{
}

void CMoveableCtlBase::MoveVert(int)
{
}

void CMoveableCtlBase::NotifyLeftEdge(int x)
{
    notifyAll(m_vecLeftDependents, true, x);
}

void CMoveableCtlBase::NotifyTopEdge(int y)
{
    notifyAll(m_vecTopDependents, false, y);
}

void CMoveableCtlBase::NotifyRightEdge(int x)
{
    notifyAll(m_vecRightDependents, true, x);
}

void CMoveableCtlBase::NotifyBottomEdge(int y)
{
    notifyAll(m_vecBottomDependents, false, y);
}

void CMoveableCtlBase::moveAlongAnchor(QWidget* control, bool horizontal, int anchor)
{
    const int offset = horizontal ? m_nOffsetX : m_nOffsetY;
    QWidget* parent = control->parentWidget();
    if (offset == -1 || !parent || m_bMoving)
        return;
    // Set before the dependents are notified, so that a cycle leading back here returns at the
    // check above.
    m_bMoving = true;
    const fw::DialogUnits units = fw::DialogUnits::of(parent);
    const QRect rect = control->geometry();
    if (horizontal) {
        const int gap = units.toPixelsX(offset);
        // With the anchor at 200, a gap of 10 pixels and a width of 50, left is 140 before the
        // line or 210 after it.
        const int left = m_bLeftOfAnchor ? anchor - gap - rect.width() : anchor + gap;
        control->move(left, rect.top());
        // The right edge is left + width, one pixel past QRect::right(), so gaps are measured from
        // the outer border.
        NotifyRightEdge(left + rect.width());
        NotifyLeftEdge(left);
    } else {
        const int gap = units.toPixelsY(offset);
        const int top = m_bAboveAnchor ? anchor - gap - rect.height() : anchor + gap;
        control->move(rect.left(), top);
        NotifyTopEdge(top);
        NotifyBottomEdge(top + rect.height());
    }
    control->update();
    m_bMoving = false;
}
