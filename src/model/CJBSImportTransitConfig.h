#ifndef KVX_MODEL_CJBSIMPORTTRANSITCONFIG_H
#define KVX_MODEL_CJBSIMPORTTRANSITCONFIG_H

#include <array>

/// What the last cable-journal import did to a transit: whether it created or changed the
/// transit, how many cables the transit had when the merge found it, whether it took cables
/// out of modules they no longer fit, and the counters of the import summaries. Everything
/// is 0 after construction and after `Reset`.
class CJBSImportTransitConfig {
public:
    /// The summary counters, in the order the transit summary prints them: the entries of the
    /// transit's cable list before the import ("до"), those the import appended ("доб."),
    /// those it took out ("удал.": the transit's removed-cable records, which the summary then
    /// lists), those whose cable it changed ("изм."), those it left without diameter ("ошиб.")
    /// and the entries after the import ("после").
    enum Counter : int {
        CablesBefore,
        CablesAdded,
        CablesRemoved,
        CablesChanged,
        CablesIncomplete,
        CablesAfter,
        CounterCount
    };

    bool IsCreatedByImport() const { return m_createdByImport; }
    void SetCreatedByImport(bool created) { m_createdByImport = created; }
    bool IsChangedByImport() const { return m_changedByImport; }
    void SetChangedByImport(bool changed) { m_changedByImport = changed; }
    /// Cables (not pipes) the transit held when the merge found it; the merges add to it.
    int GetCablesBeforeImport() const { return m_cablesBeforeImport; }
    void SetCablesBeforeImport(int count) { m_cablesBeforeImport = count; }
    /// The merge took cables out of modules they no longer fit, which the person is yet to be
    /// told of.
    bool HasUnfitCablesTakenOut() const { return m_unfitCablesTakenOut; }
    void SetUnfitCablesTakenOut(bool takenOut) { m_unfitCablesTakenOut = takenOut; }
    /// The summary counters, which the import fills and its summaries read.
    std::array<int, CounterCount>& GetCounters() { return m_counters; }
    const std::array<int, CounterCount>& GetCounters() const { return m_counters; }

    void Reset() { *this = CJBSImportTransitConfig(); }

private:
    bool m_createdByImport = false;
    bool m_changedByImport = false;
    int m_cablesBeforeImport = 0;
    bool m_unfitCablesTakenOut = false;
    std::array<int, CounterCount> m_counters {};
};

#endif
