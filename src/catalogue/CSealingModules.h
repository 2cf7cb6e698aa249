#ifndef KVX_CATALOGUE_CSEALINGMODULES_H
#define KVX_CATALOGUE_CSEALINGMODULES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Sealing modules with their exclusion regions, and the filler modules linked to frames.
/// A cable module has cable places and takes cables whose diameter lies in its MinValue to
/// MaxValue range; a filler (no cable places) only fills space. Keyed getters take a module
/// id last: a valid id is searched with FindBySealingModuleId, the null id reads the current
/// row.
class CSealingModules : public CMFCDaoRecordset {
public:
    explicit CSealingModules(CMFCDaoDatabase* database);

    bool OpenAll();
    /// The cable modules class `classId` may use whose diameter range covers `minDiameter`
    /// to `maxDiameter` (any range when `minDiameter` is 0), of `emcType` (0: any), without
    /// woc variants when `plainOnly`; smallest height first, then smallest width, then id.
    /// False, opening nothing, for a negative minimum.
    bool OpenForCable(const CDatabaseId& classId, double minDiameter, double maxDiameter, bool plainOnly,
                      long emcType);
    /// The module of OpenForCable's rows chosen for a cable of `diameter`: with tolerance 0
    /// the one whose range middle is nearest the diameter, otherwise the one whose maximum is
    /// nearest diameter * (1 + tolerance / 100); on a tie the earlier row. The set stays on
    /// the chosen row (past the last row when none). The null id when none.
    CDatabaseId SelectModuleForDiameter(const CDatabaseId& classId, double diameter, long emcType,
                                        long tolerancePercent);
    /// The same choice among the rows already open, those of OpenForCable(classId, 0, 0,
    /// true, emcType): for a caller that chooses for many diameters of one class.
    CDatabaseId ChooseOpenModuleForDiameter(double diameter, long tolerancePercent);
    /// The modules of a class module type and EMC type, by smallest diameter and name;
    /// false, leaving the set as it was, for a type without a range.
    bool SelectModulesForClassType(long sealingModulesType, long emcType);
    /// The fillers of frame `frameId`, or of every frame of class `classId` for the null
    /// frame id, of `emcType` (0: any), without detailed types 21, 24 and 26 when
    /// `leaveOutSpecialTypes`; smallest height first, then smallest width.
    bool OpenFillersForFrame(const CDatabaseId& frameId, const CDatabaseId& classId, long emcType,
                             bool leaveOutSpecialTypes);

    bool FindBySealingModuleId(const CDatabaseId& moduleId);
    bool FindByDetailedTypeAndEMCType(long detailedType, long emcType, CDatabaseId& moduleId);
    /// The last row of exactly `x` by `y` (`y` by `x` when `rotated`), named `moduleName`
    /// unless it is empty.
    bool FindLastExactSize(double x, double y, const QString& moduleName, bool rotated);
    /// The last row of height `y` and width at most `x`.
    bool FindLastSameHeight(double x, double y, const QString& moduleName);
    /// The last row that fits in `x` by `y`; the size becomes that module's size, cut to two
    /// decimals.
    bool FindLastFitting(double& x, double& y, const QString& moduleName);
    /// The first filler row that has a special position in its frame.
    bool FindFirstAtSpecialPos(CDatabaseId& moduleId);
    CDatabaseId GetModuleIdByName(const QString& moduleName, bool woc, long emcType);
    /// The module name followed by its EMC suffix, " woc" for a woc variant and " Ex" when
    /// `ex`; "" when the module is not found.
    QString GetDisplayName(const CDatabaseId& moduleId, bool ex);
    /// How many parent modules `partCount` parts of the module make, rounded up; 0 when the
    /// module is no part of a parent.
    long GetParentModulesCount(const CDatabaseId& moduleId, long partCount);

    long GetCablesPlacesNum(const CDatabaseId& moduleId);
    long GetDetailedType(const CDatabaseId& moduleId);
    long GetEMCType(const CDatabaseId& moduleId);
    int GetIsWOC(const CDatabaseId& moduleId);
    long GetModulesNum(const CDatabaseId& moduleId);
    double GetMinValue(const CDatabaseId& moduleId);
    double GetMaxValue(const CDatabaseId& moduleId);
    double GetMaxWeight(const CDatabaseId& moduleId);
    bool GetExternalXY(double& x, double& y, const CDatabaseId& moduleId);
    bool GetExcludeRegion(double& left, double& bottom, double& width, double& height, const CDatabaseId& moduleId);
    CDatabaseId GetParentModuleId(const CDatabaseId& moduleId);
    /// The picture file name with ".jpg" appended; "" when missing.
    QString GetPackPlnImgSolid(const CDatabaseId& moduleId);
    QString GetPackPlnExImg(const CDatabaseId& moduleId);
    CDatabaseId GetSealingModuleId() const;

private:
    bool locate(const CDatabaseId& moduleId);
    QString pictureName(const CDatabaseId& moduleId, const QString& column);
    bool findLast(const QString& filter, const QString& moduleName);
    /// The name of class `classId` among the frames' classes; "" when it has no frame.
    QString className(const CDatabaseId& classId) const;

    CMFCDaoDatabase* m_database;
};

#endif
