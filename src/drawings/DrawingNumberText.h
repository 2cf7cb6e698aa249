#ifndef KVX_DRAWINGS_DRAWINGNUMBERTEXT_H
#define KVX_DRAWINGS_DRAWINGNUMBERTEXT_H

#include <QString>

/// The numbers of drawing sheets as text, with '.' whatever the locale.
namespace DrawingNumberText {

/// A quantity with one decimal, a trailing ".0" dropped ("3", "2.5", "10"); "-" for 0 and
/// below.
QString quantity(double value);
/// A weight with its significant decimals, at most four ("1.25", "2", "0.1"); "-" for 0 and
/// below.
QString weight(double value);
/// A drawing scale: "1:<1/scale>" below 1, else "<scale>:1", one decimal ("1:2.0",
/// "2.5:1").
QString scale(double value);

} // namespace DrawingNumberText

#endif
