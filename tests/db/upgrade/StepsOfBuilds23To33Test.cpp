#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

using StepsOfBuilds23To33Test = UpgradeFixture;

TEST_F(StepsOfBuilds23To33Test, Build32GivesTheKitClassMaterial1AndChangesNothingMoreRunAgainAsBuild36)
{
    // The materials of the frames of the kit class and of one other class.
    const QString materials = QStringLiteral("select Classes.Name || ':' || MaterialId as n from FramesMaterials, Frames, "
                                             "Classes where FramesMaterials.FrameId = Frames.FrameId and Frames.ClassId = "
                                             "Classes.ClassId and Classes.Name in (%1, %2) group by Classes.Name, "
                                             "MaterialId order by 1");
    openBuild(36);
    run(QStringLiteral("update FramesMaterials set MaterialId = 3"));
    CDRNDbSchema schema(m_storage);
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(schema.UpgradeFromBuild32()) << run;
        EXPECT_EQ(column(materials.arg(classLiteral(26), classLiteral(0))),
                  QStringLiteral("%1:3,%2:1").arg(classLiteral(0).remove(QLatin1Char('\'')),
                                                  classLiteral(26).remove(QLatin1Char('\''))))
            << run;
    }
}
