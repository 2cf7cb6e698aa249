// The upgrade steps of builds 23 to 33 written so far: the material of the kit class's frames
// (build 32, run again for build 36).
#include "db/schema/CDRNDbSchema.h"

#include "db/schema/CatalogueServices.h"

namespace {

// Build 32 gives every frame of this class record this material.
constexpr int build32Class = 26;
constexpr int build32Material = 1;

} // namespace

bool CDRNDbSchema::UpgradeFromBuild32()
{
    return execute(QStringLiteral("update FramesMaterials set MaterialId = {*} where FrameId in (select Frames.FrameId "
                                  "from Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = {*}) "),
                   {build32Material, m_catalogue->className(build32Class)});
}
