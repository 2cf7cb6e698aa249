#ifndef KVX_PERSISTENCE_CJBSSEALEDSLEEVE_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSSEALEDSLEEVE_SERIALIZATOR_H

#include "db/CDatabaseId.h"

class CJBSSealedSleeve;
class CDRNStorage;
class CMFCDaoRecordset;
class ProjectLoadRows;
class TransitPartRow;

/// Reads and writes a transit's sleeve (its `SealedSleeves` row, which the transit's
/// SealedSleeveId points to): the sleeve type and material are stored, the catalogue sleeve,
/// the seal-kit flag and the weight are derived from the catalogue on load. A short-lived
/// object that keeps no state; without a sleeve every operation gives false.
class CJBSSealedSleeve_Serializator {
public:
    /// Neither `database` nor `sleeve` is owned.
    CJBSSealedSleeve_Serializator(CDRNStorage* database, CJBSSealedSleeve* sleeve);
    virtual ~CJBSSealedSleeve_Serializator();
    CJBSSealedSleeve_Serializator(const CJBSSealedSleeve_Serializator&) = delete;
    CJBSSealedSleeve_Serializator& operator=(const CJBSSealedSleeve_Serializator&) = delete;

    /// Reads the row of the sleeve's record id (type and material, both required), then the
    /// catalogue sleeve, seal-kit flag and draft of the type and the weight of the draft in
    /// the material. False when the row is missing or incomplete, or when the catalogue has
    /// no weight for the draft and material (type, material, sleeve, kit flag and draft are
    /// then set).
    bool Load();
    /// The same for the sleeve of transit `transitId`, one of the transits of project
    /// `projectId` loaded one after the other, which share `load`.
    bool Load(ProjectLoadRows& load, const CDatabaseId& projectId, const CDatabaseId& transitId);
    /// Stores the sleeve as the sleeve of transit `transitId`: updates its row, adds a row
    /// (and points the transit to it) for a sleeve with a type and no row, or deletes the
    /// row (and clears the transit's pointer) of a sleeve whose type was cleared. A sleeve
    /// with a type and no material first takes one (CompleteMaterial). A row that has
    /// disappeared is stored anew. Runs in a transaction of its own, nested in the
    /// caller's; on failure nothing is changed, a record id handed out in it is taken back
    /// and a stored row keeps its id.
    bool Save(const CDatabaseId& transitId);
    /// SleeveTypeId and MaterialId; invalid ids fail.
    bool WriteFields(CMFCDaoRecordset& rows);
    /// Gives a sleeve with a type whose draft does not come in the sleeve's material (none
    /// chosen, or one of another database) the draft's first material, the one the sleeve's
    /// page shows, and what a load derives from type and material: the catalogue sleeve,
    /// the seal-kit flag, the draft and the weight. A sleeve without type, or with a material
    /// of its draft, is left as it is. False when the sleeve keeps a type without material.
    bool CompleteMaterial();

private:
    TransitPartRow partRow() const;
    /// The sleeve from its row, the current row of `rows`, and the catalogue as read once in
    /// `catalogue`, as Load says.
    bool readRow(const CMFCDaoRecordset& rows, ProjectLoadRows& catalogue);

    CDRNStorage* m_database;
    CJBSSealedSleeve* m_sleeve;
};

#endif
