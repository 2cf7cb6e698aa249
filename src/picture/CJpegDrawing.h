#ifndef KVX_PICTURE_CJPEGDRAWING_H
#define KVX_PICTURE_CJPEGDRAWING_H

#include "picture/CJpegPicture.h"

#include <QRect>

class CAffineMatrix;
class QPainter;

/// A JPEG picture that draws itself stretched into a rectangle, turned by an angle, or mapped
/// by a matrix. An empty picture draws nothing.
class CJpegDrawing : public CJpegPicture {
public:
    /// The whole picture stretched smoothly into `rect`.
    virtual void Draw(QPainter& painter, const QRect& rect) const;
    /// The picture turned by `degrees` about its corner, stretched whole into `rect`; false
    /// when there is no picture to turn.
    bool DrawStretched(QPainter& painter, double degrees, const QRect& rect) const;
    /// The picture mapped by `m`, stretched smoothly into the rectangle of `rect`'s size just
    /// right of it.
    void DrawTransformed(QPainter& painter, const QRect& rect, const CAffineMatrix& m) const;
};

#endif
