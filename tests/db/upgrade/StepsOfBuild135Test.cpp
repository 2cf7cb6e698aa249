#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuild135Test : public UpgradeFixture {
protected:
    CDRNDbSchema m_schema{m_storage};
};

// A file an earlier program wrote let the frames of the round seals of one cable or pipe take
// up to 144 cables: the step makes each of them take one, every frame row's cable count as a
// new database has it.
TEST_F(StepsOfBuild135Test, TheFramesOfTheRoundSealsOfOneCableOrPipeTakeOne)
{
    openBuild(135);
    const QString seals = QStringLiteral("select distinct coalesce(MaxCablesNo, 0) as n from Frames where ClassId in "
                                         "(select ClassId from Classes where Name in (%1)) order by 1")
                              .arg(QStringList{classLiteral(22), classLiteral(23), classLiteral(24), classLiteral(28),
                                               classLiteral(29), classLiteral(35)}
                                       .join(QStringLiteral(", ")));
    ASSERT_EQ(column(seals), QStringLiteral("1,4,9,16,25,36,49,64,81,100,121,144"));
    ASSERT_TRUE(m_schema.UpgradeFromBuild135());
    EXPECT_EQ(column(seals), QStringLiteral("1"));

    const QString counts = QStringLiteral("select Classes.Name || ':' || Frames.FrameType || ':' || "
                                          "coalesce(Frames.MaxCablesNo, '-') as n from Frames, Classes where "
                                          "Frames.ClassId = Classes.ClassId order by Classes.Name, Frames.FrameType");
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    EXPECT_EQ(column(counts), columnOf(created, counts));
    created.Close(true);
}
