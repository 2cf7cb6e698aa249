#include "support/ShownCursor.h"

// The X headers define macros (None, Bool, Status) that clash with other code: they stay in
// this file, which is compiled on its own.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

QImage shownCursor()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return QImage();
    QImage picture;
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        picture = QImage(image->width, image->height, QImage::Format_ARGB32);
        // One pixel in each unsigned long, as ARGB.
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x)
                picture.setPixel(x, y, static_cast<QRgb>(image->pixels[y * image->width + x]));
        }
        XFree(image);
    }
    XCloseDisplay(display);
    return picture;
}
