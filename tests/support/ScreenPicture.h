#ifndef KVX_TESTS_SUPPORT_SCREENPICTURE_H
#define KVX_TESTS_SUPPORT_SCREENPICTURE_H

class QImage;
class QWidget;

/// Whether the picture of the screen shows `widget` whole, as its window draws it: its place
/// lies inside its screen, and the pixels its window put on the screen there are what the
/// window draws there. A part past the screen's edge is not shown.
bool shownWholeOnScreen(const QWidget* widget);

/// Whether the picture of `widget`'s window shows all of `widget` at its place: what the
/// window draws there is what the widget draws, none of it hidden past the edge of a scroll
/// area or a window smaller than it.
bool shownUncut(const QWidget* widget);

/// Whether `picture` stands in `shown` somewhere: at some place every opaque pixel of
/// `picture` is the pixel of `shown` there (its soft, half-transparent edge blends with what
/// lies under it).
bool containsPicture(const QImage& shown, const QImage& picture);

#endif
