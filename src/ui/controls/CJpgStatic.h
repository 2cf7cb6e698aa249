#ifndef KVX_UI_CONTROLS_CJPGSTATIC_H
#define KVX_UI_CONTROLS_CJPGSTATIC_H

#include "picture/CAffineMatrix.h"
#include "picture/CJpegDrawing.h"

#include <QRect>
#include <QString>
#include <QWidget>

/// A sunken white frame showing a product picture with its proportions kept, centred; or,
/// when the second picture's transform is not the identity, the picture and the transformed
/// second picture side by side in the same size. The margins are 7 and 4 dialog units of the
/// parent.
class CJpgStatic : public QWidget {
    Q_OBJECT
public:
    explicit CJpgStatic(QWidget* parent = nullptr);

    /// The transform of the second picture; owners reset it with SetIdentity().
    CAffineMatrix m_xfSecond;

    /// Clears the main picture and loads it from `path`; false for an empty path or a file
    /// that cannot be decoded (then no picture shows).
    bool LoadPicture(const QString& path);
    /// Clears the second picture and loads it from `path`; false when it cannot be decoded.
    bool LoadSecondPicture(const QString& path);
    /// Whether the second transform's turning part is the identity (its shift is not looked at).
    bool IsIdentityTransform() const;
    /// Mirrors the second picture left to right.
    void MirrorSecondPicture();
    /// Lays the pictures out again and repaints.
    void Relayout();
    void ClearPictures();

    /// Where the main picture shows; empty before one is laid out.
    QRect GetPictureRect() const { return m_rcPicture; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutPictures();

    CJpegDrawing m_picMain;
    CJpegDrawing m_picSecond;
    double m_dShownWidth = -1;
    double m_dShownHeight = -1;
    double m_dAspect = -1;
    QRect m_rcPicture;
};

#endif
