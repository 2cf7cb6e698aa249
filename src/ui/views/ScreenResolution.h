#ifndef KVX_UI_VIEWS_SCREENRESOLUTION_H
#define KVX_UI_VIEWS_SCREENRESOLUTION_H

class QWidget;

/// Device pixels per millimetre of the screen that shows `widget` (the primary screen while
/// it is on none), from the screen's physical size, else its logical resolution, else 96
/// dots per inch: drawings shown at this factor keep their true size.
double screenPixelsPerMillimetre(const QWidget* widget);

#endif
