/*
 * Moves a transit's sleeve between the model object and its SealedSleeves row. Both loads pass
 * readRow to a TransitPartRow, which supplies the row; only the type and material ids come from
 * it, and the other values are looked up in the catalogue from those two. Save decides between
 * doing nothing, deleting and storing by whether the sleeve has a record id and whether it has a
 * type, and does its table work inside one SaveTransaction.
 */
#include "persistence/CJBSSealedSleeve_Serializator.h"

#include "catalogue/CMaterials.h"
#include "catalogue/CSleeves.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "model/CJBSSealedSleeve.h"
#include "persistence/ProjectLoadRows.h"
#include "persistence/SaveTransaction.h"
#include "persistence/TransitPartRow_p.h"

CJBSSealedSleeve_Serializator::CJBSSealedSleeve_Serializator(CDRNStorage* database, CJBSSealedSleeve* sleeve)
    : m_database(database)
    , m_sleeve(sleeve)
{
}

CJBSSealedSleeve_Serializator::~CJBSSealedSleeve_Serializator() = default;

bool CJBSSealedSleeve_Serializator::Load()
{
    // A single load has no project-wide run to share, so it makes its own ProjectLoadRows for the
    // catalogue lookups in readRow.
    ProjectLoadRows catalogue(m_database);
    return m_sleeve && m_database
           && partRow().read(*m_sleeve, [&](const CMFCDaoRecordset& rows) { return readRow(rows, catalogue); });
}

bool CJBSSealedSleeve_Serializator::Load(ProjectLoadRows& load, const CDatabaseId& projectId,
                                         const CDatabaseId& transitId)
{
    return m_sleeve && m_database
           && partRow().read(load, projectId, transitId, *m_sleeve,
                             [&](const CMFCDaoRecordset& rows) { return readRow(rows, load); });
}

bool CJBSSealedSleeve_Serializator::readRow(const CMFCDaoRecordset& rows, ProjectLoadRows& catalogue)
{
    CDatabaseId typeId;
    CDatabaseId materialId;
    // Both ids are read before either is set, so a row that lacks one leaves the sleeve's type and
    // material as they were.
    if (!rows.GetId(QStringLiteral("SleeveTypeId"), typeId) || !rows.GetId(QStringLiteral("MaterialId"), materialId))
        return false;
    m_sleeve->SetTypeId(typeId);
    m_sleeve->SetMaterialId(materialId);

    CSleeves* types = catalogue.sleeveTypes();
    if (!types)
        return false;
    m_sleeve->SetSleeveId(types->GetSleeveIdOfType(typeId));
    m_sleeve->SetSealKit(!types->GetSpecification(typeId).isEmpty());
    // The specification finds the sleeve's article by its draft.
    const CDatabaseId draftId = types->GetDraftInfoId(typeId);
    m_sleeve->SetDraftId(draftId);

    // No weight at all fails the load, while a stored weight of 0 is accepted. The lookup comes
    // last, so the values set above stay in the sleeve on failure.
    const std::optional<double> weight = catalogue.draftMaterialWeight(draftId, materialId);
    if (!weight)
        return false;
    m_sleeve->SetWeight(*weight);
    return true;
}

bool CJBSSealedSleeve_Serializator::Save(const CDatabaseId& transitId)
{
    if (!m_sleeve || !m_database)
        return false;
    const bool hasType = m_sleeve->GetTypeId().IsValid();
    // With neither a row nor a type there is nothing to delete or store, which counts as success.
    if (!m_sleeve->HasId() && !hasType)
        return true;
    // The row needs a material: a sleeve typed before one was chosen takes the one its page shows.
    if (hasType && !m_sleeve->GetMaterialId().IsValid())
        CompleteMaterial();
    const TransitPartRow part = partRow();
    SaveTransaction transaction(*m_database);
    if (!transaction.begin())
        return false;
    try {
        if (!hasType) {
            // A cleared sleeve: its row goes and the transit no longer points to it.
            if (!part.deleteRow(m_sleeve->GetId()) || !part.clearTransitPointer(transitId) || !transaction.commit())
                return false;
            // The id is given up only after the commit: if the delete fails, the sleeve must still
            // know the row that remains.
            m_sleeve->ResetId();
            return true;
        }
        CMFCDaoRecordset rows(m_database);
        if (!part.open(rows, *m_sleeve))
            return false;
        // A row that has disappeared is stored anew.
        if (m_sleeve->HasId() && !part.find(rows, *m_sleeve))
            m_sleeve->ResetId();
        // The commit is reached only when store succeeds; WriteFields is passed in to fill the
        // columns of the row being stored.
        return part.store(rows, *m_sleeve, transitId, transaction, [&] { return WriteFields(rows); }) &&
               transaction.commit();
    } catch (const DbException&) {
        return false;
    }
}

bool CJBSSealedSleeve_Serializator::WriteFields(CMFCDaoRecordset& rows)
{
    // Save ignores the result of CompleteMaterial, so a sleeve still without a material is stopped
    // here by its invalid id.
    return m_sleeve && rows.SetId(QStringLiteral("SleeveTypeId"), m_sleeve->GetTypeId()) &&
           rows.SetId(QStringLiteral("MaterialId"), m_sleeve->GetMaterialId());
}

bool CJBSSealedSleeve_Serializator::CompleteMaterial()
{
    if (!m_sleeve || !m_database)
        return false;
    const CDatabaseId typeId = m_sleeve->GetTypeId();
    if (!typeId.IsValid())
        return true;
    CSleeves types(m_database);
    // When the catalogue offers nothing to choose from, the material already held decides the
    // result.
    if (!types.OpenAllTypes())
        return m_sleeve->GetMaterialId().IsValid();
    const CDatabaseId draftId = types.GetDraftInfoId(typeId);
    CMaterials materials(m_database);
    if (!materials.OpenForDraft(draftId, GetUiLanguageId()) || materials.IsEOF())
        return m_sleeve->GetMaterialId().IsValid();
    // Taken before the search below, which may move the set away from its first row.
    const CDatabaseId first = materials.GetMaterialId();
    if (m_sleeve->GetMaterialId().IsValid() && materials.FindByMaterialId(m_sleeve->GetMaterialId()))
        return true;
    m_sleeve->SetMaterialId(first);
    m_sleeve->SetSleeveId(types.GetSleeveIdOfType(typeId));
    m_sleeve->SetSealKit(!types.GetSpecification(typeId).isEmpty());
    m_sleeve->SetDraftId(draftId);
    CSleeves weights(m_database);
    // Unlike a load, which fails without a weight, this falls back to 0.0 so that the sleeve can
    // still be completed.
    m_sleeve->SetWeight(
        weights.OpenDraftMaterialWeight(draftId, first) && !weights.IsEOF() ? weights.GetWeight() : 0.0);
    return first.IsValid();
}

TransitPartRow CJBSSealedSleeve_Serializator::partRow() const
{
    // Dereferences the database, so callers check it for null first.
    return TransitPartRow(*m_database, QStringLiteral("SealedSleeves"), QStringLiteral("SealedSleeveId"));
}
