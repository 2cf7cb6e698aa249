#ifndef KVX_FW_CRESIZABLECTL_H
#define KVX_FW_CRESIZABLECTL_H

#include "fw/CMoveableCtl.h"

#include <QRect>

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

/// A control of widget class `T` that grows with its parent by a fraction of the parent's
/// growth (1/m_nDivX of the widening, 1/m_nDivY of the heightening; a divisor of 0 keeps that
/// size) and then moves the controls that hang on its right and bottom edges. It never
/// becomes smaller than its size at the first resize, and snaps back to that size while the
/// parent is smaller than its first size. The owning form calls OnParentSize() from its
/// resize handler with the parent's new client size.
template <class T>
class CResizableCtl : public CMoveableCtl<T> {
public:
    /// `T`'s own constructor arguments, then the horizontal and vertical divisors.
    template <class... Args, std::enable_if_t<(sizeof...(Args) >= 2), int> = 0>
    explicit CResizableCtl(Args&&... args)
        : CResizableCtl(std::forward_as_tuple(std::forward<Args>(args)...),
                        std::make_index_sequence<sizeof...(Args) - 2>())
    {
    }

    /// The parent's client area is now `cx` by `cy`. `nType` is not used. The first call fixes
    /// the reference size of the parent; the control's initial size is taken at the first
    /// call at which it has a parent.
    void OnParentSize(unsigned nType, int cx, int cy)
    {
        (void)nType;
        if (m_nLastCx == -1)
            m_nLastCx = m_nFirstCx = cx;
        if (m_nLastCy == -1)
            m_nLastCy = m_nFirstCy = cy;
        if (!this->parentWidget())
            return;
        const QRect rect = this->geometry();
        if (m_nInitWidth == -1)
            m_nInitWidth = rect.width();
        if (m_nInitHeight == -1)
            m_nInitHeight = rect.height();
        const double width = m_dWidth == -1.0 ? rect.width() : m_dWidth;
        const double height = m_dHeight == -1.0 ? rect.height() : m_dHeight;
        m_dWidth = grown(m_nDivX, cx, m_nFirstCx, m_nLastCx, m_nInitWidth, width);
        m_dHeight = grown(m_nDivY, cy, m_nFirstCy, m_nLastCy, m_nInitHeight, height);
        const int newWidth = std::max(static_cast<int>(m_dWidth), m_nInitWidth);
        const int newHeight = std::max(static_cast<int>(m_dHeight), m_nInitHeight);
        this->setGeometry(rect.left(), rect.top(), newWidth, newHeight);
        m_nLastCx = std::max(cx, m_nFirstCx);
        m_nLastCy = std::max(cy, m_nFirstCy);
        if (m_nDivX != 0)
            this->NotifyRightEdge(rect.left() + newWidth);
        if (m_nDivY != 0)
            this->NotifyBottomEdge(rect.top() + newHeight);
        this->update();
    }

    unsigned m_nDivX;
    unsigned m_nDivY;
    int m_nLastCx = -1;
    int m_nLastCy = -1;
    int m_nFirstCx = -1;
    int m_nFirstCy = -1;
    int m_nInitWidth = -1;
    int m_nInitHeight = -1;
    double m_dWidth = -1.0;
    double m_dHeight = -1.0;

private:
    /// Builds `T` from the leading arguments and takes the last two as the divisors.
    template <class Tuple, std::size_t... I>
    CResizableCtl(Tuple&& arguments, std::index_sequence<I...>)
        : CMoveableCtl<T>(std::get<I>(std::move(arguments))...)
        , m_nDivX(static_cast<unsigned>(std::get<sizeof...(I)>(arguments)))
        , m_nDivY(static_cast<unsigned>(std::get<sizeof...(I) + 1>(arguments)))
    {
    }

    /// The running size along one axis after the parent's size became `size`.
    static double grown(unsigned divisor, int size, int first, int last, int initial, double current)
    {
        if (divisor == 0)
            return 0;
        if (size < first)
            return initial;
        return double(size - last) / divisor + current;
    }
};

#endif
