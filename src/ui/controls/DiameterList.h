#ifndef KVX_UI_CONTROLS_DIAMETERLIST_H
#define KVX_UI_CONTROLS_DIAMETERLIST_H

#include <QString>

class QComboBox;

/// The standard external diameters that a mark or a cable may take, in millimetres: 3 to
/// 99 by 1, then 100 to 580 by 10 (146 values).
namespace DiameterList {

/// A diameter as the lists show it: two decimals and a point, whatever the locale.
QString FormatDiameter(double diameter);

/// Empties `box` and fills it with the standard diameters, ascending, each formatted;
/// "3.00" is selected.
void FillDefaultDiameters(QComboBox* box);

/// Selects the entry of `diameter` (formatted); a diameter the list lacks is inserted at the
/// top and selected.
void SelectDiameter(QComboBox* box, double diameter);

} // namespace DiameterList

#endif
