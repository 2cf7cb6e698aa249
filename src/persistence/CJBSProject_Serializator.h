#ifndef KVX_PERSISTENCE_CJBSPROJECT_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSPROJECT_SERIALIZATOR_H

#include <QDateTime>

class CDRNStorage;
class CJBSProject;
class CJBSProjectCablesPipes;
class CJBSTransits;
class CMFCDaoRecordset;
class TransitMapper;

/// Loads a whole project (its `Project` row, `ProjectCables` rows and `Transit` rows with
/// everything below them) and saves it back; deletes the rows of removed transits and
/// cables. Transits go through `transits`. A short-lived object; nothing is owned.
class CJBSProject_Serializator {
public:
    CJBSProject_Serializator(CDRNStorage* database, CJBSProject* project, TransitMapper& transits);
    virtual ~CJBSProject_Serializator();

    /// Reads the project whose record id is set: its row, cables and transits. True, reading
    /// nothing, for a project without id. Transits that fail to load are left out (message
    /// 12772); cables that no longer fit their modules are taken out of them (message 11909).
    bool Load();
    /// Writes the project row, the cables and the transits. The save is one transaction: a
    /// failure anywhere leaves the database as it was and takes back every record id handed
    /// out during the save, so that saving again works.
    bool Save();
    /// The moment a save that makes the project a new row began (the caller noted it in the
    /// project's state file): the row's creation date will not read earlier (ProjectRowTime).
    void SetNewRowBegun(const QDateTime& begun) { m_newRowBegun = begun; }

    /// Deletes the rows of the removed transits in `list` (the relations delete their
    /// dependent rows); the list stays as it is, for the caller to empty once the deletion
    /// is committed. A row already gone is passed over. False when an entry is null or the
    /// engine refuses a deletion.
    bool DeleteRemovedTransits(CJBSTransits* list);
    /// The same for the rows of the removed cables in `cables`.
    bool DeleteRemovedCables(CJBSProjectCablesPipes* cables);

    /// Refills every module of every transit from the catalogue and validates the transit.
    void RereadModulesFromCatalogue();

    // Steps of Load and Save.
    bool ReadProjectRow(CMFCDaoRecordset& rows);
    bool ReadSettings(CMFCDaoRecordset& rows);
    /// The labels and persons of the title block; Null reads as empty.
    bool ReadTitleBlock(CMFCDaoRecordset& rows);
    bool LoadCables();
    bool LoadTransits();
    bool SaveProject();
    bool WriteProjectRow(CMFCDaoRecordset& rows);
    bool WriteSettings(CMFCDaoRecordset& rows);
    bool WriteTitleBlock(CMFCDaoRecordset& rows);
    bool SaveCables();
    bool SaveTransits();

private:
    bool loadRows();
    void reportUnfitCables();

    CDRNStorage* m_database;
    CJBSProject* m_project;
    TransitMapper& m_transits;
    QDateTime m_newRowBegun;
};

#endif
