#ifndef KVX_PICTURE_KDIB_H
#define KVX_PICTURE_KDIB_H

#include <QImage>

class CAffineMatrix;

/// A description of a bitmap held elsewhere, through which pictures are turned and mirrored.
class KDIB {
public:
    virtual ~KDIB() = default;

    /// Describes `image`: false for a null image or a format other than 8-bit with a colour
    /// table or 24 or 32 bits per pixel.
    bool ReadInfo(const QImage& image);
    /// The bitmap mapped by `m`: as large as the box around its mapped corners, in its own
    /// format, white where no pixel of the bitmap lands. A null image without a bitmap or
    /// when the result would exceed MaxBitmapBytes.
    QImage MakeTransformed(const CAffineMatrix& m) const;

private:
    QImage m_image;
};

#endif
