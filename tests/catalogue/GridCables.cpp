/*
 * Looks up a frame class with a material its drafts use, and derives cable diameters from the
 * sealing modules found for a class. Both functions just read from the storage.
 */
#include "GridCables.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"

#include <cmath>

namespace GridCables {

// True needs a class of that name with a frame, a linked draft and a material. The query sets no
// order, so with several materials whichever row comes first is taken.
bool findFrameClass(CDRNStorage* storage, const QString& name, CDatabaseId& classId, CDatabaseId& materialId)
{
    QString sql;
    FormatSql(sql,
              QStringLiteral("select Classes.ClassId, DraftMaterials.MaterialId from Classes, Frames, "
                             "FramesDraftsInfo, DraftMaterials where Classes.Name = {*} and Frames.ClassId = "
                             "Classes.ClassId and FramesDraftsInfo.FrameId = Frames.FrameId and "
                             "DraftMaterials.DraftInfoId = FramesDraftsInfo.DraftInfoId"),
              {name});
    CMFCDaoRecordset rows(storage);
    return rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) && !rows.IsEOF()
           && rows.GetId(QStringLiteral("ClassId"), classId) && rows.GetId(QStringLiteral("MaterialId"), materialId);
}

// An empty result means either that the set did not open or that no module qualified.
std::vector<double> diameters(CDRNStorage* storage, const CDatabaseId& classId)
{
    std::vector<CDatabaseId> modules;
    CSealingModules set(storage);
    if (!set.OpenForCable(classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1))
        return {};
    for (; !set.IsEOF(); set.MoveNext())
        modules.push_back(set.GetSealingModuleId());
    // A side of 40 passes, 45 leaves a remainder of 5 and 70 exceeds the limit.
    const auto onGrid = [](double side) { return side <= 60 && std::fmod(side, 10) == 0; };
    std::vector<double> result;
    for (const CDatabaseId& id : modules) {
        double width = 0;
        double height = 0;
        // The diameter is the middle of the module's range: 10 to 15 gives 12.5. Equal values are
        // kept.
        if (set.GetCablesPlacesNum(id) > 0 && set.GetExternalXY(width, height, id) && onGrid(width) && onGrid(height))
            result.push_back((set.GetMinValue(id) + set.GetMaxValue(id)) / 2);
    }
    return result;
}

} // namespace GridCables
