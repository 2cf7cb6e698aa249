#ifndef KVX_MODEL_CJBSPROJECTCABLESPIPES_H
#define KVX_MODEL_CJBSPROJECTCABLESPIPES_H

#include "model/CJBSPersistentObjectIdsMap.h"
#include "model/CJBSProjectCablePipe.h"
#include "platform/TextHash.h"

#include <QString>

#include <map>
#include <unordered_map>

/// The cables and pipes of a project, filed by record id, with a journal-id index that is
/// built only on request. The project owns every cable in it.
class CJBSProjectCablesPipes : public CJBSPersistentObjectIdsMap<CJBSProjectCablePipe> {
public:
    using JournalIdIndex = std::map<QString, CJBSProjectCablePipe*>;
    /// The cables by journal id, unordered, for look-ups.
    using JournalIdHash = std::unordered_map<QString, CJBSProjectCablePipe*, TextHash>;

    /// The first cable, in id order, whose journal id equals `journalId` exactly, or null.
    CJBSProjectCablePipe* FindByJournalId(const QString& journalId) const;
    /// The first cable, in id order, with an id equal to `id`, or null.
    CJBSProjectCablePipe* FindByIdLinear(const CDatabaseId& id) const;

    /// Builds the index again from every cable with a non-empty journal id (the first cable
    /// in id order wins a shared journal id) and returns it. Removing cables empties it.
    const JournalIdIndex& RebuildJournalIdIndex();
    /// The cables of the index as a hash made for the caller: the same cables, unordered.
    JournalIdHash HashJournalIds() const;

    Iterator Erase(Iterator position, bool bDelete) override;
    void RemoveAll(bool bDelete) override;

private:
    JournalIdIndex m_journalIdIndex;
};

#endif
