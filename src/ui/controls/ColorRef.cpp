/*
 * Converts colours by moving bytes, since QRgb holds red and blue in the opposite order.
 */
#include "ui/controls/ColorRef.h"

QColor colorFromColorRef(ColorRef value)
{
    // 0x123456 gives red 0x56, green 0x34, blue 0x12.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

ColorRef colorRefOf(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    return ColorRef(qRed(rgb)) | ColorRef(qGreen(rgb)) << 8 | ColorRef(qBlue(rgb)) << 16;
}

QColor invertedColor(const QColor& colour)
{
    return QColor::fromRgb(~colour.rgb() & 0xFFFFFF);
}
