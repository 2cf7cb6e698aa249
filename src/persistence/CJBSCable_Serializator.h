#ifndef KVX_PERSISTENCE_CJBSCABLE_SERIALIZATOR_H
#define KVX_PERSISTENCE_CJBSCABLE_SERIALIZATOR_H

#include "catalogue/CMarksRecordset.h"
#include "db/CDatabaseId.h"
#include "persistence/CJBSCablesType_Serializator.h"

#include <QString>

#include <optional>

class CDRNStorage;
class CJBSCablesType;
class CJBSCategories;
class CJBSMark;
class CJBSMarks;
class CJBSProject;
class CJBSProjectCablePipe;
class CMFCDaoRecordset;

/// Reads and writes the `ProjectCables` row of one cable or pipe of a project. A cable refers
/// to a mark or, without mark, to a category and its own diameter; cables (not pipes) also to
/// a cable type. Marks, categories and types are taken from the project's reference books, or
/// read from the database into them. A short-lived object made for one operation; the
/// database, project and cable are not owned.
class CJBSCable_Serializator {
public:
    CJBSCable_Serializator(CDRNStorage* database, CJBSProject* project, CJBSProjectCablePipe* cable);
    virtual ~CJBSCable_Serializator();

    /// Writes "JournalId" of the row being added or edited in `rows`.
    virtual bool WriteJournalId(CMFCDaoRecordset& rows);
    /// Fills the cable from the current `ProjectCables` row of `rows`. False on a Null
    /// CableId, IsCable or IsPlastic, and on a Null ExternalDiameter of a row without mark;
    /// the cable may then be partly filled.
    virtual bool ReadRow(CMFCDaoRecordset& rows);
    /// As ReadRow, the cable's type found through `typeReader`
    /// (CJBSCablesType_Serializator::FindOrRead), which a caller reading many rows keeps.
    bool ReadRow(CMFCDaoRecordset& rows, std::optional<CJBSCablesType_Serializator>& typeReader);

    /// Inserts or updates the cable's row in `rows` (a dynaset over `ProjectCables`) in a
    /// transaction of its own. A new cable takes its CableId before its columns are written;
    /// any failure rolls back and leaves a new cable without id. A cable whose row has gone
    /// loses its id and the save fails. False without cable or project.
    bool Save(CMFCDaoRecordset& rows);

    /// Fills the mapper's own `cable` with values chosen in the cable editors: the journal id,
    /// the mark or diameter as ApplyMark() gives them, and a non-null `type`; a null one leaves
    /// the type. The plastic flag changes through the project, which
    /// notes the designs of the transits the cable leads first. False when `cable` is not the
    /// mapper's cable.
    bool ApplyValues(CJBSProjectCablePipe* cable, const QString& journalId, const CDatabaseId& markId,
                     const CDatabaseId& categoryId, CJBSCablesType* type, double diameter, bool plastic);
    /// Gives the mapper's cable the mark of a valid `markId` (which gives the diameter; the
    /// category is kept), otherwise no mark, the category of a valid `categoryId` (else none)
    /// and `diameter`. False without cable or project.
    bool ApplyMark(const CDatabaseId& markId, const CDatabaseId& categoryId, double diameter);

    /// Sets the mark of `id` on the cable, taken from `marks` or read and added there.
    bool LoadMarkById(CJBSCategories* categories, CJBSMarks* marks, const CDatabaseId& id);
    /// LoadMarkById for a mark whose row of the book was read before.
    bool LoadMarkOfRow(CJBSCategories* categories, CJBSMarks* marks, const CMarksRecordset::Row& row);
    /// LoadMarkOfRow for a mark that `marks` lacks: it is added without searching them, for a
    /// caller that links many marks and knows which the project holds.
    bool AddMarkOfRow(CJBSCategories* categories, CJBSMarks* marks, const CMarksRecordset::Row& row);
    /// Sets the category of `id` on the cable, taken from `categories` or read and added.
    bool LoadCategoryById(CJBSCategories* categories, const CDatabaseId& id);

private:
    bool writeColumns(CMFCDaoRecordset& rows);
    /// The project's mark of a row as `markOfRow` takes it from `marks` or adds it there.
    using MarkOfRow = CJBSMark* (*)(CDRNStorage*, CJBSMarks&, CJBSCategories&, const CMarksRecordset::Row&, bool);
    /// Sets the mark of `row`, as `markOfRow` gives it, on the cable.
    bool setMarkOfRow(CJBSCategories* categories, CJBSMarks* marks, const CMarksRecordset::Row& row,
                      MarkOfRow markOfRow);

    CDRNStorage* m_database;
    CJBSProject* m_project;
    CJBSProjectCablePipe* m_cable;
};

#endif
