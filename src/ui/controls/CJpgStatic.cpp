/*
 * Shows one picture, or a pair, scaled to fit a white frame. The load methods decode the files and
 * layoutPictures computes m_rcPicture, which paintEvent uses for both pictures. The second
 * transform is public and changing it triggers nothing, so Relayout has to follow.
 */
#include "ui/controls/CJpgStatic.h"

#include "fw/DialogUnits.h"
#include "picture/SunkenBorder.h"

#include <QPainter>

#include <algorithm>

CJpgStatic::CJpgStatic(QWidget* parent)
    : QWidget(parent)
{
}

bool CJpgStatic::LoadPicture(const QString& path)
{
    m_dShownWidth = m_dShownHeight = m_dAspect = -1;
    m_rcPicture = QRect();
    m_picMain.Clear();
    update();
    if (path.isEmpty() || !m_picMain.LoadFile(path))
        return false;
    const BitmapInfoHeader& header = m_picMain.GetHeader();
    m_dAspect = double(header.height) / header.width;
    // The picture's own size holds only until layoutPictures replaces it; it stays when the widget
    // has no room inside its margins.
    m_dShownWidth = header.width;
    m_dShownHeight = header.height;
    layoutPictures();
    return true;
}

bool CJpgStatic::LoadSecondPicture(const QString& path)
{
    m_picSecond.Clear();
    update();
    if (!m_picSecond.LoadFile(path)) {
        m_picSecond.Clear();
        return false;
    }
    layoutPictures();
    return true;
}

bool CJpgStatic::IsIdentityTransform() const
{
    return m_xfSecond.m11 == 1 && m_xfSecond.m12 == 0 && m_xfSecond.m21 == 0 && m_xfSecond.m22 == 1;
}

void CJpgStatic::MirrorSecondPicture()
{
    // Changes the transform alone; the main picture keeps the place computed for a single picture
    // until the next layout.
    m_xfSecond.Mirror(0, 0);
}

void CJpgStatic::Relayout()
{
    layoutPictures();
    update();
}

void CJpgStatic::ClearPictures()
{
    m_picMain.Clear();
    m_picSecond.Clear();
    update();
}

void CJpgStatic::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPictures();
}

void CJpgStatic::layoutPictures()
{
    // The aspect is -1 until a main picture is loaded, so a second picture alone is not laid out.
    if (m_dAspect <= 0)
        return;
    const fw::DialogUnits units = fw::DialogUnits::of(parentWidget() ? parentWidget() : this);
    // A mirrored second picture stands beside the main one in the same size, so the pair
    // shares the width: sizing the main picture for the whole width would cut the second off.
    const int pictures = IsIdentityTransform() ? 1 : 2;
    const double availableWidth = double(width() - units.toPixelsX(7)) / pictures;
    const double availableHeight = height() - units.toPixelsY(4);
    if (availableWidth <= 0 || availableHeight <= 0)
        return;
    // The aspect is height over width. A 400 by 200 picture (0.5) in a space of 300 by 300 (1.0)
    // is limited by the width and shows as 300 by 150; a taller one is limited by the height.
    if (m_dAspect < availableHeight / availableWidth) {
        m_dShownWidth = availableWidth;
        m_dShownHeight = m_dAspect * availableWidth;
    } else {
        m_dShownHeight = availableHeight;
        m_dShownWidth = availableHeight / m_dAspect;
    }
    const int top = int(height() - m_dShownHeight) / 2;
    const int left = IsIdentityTransform() ? int(width() - m_dShownWidth) / 2
                                           : std::max(int(width() - 2 * m_dShownWidth) / 2, 5);
    m_rcPicture = QRect(left, top, int(m_dShownWidth), int(m_dShownHeight));
    update();
}

void CJpgStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    PaintSunkenBorder(painter, client, palette());
    m_picMain.Draw(painter, m_rcPicture);
    if (!IsIdentityTransform())
        m_picSecond.DrawTransformed(painter, m_rcPicture, m_xfSecond);
}
