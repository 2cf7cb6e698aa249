#ifndef KVX_MODEL_MERGEDCABLES_H
#define KVX_MODEL_MERGEDCABLES_H

#include "model/CJBSProjectCablesPipes.h"

#include <QHash>
#include <QSet>

#include <optional>

/// For one merge of an imported project into a project: the project's cable that each
/// imported cable stands for (the project's first cable with the same journal id). The later
/// steps of the merge follow these pointers instead of hashing and comparing journal ids,
/// which costs most of a large merge. A cable that was not recorded is looked up by its
/// journal id in the project's cables.
class MergedCables {
public:
    explicit MergedCables(const CJBSProjectCablesPipes& ownCables);

    /// Makes room for `count` imported cables.
    void Reserve(std::size_t count);
    /// Records that `own` stands for `imported`, whose journal id is not empty.
    void Add(const CJBSProjectCablePipe* imported, CJBSProjectCablePipe* own);
    /// The project's cable of `imported`'s journal id; null for an empty journal id or one the
    /// project lacks.
    CJBSProjectCablePipe* OwnOf(const CJBSProjectCablePipe& imported) const;
    /// True when `own` was recorded for some imported cable, so its journal id is among theirs.
    bool StandsForImported(const CJBSProjectCablePipe* own) const { return m_recordedOwn.contains(own); }

private:
    const CJBSProjectCablesPipes& m_ownCables;
    QHash<const CJBSProjectCablePipe*, CJBSProjectCablePipe*> m_ownOfImported;
    QSet<const CJBSProjectCablePipe*> m_recordedOwn;
    mutable std::optional<CJBSProjectCablesPipes::JournalIdHash> m_ownByJournalId;
};

#endif
