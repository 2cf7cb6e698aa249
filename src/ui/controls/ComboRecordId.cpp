/*
 * Ties the selection of a combo box to integers kept as item data. Both selecting functions search
 * through findItem(), so the first of several equal values wins, and they differ in what a failed
 * search does to the selection.
 */
#include "ui/controls/ComboRecordId.h"

#include <QComboBox>

#include <algorithm>

namespace {

/// The first item whose data is the integer `value`, or -1; an item without data counts as 0.
int findItem(const QComboBox& combo, qint64 value)
{
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemData(i).toLongLong() == value)
            return i;
    }
    return -1;
}

} // namespace

bool SelectComboItemById(QComboBox* combo, CDatabaseId id)
{
    if (!combo)
        return false;
    const int found = findItem(*combo, id.GetValue());
    if (found >= 0) {
        combo->setCurrentIndex(found);
        return true;
    }
    // In an empty box index 0 does not exist, so the selection stays at -1.
    if (combo->currentIndex() == -1)
        combo->setCurrentIndex(0);
    return false;
}

bool SelectComboItemByData(QComboBox* combo, int value)
{
    if (!combo)
        return false;
    // A failed search gives -1, which max() turns into item 0.
    combo->setCurrentIndex(std::max(findItem(*combo, value), 0));
    return true;
}

CDatabaseId GetComboSelectedId(const QComboBox* combo)
{
    if (!combo || combo->currentIndex() < 0)
        return CDatabaseId();
    return CDatabaseId(static_cast<long>(combo->currentData().toLongLong()));
}
