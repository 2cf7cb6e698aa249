#ifndef KVX_FW_CMOVEABLECTL_H
#define KVX_FW_CMOVEABLECTL_H

#include "fw/CMoveableCtlBase.h"

/// A control of widget class `T` that its anchor control moves: when the anchor's edge moves
/// to a new line, the control keeps its gap to that line (its size stays) and moves the
/// controls that hang on its own edges in turn. Built with `T`'s own constructor arguments.
///
///     CMoveableCtl<QPushButton> m_btnAdd;   // in the form
///     m_btnAdd.m_nOffsetX = 0; m_btnAdd.m_bLeftOfAnchor = true;
///     m_list.m_vecRightDependents.push_back(&m_btnAdd);
template <class T>
class CMoveableCtl : public T, public CMoveableCtlBase {
public:
    using T::T;

    void MoveHorz(int x) override { moveAlongAnchor(this, true, x); }
    void MoveVert(int y) override { moveAlongAnchor(this, false, y); }
};

#endif
