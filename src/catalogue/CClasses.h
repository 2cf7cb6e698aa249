#ifndef KVX_CATALOGUE_CCLASSES_H
#define KVX_CATALOGUE_CCLASSES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Frame classes (`Classes`), and frames joined with their classes. Keyed getters take a
/// class id: a valid id is searched with FindByClassId, the null id reads the current row.
class CClasses : public CMFCDaoRecordset {
public:
    explicit CClasses(CMFCDaoDatabase* database);

    /// Every class: Name, ClassId, SealingModulesType, by class id.
    bool OpenAll();
    /// Frames of classes that are a main class of a class combination: FrameId, Name,
    /// ClassId, SideNum, by frame id.
    bool OpenFramesClasses();
    /// Frames of classes that are a main class of a class combination: FrameId, Name,
    /// FrameType, by frame id.
    bool OpenFrameTypes();
    /// The frames of the class named `className` that have the draft named `draftName`:
    /// FrameId, Name, ClassId, DraftInfoId, by frame id and draft id.
    bool OpenFrameByClassAndDraftName(const QString& className, const QString& draftName);

    bool FindByClassId(const CDatabaseId& classId);

    /// The class name, with " Ex" appended when `ex`; "" when the class is not found.
    QString GetName(const CDatabaseId& classId, bool ex);
    /// With `ex` the result of GetExImgJpg, otherwise `ImgJpg`.
    QString GetImgJpg(const CDatabaseId& classId, bool ex);
    QString GetExImgJpg(const CDatabaseId& classId);
    long GetSealingModulesType(const CDatabaseId& classId);

    CDatabaseId GetClassId() const;
    CDatabaseId GetFrameId() const;
    CDatabaseId GetDraftInfoId() const;

    /// The class of the first row whose FrameId is `frameId`; the null id for an id that is
    /// not valid or a frame that is not found.
    CDatabaseId GetClassIdByFrameId(const CDatabaseId& frameId);
    /// SideNum of the first row of `frameId` (the null id reads the current row); 1 when
    /// the row is not found or the value is not read.
    long GetSideNumByFrameId(const CDatabaseId& frameId);
    CDatabaseId GetClassIdByName(const QString& className);
    CDatabaseId GetFrameIdByNameAndType(const QString& className, const QString& frameType);
    /// GetFrameIdByNameAndType with the class and frame type of the spreadsheet import's
    /// default frame (CatalogueImportDefaults).
    CDatabaseId GetDefaultImportFrameId();

    /// The current row's InstallationTypeId, MaterialId and WallTypeId, as the class-criteria
    /// rows of CDRNCustomCfgs::OpenClassCriteria carry them; the null id without a row.
    CDatabaseId GetInstallationTypeId() const;
    CDatabaseId GetMaterialId() const;
    CDatabaseId GetWallTypeId() const;

    /// The ClassesSleeves link of a class with a sleeve (both valid), of a sleeve alone (only
    /// the sleeve id valid) or of a class alone (otherwise); the null id when there is none.
    /// Replaces the object's rows by its own query and leaves the object closed.
    CDatabaseId GetClassesSleevesId(const CDatabaseId& classId, const CDatabaseId& sleeveId);
};

#endif
