#ifndef KVX_UI_CONTROLS_COLORREF_H
#define KVX_UI_CONTROLS_COLORREF_H

#include <QColor>

#include <cstdint>

/// A stored colour value: red in the lowest byte, then green, then blue; the highest byte is
/// unused. 0x0000FF is red, unlike QColor(0x0000FF), which reads the same number as blue.
using ColorRef = std::uint32_t;

/// The colour of a stored colour value.
QColor colorFromColorRef(ColorRef value);
/// The stored colour value of `colour` (its alpha is dropped).
ColorRef colorRefOf(const QColor& colour);
/// The colour whose three components are the bitwise complements of those of `colour`.
QColor invertedColor(const QColor& colour);

#endif
