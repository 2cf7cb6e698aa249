#ifndef KVX_PERSISTENCE_CDRNDOCPROCESSINGHISTORY_H
#define KVX_PERSISTENCE_CDRNDOCPROCESSINGHISTORY_H

#include "model/CJBSEntitiesObserver.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransits.h"

/// The document's journal of removed objects. The model hands it every transit, sealed
/// object and project cable it removes; objects that were ever stored (they have a record
/// id) are kept until the next save deletes their rows, the others are destroyed at once.
/// Closing the document without saving destroys the journal and deletes no row.
///
/// The journal is filled and emptied on the user-interface thread only; a writer on
/// another thread (the state file) must take what it needs on the user-interface thread.
class CDRNDocProcessingHistory : public CJBSEntitiesObserver {
public:
    CDRNDocProcessingHistory();
    ~CDRNDocProcessingHistory() override;
    CDRNDocProcessingHistory(const CDRNDocProcessingHistory&) = delete;
    CDRNDocProcessingHistory& operator=(const CDRNDocProcessingHistory&) = delete;

    void OnTransitRemoved(CJBSTransit* transit) override;
    void OnSealedObjectRemoved(CJBSSealedObject* object) override;
    void OnCablePipeRemoved(CJBSProjectCablePipe* cable) override;

    CJBSSealedObjects& GetRemovedSealedObjects() { return m_sealedObjects; }
    CJBSTransits& GetRemovedTransits() { return m_transits; }
    CJBSProjectCablesPipes& GetRemovedCables() { return m_cables; }
    /// Forgets every removed object: a save carried out their deletions, or the database no
    /// longer holds their rows.
    void Clear();

private:
    CJBSSealedObjects m_sealedObjects;
    CJBSTransits m_transits;
    CJBSProjectCablesPipes m_cables;
};

#endif
