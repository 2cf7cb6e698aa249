#ifndef KVX_PERSISTENCE_CJBSTRANSITCONFIG_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSTRANSITCONFIG_SERIALIZATOR_H

#include "db/CDatabaseId.h"

#include <functional>

class CDRNStorage;
class CJBSTransitUIConfig;
class CMFCDaoRecordset;
class ProjectLoadRows;

/// Reads and writes the drawing options of a transit: its one `TransitConfig` row, keyed by
/// the transit's record id. Saving begins no transaction: it runs inside the transit's save,
/// whose rollback undoes the row too. A short-lived object; nothing is owned.
class CJBSTransitConfig_Serializator {
public:
    CJBSTransitConfig_Serializator(CDRNStorage* database, CJBSTransitUIConfig* config);
    virtual ~CJBSTransitConfig_Serializator();

    /// Reads the row of `transitId`. A transit without row (or an invalid id, or a table
    /// that cannot be opened) takes `defaults` instead (its filter then belongs to the
    /// configuration's transit) and the result is true. False when the row cannot be read.
    bool Load(const CDatabaseId& transitId, const CJBSTransitUIConfig& defaults);
    /// The same for transit `transitId`, one of the transits of project `projectId` loaded
    /// one after the other, which share `load`.
    bool Load(ProjectLoadRows& load, const CDatabaseId& projectId, const CDatabaseId& transitId,
              const CJBSTransitUIConfig& defaults);
    /// Updates the row of `transitId` or inserts one. True, writing nothing, for an invalid
    /// id; false when a setter or the write fails.
    bool Save(const CDatabaseId& transitId);

    /// Reads the options of the current row in column order, storing each at once; false at
    /// the first that cannot be read (Null included), the earlier ones keeping their new
    /// values. `withKey` first requires a readable TransitId.
    bool ReadRow(CMFCDaoRecordset& rows, bool withKey);
    /// Writes the row being added or edited: TransitId, the options, an empty
    /// InstallationFrameBorder (InstallationFont is not written); false at the first setter
    /// that fails.
    bool WriteRow(CMFCDaoRecordset& rows, const CDatabaseId& transitId);

private:
    /// Reads the row that `row` finds, or takes `defaults` when it finds none (null), as
    /// Load says.
    bool readOrTakeDefaults(const std::function<CMFCDaoRecordset*()>& row, const CJBSTransitUIConfig& defaults);
    /// Opens a dynaset over the row of `transitId` (new rows can be added to it); false when
    /// there is none.
    bool findRow(CMFCDaoRecordset& rows, const CDatabaseId& transitId);

    CDRNStorage* m_database;
    CJBSTransitUIConfig* m_config;
};

#endif
