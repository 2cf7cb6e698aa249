#ifndef KVX_CAD_GUI_RPEN_H
#define KVX_CAD_GUI_RPEN_H

#include "cad/gui/RFlags.h"
#include "cad/variant/RColor.h"

/// A pen value: line-style index, lineweight in hundredths of a millimetre (-1, -2 and -3 take
/// the width in device pixels from `m_width`) and colour. Flag `NoDraw` marks a pen that draws
/// nothing.
class RPen : public RFlags {
public:
    static constexpr int NoDraw = 0x80;

    int m_style = 1;
    int m_lineweight = 0;
    double m_width = 0.0;
    RColor m_color{0, 0, 0, 255, RColor::Fixed};

    /// Every attribute, flags and width included, is equal.
    bool operator==(const RPen& other) const {
        return m_flags == other.m_flags && m_style == other.m_style
               && m_lineweight == other.m_lineweight && m_width == other.m_width
               && m_color.Equals(other.m_color);
    }
};

#endif
