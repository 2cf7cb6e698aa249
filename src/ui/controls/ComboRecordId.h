#ifndef KVX_UI_CONTROLS_COMBORECORDID_H
#define KVX_UI_CONTROLS_COMBORECORDID_H

#include "db/CDatabaseId.h"

class QComboBox;

// Combo boxes whose items carry a record id as item data (an integer, never a pointer).

/// Selects the first item whose data equals `id`'s value (the null id matches data 0) and
/// returns true. Otherwise returns false, selecting item 0 when nothing was selected and
/// keeping an existing selection; false with nothing done when `combo` is null.
bool SelectComboItemById(QComboBox* combo, CDatabaseId id);

/// Selects the first item whose data equals `value`, else item 0 (which selects nothing in
/// an empty combo box); false only when `combo` is null.
bool SelectComboItemByData(QComboBox* combo, int value);

/// The record id held by the selected item; the null id when `combo` is null, nothing is
/// selected or the data is 0 or below.
CDatabaseId GetComboSelectedId(const QComboBox* combo);

#endif
