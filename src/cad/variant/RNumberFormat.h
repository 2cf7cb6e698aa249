#ifndef KVX_CAD_VARIANT_RNUMBERFORMAT_H
#define KVX_CAD_VARIANT_RNUMBERFORMAT_H

#include <string>

// The texts of numbers, lengths and angles that dimensions show, independent of the process
// locale. Units are DXF unit numbers (0 unitless, 1 inches, 2 feet, 4 millimetres … 20
// parsecs), length formats 1 to 7 and angle formats 0 to 3 those of the dimension variables
// of the same meaning. Texts are UTF-8: the degree sign is "°", the micro sign "µ", the foot
// mark ' and the inch and seconds mark ". None of these functions fails: an unsupported format
// or unit gives the empty text.

/// `value` with `precision` decimals (0 for a negative precision, at most 100). Halves round
/// away from zero, judged on the value's shortest decimal text: 1.005 gives 1.01 and 2500.5
/// at 0 decimals 2501, although neither double is exactly that half. A negative value keeps
/// its sign when it rounds to zero (-0.001 at 2 decimals is -0.00). Without `showTrailing`,
/// trailing zeros after the point and then a bare point are removed. `showLeading` has no
/// effect: the 0 before the point of a value below 1 is always written.
std::string FormatDecimal(double value, int precision, bool showLeading, bool showTrailing);

/// d.ddE±xx with `precision` decimals (0 when negative), followed by the unit symbol when
/// `showUnit`; 123.456 at precision 2 in millimetres is 1.23E+02mm.
std::string FormatScientific(double value, int unit, int precision, bool showUnit, bool showLeading,
    bool showTrailing, bool onlyPrecise);

/// `FormatDecimal`, followed directly by the unit symbol when `showUnit`.
std::string FormatDecimalLength(double value, int unit, int precision, bool showUnit,
    bool showLeading, bool showTrailing, bool onlyPrecise);

/// Feet and decimal inches, 3'-4.25" (trailing zeros of the inches always removed). Only
/// inches and feet are accepted.
std::string FormatEngineering(double value, int unit, int precision, bool showUnit,
    bool showLeading, bool showTrailing, bool onlyPrecise);

/// Feet and fractional inches, 2'-6 1/2" or 1/2" below a foot. Only inches and feet are
/// accepted.
std::string FormatArchitectural(double value, int unit, int precision, bool showUnit,
    bool showLeading, bool showTrailing, bool onlyPrecise);

/// A whole number and a fraction in 2^precision parts (precision 0 … 30), reduced: 3 1/4,
/// 3/8, -1 1/2, 0. With `onlyPrecise`, the empty text unless the fraction gives the value
/// within 1e-9. No unit symbol; the show-unit and zero flags are not used.
std::string FormatFractional(double value, int unit, int precision, bool showUnit, bool showLeading,
    bool showTrailing, bool onlyPrecise);

/// The text of a length: format 1 scientific, 2 decimal, 3 engineering, 4 and 6
/// architectural, 5 and 7 fractional; any other format gives the empty text.
std::string FormatLengthText(double value, int unit, int format, int precision, bool showUnit,
    bool showLeading, bool showTrailing, bool onlyPrecise);

/// The text of an angle given in radians: format 0 decimal degrees with "°", 1 degrees,
/// minutes and seconds, 2 gradians with "g", 3 radians with "r"; any other format gives the
/// empty text. Degrees, minutes and seconds: precision 0 gives 31°, 1 gives 30° 31', 2 and
/// more 30° 30' 45" with precision − 2 decimals of the seconds (as does a negative precision
/// with none); the dropped part rounds half up and carries into minutes and degrees. A
/// negative angle is written as its magnitude with a leading "-".
std::string FormatAngleText(
    double angle, int format, int precision, bool showLeading, bool showTrailing);

/// The symbol of a DXF unit ("mm", the inch mark for 1…); the empty text for unitless and
/// for numbers outside 0 … 20.
std::string UnitSymbol(int unit);

/// False for inches, feet, miles, mils and yards (1, 2, 3, 9, 10); true for every other
/// number.
bool IsMetricUnit(int unit);

#endif
