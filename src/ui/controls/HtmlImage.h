#ifndef KVX_UI_CONTROLS_HTMLIMAGE_H
#define KVX_UI_CONTROLS_HTMLIMAGE_H

#include "ui/controls/ColorRef.h"

#include <QString>

/// The attributes of one image tag of the HTML drawer ("bmp", "icon", "ilst").
struct HtmlImage {
    int imageIndex = 0; ///< "index": the cell of a strip
    int resourceId = 0; ///< "idres": a picture of the program's own
    int moduleResourceId = 0; ///< "iddll": read, but names nothing here
    int imageHandle = 0; ///< "handle": read, but names nothing here
    int cellWidth = 0; ///< "cx": of one cell of a strip
    int cellHeight = 0; ///< "cy"
    int imageWidth = 100; ///< "width": drawn width, pixels or percent
    int imageHeight = 100; ///< "height"
    int animSpeed = 0; ///< "speed": timer ticks per frame of a strip, 0 still
    int imageStyle = 0; ///< "style": CPPDrawManager effect flags
    int hotImageStyle = 0; ///< "hotstyle": the flags while the image's link is under the mouse
    int useMask = 0; ///< set by "mask"
    int widthIsPercent = 1;
    int heightIsPercent = 1;
    ColorRef maskColor = 0; ///< "mask": the colour drawn transparent
    QString imageFile; ///< "file"
    QString sourceDll; ///< "srcdll": read, but names nothing here
};

/// The shadow of the HTML drawer's images.
struct HtmlImageShadow {
    int shadowGradient = 1; ///< the "s" style letter gives a soft shadow rather than a hard one
    int shadowOffsetX = 4; ///< an image's box grows by the offsets
    int shadowOffsetY = 4;
    int shadowBlurX = 7;
    int shadowBlurY = 7;
    ColorRef shadowColor = 0x808080;
};

/// Whether the style or the hot style of `image` has a shadow.
inline bool HasImageShadow(const HtmlImage& image)
{
    return ((image.imageStyle | image.hotImageStyle) & 0x300) != 0;
}

#endif
