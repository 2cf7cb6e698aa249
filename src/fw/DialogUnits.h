#ifndef KVX_FW_DIALOGUNITS_H
#define KVX_FW_DIALOGUNITS_H

#include <QRect>

class QFont;
class QWidget;

namespace fw {

/// The mapping from dialog units to pixels: a dialog unit is a quarter of the average
/// character width horizontally and an eighth of the character height vertically, measured
/// in the font of the window that holds the controls.
class DialogUnits {
public:
    /// `baseX` is the average character width, `baseY` the character height, in pixels.
    DialogUnits(int baseX, int baseY);

    static DialogUnits fromFont(const QFont& font);
    /// The mapping of `widget`: the one assigned to it, else the one of its font.
    static DialogUnits of(const QWidget* widget);
    /// Fixes the mapping of `widget`, whatever its font (tests use it for exact layouts).
    static void assign(QWidget* widget, DialogUnits units);

    int baseX() const { return m_baseX; }
    int baseY() const { return m_baseY; }
    /// Horizontal dialog units in pixels, rounded to the nearest.
    int toPixelsX(int x) const;
    /// Vertical dialog units in pixels, rounded to the nearest.
    int toPixelsY(int y) const;
    /// A rectangle in dialog units (left, top, width, height) in pixels; its edges are mapped.
    QRect MapDialogRect(const QRect& rect) const;

private:
    int m_baseX;
    int m_baseY;
};

} // namespace fw

#endif
