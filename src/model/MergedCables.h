#ifndef KVX_MODEL_MERGEDCABLES_H
#define KVX_MODEL_MERGEDCABLES_H

#include <QHash>
#include <QSet>

#include <cstddef>

class CJBSProjectCablePipe;

/// For one merge of an imported project into a project: the project's cable that each
/// imported cable stands for (the project's first cable with the same journal id). The later
/// steps of the merge follow these pointers instead of hashing and comparing journal ids,
/// which costs most of a large merge.
class MergedCables {
public:
    /// Makes room for `count` imported cables.
    void Reserve(std::size_t count);
    /// Records that `own` stands for `imported`, whose journal id is not empty.
    void Add(const CJBSProjectCablePipe* imported, CJBSProjectCablePipe* own);
    /// The project's cable recorded for `imported`; null for one not recorded (an empty
    /// journal id).
    CJBSProjectCablePipe* OwnOf(const CJBSProjectCablePipe& imported) const;
    /// True when `own` was recorded for some imported cable, so its journal id is among theirs.
    bool StandsForImported(const CJBSProjectCablePipe* own) const { return m_recordedOwn.contains(own); }

private:
    QHash<const CJBSProjectCablePipe*, CJBSProjectCablePipe*> m_ownOfImported;
    QSet<const CJBSProjectCablePipe*> m_recordedOwn;
};

#endif
