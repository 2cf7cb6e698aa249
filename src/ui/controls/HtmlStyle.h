#ifndef KVX_UI_CONTROLS_HTMLSTYLE_H
#define KVX_UI_CONTROLS_HTMLSTYLE_H

#include "ui/controls/ColorRef.h"

#include <QString>

/// The drawing state of the HTML drawer: everything that tags, their attributes and style
/// sheets change while a text is laid out. Copied by value onto the style stack.
struct HtmlStyle {
    /// Canonical name of the tag whose opening saved this record; its closing tag restores it.
    QString tagName;
    int fontHeight = 16; ///< pixels
    int fontWeight = 400; ///< 100 .. 900
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int overline = 0;
    QString faceName = QStringLiteral("Verdana");
    ColorRef textColor = 0x000000;
    ColorRef backColor = 0xFFFFFF; ///< also the first colour of a background effect
    ColorRef borderLightColor = 0x000000;
    ColorRef borderDarkColor = 0x000000;
    ColorRef gradientMidColor = 0xFFFFFF;
    ColorRef gradientEndColor = 0xFFFFFF;
    int backMode = 1; ///< 1 transparent, 2 opaque text background
    int backEffect = -1; ///< background effect of a table or cell; -1 paints none
    QString backImage;
    int horzAlign = 0; ///< 0 left, 1 center, 2 right, 3 justify
    int vertAlign = 3; ///< 0 top, 1 middle, 2 bottom, 3 baseline
    int borderStyle = 0; ///< 0 none, 1 solid, 2 dashed, 3 dotted, 6 double
    int borderWidth = 0;
    int width = 0; ///< of a table or cell, 0 = automatic; kept by a reset
    int height = 0; ///< as width
    int textTransform = 0; ///< 0 none, 1 uppercase, 2 lowercase, 3 capitalize
    int cellPadding = 2;
    int cellSpacing = 0;
    int linkKind = 0; ///< 0 no link, 1 "href", 2 "msg"
    QString linkTarget;
};

#endif
