#ifndef KVX_UI_VIEWS_PACKINGPLANRESERVE_H
#define KVX_UI_VIEWS_PACKINGPLANRESERVE_H

#include <QString>

#include <optional>

class QComboBox;

/// The minimal reserve of free space on the packing plan, in percent, as the project and
/// transit settings forms show and read it: an editable combo box offering 0.00 to 100.00.
namespace PackingPlanReserve {

/// The reserve that `text` gives: `empty` for an empty text; for a text made only of the
/// digits and the point, its value when that lies from 0 to 100; nothing for any other text
/// (a sign, a comma, letters, a value above 100).
std::optional<double> parse(const QString& text, double empty);

/// `combo`'s text read as a reserve (see parse); a text that gives none shows message 14536
/// and gives 0.
double read(const QComboBox* combo, double empty);

/// Empties `combo`, lists the 101 values "0.00" to "100.00" and enables it.
void fillChoices(QComboBox* combo);

/// Selects the entry of `value` in two decimals, inserted as the first entry when the list
/// lacks it.
void select(QComboBox* combo, double value);

} // namespace PackingPlanReserve

#endif
