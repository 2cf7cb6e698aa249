#ifndef KVX_UI_CONTROLS_DIAMETERLIST_H
#define KVX_UI_CONTROLS_DIAMETERLIST_H

#include "model/LargestDiameter.h"

#include <QColor>
#include <QString>

#include <optional>

class QComboBox;

/// The standard external diameters that a mark or a cable may take, in millimetres: 3 to
/// 99 by 1, then 100 to 580 by 10 (146 values); and how the cable and pipe lists show, read
/// and flag a diameter.
namespace DiameterList {

/// A diameter as the lists show it: two decimals and a point, whatever the locale.
QString FormatDiameter(double diameter);

/// Empties `box` and fills it with the standard diameters, ascending, each formatted;
/// the smallest, DefaultDiameterText(), is selected and the box enabled.
void FillDefaultDiameters(QComboBox* box);
/// The diameter a list of the standard diameters starts with: "3.00".
QString DefaultDiameterText();

/// Selects the entry of `diameter` (formatted); a diameter the list lacks is inserted at the
/// top and selected.
void SelectDiameter(QComboBox* box, double diameter);

/// The text of a diameter in a list cell: FormatDiameter, or text 40107 "Неизвестен" for a
/// diameter of 0 (its absolute value below 1e-6).
QString DiameterCellText(double diameter);

/// Whether a cable or pipe of `diameter` lacks a usable diameter: its absolute value lies
/// below 2.999999 (so 3.00 is fine). Such rows are painted SuspectRowColour() and carry tip
/// 40151.
bool IsSuspectDiameter(double diameter);
/// The light red background of a row whose diameter is suspect.
QColor SuspectRowColour();
/// The tip of a row: text 40151 for a suspect diameter, else empty.
QString DiameterTip(double diameter);

/// The largest external diameter of a cable or pipe in millimetres.
constexpr double LargestDiameter = LargestCableDiameter;

/// Whether a cable or pipe can have `diameter`: from 1e-6 up to LargestDiameter.
bool IsPossibleDiameter(double diameter);

/// Whether a typed `diameter` is accepted: a possible one, or none (below 1e-6) when
/// `markChosen`, the chosen mark then giving the diameter. One too large is never accepted.
bool IsAcceptedDiameter(double diameter, bool markChosen);

/// The diameter a person typed: the longest decimal number at the start of `text` (blanks
/// before it allowed, '.' as the decimal point, whatever follows ignored), 0 when the text
/// starts with none ("Неизвестен", "мм 12"). The number is given as typed, even one no cable
/// or pipe can have; one beyond the range of doubles ("1e400") gives infinity, too large
/// like any above LargestDiameter.
double ParseDiameter(const QString& text);

/// The diameter a person typed on a page that also takes the program's decimal separator
/// `decimalPoint`: as ParseDiameter, except that a comma between the leading digits and more
/// digits ("12,5") is the decimal point when `decimalPoint` is a comma. Where it is not, such
/// a text cannot be read truly (12 or 12.5) and gives none (empty).
std::optional<double> ParseTypedDiameter(const QString& text, const QString& decimalPoint);

/// The diameter typed into a field of the program: ParseTypedDiameter with the interface's
/// decimal separator. A text that cannot be read truly gives NaN, which no check accepts.
double ParseFieldDiameter(const QString& text);

/// The diameter a field holds when its whole text, blanks around it aside, must be a number:
/// one written with a point, or with a comma where `decimalPoint` is a comma ("12,5"); none
/// for any other text ("12,5 мм", "мм", "1,2,5"). A number beyond the range of doubles
/// gives none too.
std::optional<double> ParseWholeDiameter(const QString& text, const QString& decimalPoint);

} // namespace DiameterList

#endif
