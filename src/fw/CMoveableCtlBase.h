#ifndef KVX_FW_CMOVEABLECTLBASE_H
#define KVX_FW_CMOVEABLECTLBASE_H

#include <vector>

class QWidget;

/// Anchoring data of a control in a resizable form or dialog: the gap (in dialog units) to
/// the anchor line that moves it on each axis, on which side of that line it lies, and the
/// controls that hang on each of its own edges. A move propagates from control to control
/// along these lists (see CMoveableCtl and CResizableCtl).
class CMoveableCtlBase {
public:
    CMoveableCtlBase() = default;
    CMoveableCtlBase(const CMoveableCtlBase&) = delete;
    CMoveableCtlBase& operator=(const CMoveableCtlBase&) = delete;
    /// The dependent controls are not touched.
    virtual ~CMoveableCtlBase() = default;

    /// Moves the control horizontally after the anchor line at `x` (parent client pixels).
    /// Does nothing in this base.
    virtual void MoveHorz(int x);
    /// Moves the control vertically after the anchor line at `y`. Does nothing in this base.
    virtual void MoveVert(int y);

    /// MoveHorz(x) on every control of m_vecLeftDependents, in list order; null entries skipped.
    void NotifyLeftEdge(int x);
    /// MoveVert(y) on every control of m_vecTopDependents.
    void NotifyTopEdge(int y);
    /// MoveHorz(x) on every control of m_vecRightDependents.
    void NotifyRightEdge(int x);
    /// MoveVert(y) on every control of m_vecBottomDependents.
    void NotifyBottomEdge(int y);

    /// Horizontal gap in dialog units to the anchor line; -1: not anchored horizontally.
    int m_nOffsetX = -1;
    /// Vertical gap in dialog units to the anchor line; -1: not anchored vertically.
    int m_nOffsetY = -1;
    /// True: the control's right edge lies m_nOffsetX before the anchor line; false: its left
    /// edge lies m_nOffsetX after it.
    bool m_bLeftOfAnchor = false;
    /// True: the control's bottom edge lies m_nOffsetY above the anchor line; false: its top
    /// edge lies m_nOffsetY below it.
    bool m_bAboveAnchor = false;
    std::vector<CMoveableCtlBase*> m_vecLeftDependents;
    std::vector<CMoveableCtlBase*> m_vecTopDependents;
    std::vector<CMoveableCtlBase*> m_vecRightDependents;
    std::vector<CMoveableCtlBase*> m_vecBottomDependents;

protected:
    /// The move of `control` (this object's widget) along one axis to the anchor line; does
    /// nothing when it is not anchored on that axis, has no parent, or is already moving (an
    /// anchoring cycle, which would otherwise never end).
    void moveAlongAnchor(QWidget* control, bool horizontal, int anchor);
    /// Whether the control is in the middle of a move of its own (guards against cycles).
    bool m_bMoving = false;
};

#endif
