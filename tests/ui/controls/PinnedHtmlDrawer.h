#ifndef KVX_TESTS_UI_CONTROLS_PINNEDHTMLDRAWER_H
#define KVX_TESTS_UI_CONTROLS_PINNEDHTMLDRAWER_H

#include "ui/controls/CPPHtmlDrawer.h"

#include <QFont>
#include <QImage>

/// The font the HTML drawer's layout tests pin: DejaVu Sans, 16 pixels.
QFont pinnedFont();

/// An HTML drawer whose body text is in the pinned font, wrapping at `maxWidth`.
class PinnedHtmlDrawer : public CPPHtmlDrawer {
public:
    explicit PinnedHtmlDrawer(int maxWidth = 0);
    using CPPHtmlDrawer::m_animations;
    using CPPHtmlDrawer::m_imageShadow;
};

/// A white picture of `size` (at least 1 x 1) at 96 dpi.
QImage whitePage(const QSize& size);
/// Measures `text` with `drawer` on a 96-dpi picture.
QSize measureHtml(CPPHtmlDrawer& drawer, const QString& text);
/// Measures `text`, then draws it into a picture `width` wide (the measured width when 0).
QImage measureAndDrawHtml(CPPHtmlDrawer& drawer, const QString& text, int width = 0);

#endif
