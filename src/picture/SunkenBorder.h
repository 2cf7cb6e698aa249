#ifndef KVX_PICTURE_SUNKENBORDER_H
#define KVX_PICTURE_SUNKENBORDER_H

class QPainter;
class QPalette;
class QRect;

/// Paints the sunken border of a picture box filling `rect`: mid grey inside at the bottom
/// and right (the face colour would vanish against the dialog there), black inside at the
/// top and left, the dark shadow outside at the top and left.
void PaintSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette);

#endif
