/*
 * Takes over the objects the model removes and sorts them by record id: those with one wait in a
 * container per kind, those without are deleted on the spot. What still waits is destroyed by
 * Clear or with the journal itself.
 */
#include "persistence/CDRNDocProcessingHistory.h"

#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"

CDRNDocProcessingHistory::CDRNDocProcessingHistory() = default;

CDRNDocProcessingHistory::~CDRNDocProcessingHistory()
{
    m_sealedObjects.RemoveAll(true);
    m_transits.RemoveAll(true);
    m_cables.RemoveAll(true);
}

void CDRNDocProcessingHistory::OnTransitRemoved(CJBSTransit* transit)
{
    // A null pointer also ends in the else branch, where delete does nothing.
    if (transit && transit->HasId())
        m_transits.Add(transit);
    else
        delete transit;
}

void CDRNDocProcessingHistory::OnSealedObjectRemoved(CJBSSealedObject* object)
{
    if (object && object->HasId())
        m_sealedObjects.Add(object);
    else
        delete object;
}

void CDRNDocProcessingHistory::OnCablePipeRemoved(CJBSProjectCablePipe* cable)
{
    if (cable && cable->HasId())
        m_cables.Add(cable);
    else
        delete cable;
}

void CDRNDocProcessingHistory::Clear()
{
    m_sealedObjects.RemoveAll(true);
    m_transits.RemoveAll(true);
    m_cables.RemoveAll(true);
}
