#ifndef KVX_MODEL_CJBSIMPORTTRANSITCONFIG_H
#define KVX_MODEL_CJBSIMPORTTRANSITCONFIG_H

#include <array>

/// What the last cable-journal import did to a transit: whether it created or changed the
/// transit, how many cables the transit had before, and the counters of the import
/// summaries. Everything is 0 after construction and after `Reset`.
class CJBSImportTransitConfig {
public:
    /// The number of summary counters.
    static constexpr int CounterCount = 9;

    bool IsCreatedByImport() const { return m_createdByImport; }
    void SetCreatedByImport(bool created) { m_createdByImport = created; }
    bool IsChangedByImport() const { return m_changedByImport; }
    void SetChangedByImport(bool changed) { m_changedByImport = changed; }
    /// Cables (not pipes) the transit held before the import; the merges add to it.
    int GetCablesBeforeImport() const { return m_cablesBeforeImport; }
    void SetCablesBeforeImport(int count) { m_cablesBeforeImport = count; }
    /// The summary counters, which the import fills and its summaries read.
    std::array<int, CounterCount>& GetCounters() { return m_counters; }
    const std::array<int, CounterCount>& GetCounters() const { return m_counters; }

    void Reset() { *this = CJBSImportTransitConfig(); }

private:
    bool m_createdByImport = false;
    bool m_changedByImport = false;
    int m_cablesBeforeImport = 0;
    std::array<int, CounterCount> m_counters {};
};

#endif
