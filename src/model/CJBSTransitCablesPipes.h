#ifndef KVX_MODEL_CJBSTRANSITCABLESPIPES_H
#define KVX_MODEL_CJBSTRANSITCABLESPIPES_H

#include "model/CJBSContainer.h"
#include "model/CJBSProjectCablePipe.h"

#include <QSet>
#include <QStringList>

/// The cable list of a transit or of a sealing module; the cables belong to the project and
/// the list never owns them.
class CJBSTransitCablesPipes : public CJBSContainer<CJBSProjectCablePipe> {
public:
    /// The first cable of the list whose journal id equals `journalId` exactly, or null.
    CJBSProjectCablePipe* FindByJournalId(const QString& journalId) const;
    /// The journal ids of the cables of the list, for many look-ups in a long list.
    QSet<QString> GetJournalIds() const;
    /// The effective diameter and kind of the first cable; 0 and true for an empty list.
    void GetFirstCableInfo(double& diameter, bool& isCable) const;
    /// Appends the journal id of every cable (empty ones included), in list order.
    void GetJournalIds(QStringList& journalIds) const;
};

#endif
