/*
 * Edits and queries an ordered list of transit pointers. Adding can also attach the transit to the
 * list's owner, the two cable queries ask the entries one by one for their own cables, and the
 * reordering methods move only pointers, so they neither create nor delete a transit.
 */
#include "model/CJBSTransits.h"

#include <QStringList>

#include <algorithm>

#include <utility>

void CJBSTransits::AddWithOwner(CJBSTransit* transit, bool copyDefaults)
{
    Add(transit);
    if (m_owner && transit)
        transit->SetOwner(m_owner, copyDefaults);
}

QString CJBSTransits::GetNamesOfTransitsWithCable(const CJBSProjectCablePipe* cable) const
{
    QStringList names;
    // The null test sits in the loop condition, so a null cable leaves `names` empty and the join
    // returns an empty text.
    for (int i = 0; cable && i < GetCount(); ++i) {
        const CJBSTransit* transit = GetAt(i);
        if (transit && transit->ContainsCable(cable))
            names.append(transit->GetName());
    }
    return names.join(QStringLiteral(", "));
}

bool CJBSTransits::ContainsCableInAny(const CJBSProjectCablePipe* cable) const
{
    for (int i = 0; cable && i < GetCount(); ++i) {
        const CJBSTransit* transit = GetAt(i);
        if (transit && transit->ContainsCable(cable))
            return true;
    }
    return false;
}

void CJBSTransits::Swap(int first, int second)
{
    if (first < 0 || second < 0 || first >= GetCount() || second >= GetCount())
        return;
    std::swap(items()[static_cast<std::size_t>(first)], items()[static_cast<std::size_t>(second)]);
}

void CJBSTransits::Place(CJBSTransit* transit, const CJBSTransit* after, const CJBSTransit* before)
{
    const int former = IndexOf(transit);
    if (former < 0)
        return;
    std::vector<CJBSTransit*>& list = items();
    list.erase(list.begin() + former);
    // Neighbours are looked up after the erase, so their indexes fit the shortened list. Moving A
    // behind C in A B C D leaves B C D with C at 1; inserting at 2 gives B C A D.
    int index = former;
    if (const int afterIndex = after ? IndexOf(after) : -1; afterIndex >= 0)
        index = afterIndex + 1;
    else if (const int beforeIndex = before ? IndexOf(before) : -1; beforeIndex >= 0)
        index = beforeIndex;
    list.insert(list.begin() + index, transit);
}

void CJBSTransits::StableSort(
    const std::function<bool(const CJBSTransit*, const CJBSTransit*)>& less)
{
    // `less` must be a strict weak ordering, as std::stable_sort demands.
    std::stable_sort(items().begin(), items().end(), less);
}
