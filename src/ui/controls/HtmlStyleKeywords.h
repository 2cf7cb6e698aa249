#ifndef KVX_UI_CONTROLS_HTMLSTYLEKEYWORDS_H
#define KVX_UI_CONTROLS_HTMLSTYLEKEYWORDS_H

#include <QString>

struct HtmlStyle;

/// The keyword parsers of the HTML drawer's style texts. Each compares the whole value
/// exactly and returns the field's new value: an empty value gives the field's default, an
/// unknown one `current`.

/// "normal" 0, "italic" and "oblique" 1.
int ParseFontStyle(const QString& value, int current);
/// "normal" 400, "bold" 700, "bolder" 900, "lighter" 100, empty 400; any other value is read
/// as a decimal integer (0 when it is none).
int ParseFontWeight(const QString& value);
/// "left" 0, "center" 1, "right" 2.
int ParseHorzAlign(const QString& value, int current);
/// "top" 0, "middle" and "vcenter" 1, "bottom" 2, "baseline" 3 (also for empty).
int ParseVertAlign(const QString& value, int current);
/// "none" 0, "uppercase" 1, "lowercase" 2, "capitalize" 3.
int ParseTextTransform(const QString& value, int current);
/// "none" 0, "solid" 1, "dashed" 2, "dotted" 3, "double" 6.
int ParseBorderStyle(const QString& value, int current);
/// Sets the border width of `style`: a width of 0 takes the border away, another one gives a
/// border without a style the solid style.
void ApplyBorderWidth(HtmlStyle& style, int width);
/// Sets the border style of `style`: a border of no width with a style gets one pixel.
void ApplyBorderStyle(HtmlStyle& style, int borderStyle);
/// Reads the words of `value` in order: "none" (also an empty value) clears underline,
/// strike-out and overline; "underline", "line-through" and "overline" set one each.
void ParseTextDecoration(const QString& value, HtmlStyle& style);

#endif
