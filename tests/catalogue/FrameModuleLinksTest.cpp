/*
 * Checks how frames get their links to sealing modules, each link being a row with a frame, a
 * module and a special position. FrameModuleLinks is tried on single frames and on the family
 * classes, ExistingFrameLinks on the frames already stored. Some repairs pass over links that
 * exist and can be repeated, while others insert again on every run, and the tests fix which is
 * which. They do so by counting or listing links before and after a call, with many expected
 * counts worked out from the catalogue's module tables and the stored modules.
 */
#include "catalogue/sync/FrameModuleLinks.h"

#include "UpgradeDatabase.h"

#include "catalogue/CatalogueClassFamilies.h"
#include "catalogue/sync/ExistingFrameLinks.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

class FrameModuleLinksTest : public UpgradeDatabase {
protected:
    FrameModuleLinks links() { return FrameModuleLinks(m_storage, catalogue()); }
    /// The links of frame `frameId` to modules named `name`, as "name:EMC type:SpecialPos".
    std::string linksOf(long frameId, const QString& namePattern)
    {
        // Callers write * as the wildcard: "*" takes every module, "PM *" those whose name starts
        // with PM and a space. A module linked twice appears twice in the list, so duplicates are
        // not hidden.
        return rows(QStringLiteral(
            "select ModuleName || ':' || EMCType || ':' || SpecialPos as n from SealingModules m, "
            "FramesSealingModules l where l.SealingModuleId = m.SealingModuleId and l.FrameId = %1 "
            "and ModuleName like '%2' order by ModuleName, EMCType, l.rowid")
                        .arg(frameId)
                        .arg(namePattern));
    }
    // The condition can use the aliases l, m, f and c for link, module, frame and class. It is
    // placed after the join conditions with "and", so a condition containing "or" would need its
    // own brackets.
    long linkCount(const QString& condition)
    {
        return number(QStringLiteral(
            "select count(*) as n from FramesSealingModules l, SealingModules m, Frames f, "
            "Classes c where l.SealingModuleId = m.SealingModuleId and f.FrameId = l.FrameId and "
            "c.ClassId = f.ClassId and %1")
                          .arg(condition));
    }
    const FixupModuleRecord& names() const { return catalogue().FixupModuleCatalogue[0]; }
    /// The links that linking the records of `table` that `chosen` selects adds to one frame:
    /// one per stored module of the record's name and EMC type.
    long rowsOf(const BuiltinTable<ModuleRecord>& table,
        const std::function<bool(const ModuleRecord&)>& chosen)
    {
        // A record adds as many links as there are stored modules with its name and EMC type. Two
        // chosen records with 1 and 3 such modules give 4, and a record without a stored module
        // adds nothing.
        long count = 0;
        for (const ModuleRecord& record : table) {
            if (chosen(record))
                count += number(QStringLiteral(
                    "select count(*) as n from SealingModules where ModuleName = '%1' and "
                    "EMCType = %2")
                                    .arg(QString::fromUtf8(record.ModuleName))
                                    .arg(record.EMCType));
        }
        return count;
    }
    std::function<bool(const ModuleRecord&)> namedAs(const char* first, const char* second)
    {
        // The lambda copies the two pointers, not the text, so the names must outlive it; here
        // they belong to the catalogue. Passing the same name twice selects a single module name.
        return [=](const ModuleRecord& record) {
            return std::strcmp(record.ModuleName, first) == 0
                || std::strcmp(record.ModuleName, second) == 0;
        };
    }
};

TEST_F(FrameModuleLinksTest, MissingModulesAreLinkedOnceHoweverOftenTheRepairRuns)
{
    const long frame = number(
        QStringLiteral("select min(FrameId) as n from Frames, Classes where Frames.ClassId = "
                       "Classes.ClassId and Classes.Name = %1")
            .arg(classLiteral(26)));
    ASSERT_GT(frame, 0);
    // The frame starts without links, so the final list holds just what this test adds.
    run(QStringLiteral("delete from FramesSealingModules where FrameId = %1").arg(frame));
    // One of the four is linked already.
    const ModuleRecord& linked = catalogue().ModuleTable1[8];
    ASSERT_TRUE(links().LinkModuleToFrame(frame, linked));

    // The second run finds all four links in place and must add nothing.
    for (int run = 0; run < 2; ++run)
        ASSERT_TRUE(links().LinkMissingModulesToFrame(CDatabaseId(frame)));

    QStringList expected;
    for (int index = 7; index <= 10; ++index) {
        const ModuleRecord& record = catalogue().ModuleTable1[index];
        expected << QStringLiteral("%1:%2:0")
                        .arg(QString::fromUtf8(record.ModuleName))
                        .arg(record.EMCType);
    }
    // The query returns its rows ordered by name and EMC type, so the expected entries are sorted
    // too before they are joined.
    expected.sort();
    EXPECT_EQ(linksOf(frame, QStringLiteral("*")), expected.join(QLatin1Char(',')).toStdString());
    // The plain insert has no such guard.
    ASSERT_TRUE(links().LinkModuleToFrame(frame, linked));
    // Four links from the repair and one more from the plain insert, which repeats the link to
    // record 8, make 5.
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from FramesSealingModules where FrameId = %1")
                   .arg(frame)),
        5);
}

TEST_F(FrameModuleLinksTest, SelectorsAndPairsLinkTheirNamedModules)
{
    const long frame = frameOf(0, "2");
    struct Case {
        const char* what;
        std::function<bool(FrameModuleLinks&)> link;
        bool result;
        long added;
    };
    const ModuleRecord& emc6 = catalogue().ModuleTable1[30];
    // Makes sure that table 1 has a record of EMC type 6, so the expected count of the EMC case
    // does not rest on type 7 alone.
    ASSERT_EQ(emc6.EMCType, 6);
    const FixupModuleRecord& n = names();
    const long table1Pair = rowsOf(catalogue().ModuleTable1, namedAs(n.Table1Pair1, n.Table1Pair2));
    // All the cases work on one database and their links pile up, so each states how many it adds
    // and not a total. An unknown selector and a frame that is not stored both return true with 0
    // links: true means that nothing failed, not that something was linked.
    const Case cases[] = {
        { "pair of table 0",
            [&](FrameModuleLinks& l) { return l.LinkModulePairBySelector(frame, 0); }, true,
            rowsOf(catalogue().ModuleTable0, namedAs(n.Table0Pair1, n.Table0Pair2)) },
        { "pair of table 2",
            [&](FrameModuleLinks& l) { return l.LinkModulePairBySelector(frame, 2); }, true,
            rowsOf(catalogue().ModuleTable2, namedAs(n.Table2Pair1, n.Table2Pair2)) },
        { "table 7", [&](FrameModuleLinks& l) { return l.LinkModulePairBySelector(frame, 7); },
            true, 2 },
        { "no such selector",
            [&](FrameModuleLinks& l) { return l.LinkModulePairBySelector(frame, 5); }, true, 0 },
        { "new frame 186", [&](FrameModuleLinks& l) { return l.LinkModulesOfNewFrame(186); }, true,
            table1Pair },
        { "table 1 pair", [&](FrameModuleLinks& l) { return l.LinkTable1PairToFrame(frame); }, true,
            table1Pair },
        { "table 1 module", [&](FrameModuleLinks& l) { return l.LinkTable1ModuleToFrame(frame); },
            true, rowsOf(catalogue().ModuleTable1, namedAs(n.Table1Module, n.Table1Module)) },
        { "frame that is not stored",
            [&](FrameModuleLinks& l) { return l.LinkTable1ModuleToFrame(99999); }, true, 0 },
        { "detailed types 28 and 32",
            [&](FrameModuleLinks& l) { return l.LinkDetailedTypeModulesToFrame(frame); }, true,
            rowsOf(catalogue().ModuleTable1,
                [](const ModuleRecord& r) {
                    return r.DetailedType == 28 || r.DetailedType == 32;
                }) },
        { "EMC 6 and 7 of table 1",
            [&](FrameModuleLinks& l) { return l.LinkEmcModulesToFrame(frame, 9); }, true,
            rowsOf(catalogue().ModuleTable1,
                [](const ModuleRecord& r) { return r.EMCType == 6 || r.EMCType == 7; }) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts the links of all frames, so a link that went to the wrong frame would be noticed
        // as well.
        const long before
            = number(QStringLiteral("select count(*) as n from FramesSealingModules"));
        FrameModuleLinks l = links();
        EXPECT_EQ(c.link(l), c.result);
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from FramesSealingModules")) - before,
            c.added);
    }
    // Across all the cases only the table 2 pair may have added modules with this prefix, each
    // once at position 0. The list is sorted by name, so the first name of the pair must sort
    // before the second.
    EXPECT_EQ(linksOf(frame, QStringLiteral("PM *")),
        QStringLiteral("%1:1:0,%2:1:0")
            .arg(QString::fromUtf8(names().Table2Pair1), QString::fromUtf8(names().Table2Pair2))
            .toStdString());
}

TEST_F(
    FrameModuleLinksTest, FamilyLinksEndWithOneLinkPerModuleInTheRebuiltClassAndTheSpecialPosition)
{
    // The space before the wildcard keeps out modules whose longer family name merely begins with
    // the same letters.
    const QString familyA = QString::fromUtf8(names().FamilyA) + QStringLiteral(" *");
    const QString familyB = QString::fromUtf8(names().FamilyB) + QStringLiteral(" *");
    // The placeholder stays open here and is filled with a class name literal at each use.
    const QString classOf = QStringLiteral("c.Name = %1");
    // Class 2's frames hold family A twice before; class 3's frames hold family B's special
    // module at position 0.
    run(QStringLiteral("insert into FramesSealingModules (SealingModuleId, FrameId, SpecialPos) "
                       "select SealingModuleId, "
                       "FrameId, 0 from SealingModules, Frames, Classes where ModuleName like '%1' "
                       "and Frames.ClassId = "
                       "Classes.ClassId and Classes.Name = %2")
            .arg(familyA, classLiteral(21)));
    // These links start at position 0, so a special module found at another position afterwards
    // was moved or linked anew by the repair.
    run(QStringLiteral("insert into FramesSealingModules (SealingModuleId, FrameId, SpecialPos) "
                       "select SealingModuleId, "
                       "FrameId, 0 from SealingModules, Frames, Classes where ModuleName = '%1' "
                       "and Frames.ClassId = "
                       "Classes.ClassId and Classes.Name = %2")
            .arg(QString::fromUtf8(names().FamilyBSpecial), classLiteral(8)));
    const long familyAModules = number(
        QStringLiteral("select count(*) as n from SealingModules where ModuleName like '%1'")
            .arg(familyA));
    const long class2Frames = number(QStringLiteral(
        "select count(*) as n from Frames f, Classes c where f.ClassId = c.ClassId and %1")
                                         .arg(classOf.arg(classLiteral(21))));
    // Taken after the inserts and before the repair, this is the baseline for links that already
    // have a special position.
    const long otherSpecial = linkCount(QStringLiteral("SpecialPos <> 0"));

    EXPECT_TRUE(links().FixFamilyLinks());

    // Every module of the family is linked to every frame of the class: 4 modules and 3 frames
    // would give 12 links.
    EXPECT_EQ(linkCount(QStringLiteral("%1 and ModuleName like '%2'")
                            .arg(classOf.arg(classLiteral(21)), familyA)),
        familyAModules * class2Frames);
    // The total alone could hide a duplicate made up for by a missing link. A highest count of 1
    // for each pair of frame and module rules that out.
    EXPECT_EQ(
        number(QStringLiteral(
            "select max(k) as n from (select count(*) as k from FramesSealingModules l, "
            "SealingModules m, Frames f, Classes c where l.SealingModuleId = m.SealingModuleId and "
            "f.FrameId = l.FrameId and c.ClassId = f.ClassId and c.Name = %1 and m.ModuleName like "
            "'%2' group by l.FrameId, l.SealingModuleId)")
                   .arg(classLiteral(21), familyA)),
        1);
    const QString special
        = QStringLiteral("%1 and ModuleName = '%2'")
              .arg(classOf.arg(classLiteral(8)), QString::fromUtf8(names().FamilyBSpecial));
    // The first check makes sure that there are such links; only then does a count of zero for
    // positions other than 15 mean that they all stand at 15.
    EXPECT_GT(linkCount(special), 0);
    EXPECT_EQ(linkCount(special + QStringLiteral(" and SpecialPos <> 15")), 0);
    // The number of special positions may grow only by the links of this one class, so no other
    // link was given a position.
    EXPECT_EQ(linkCount(QStringLiteral("SpecialPos <> 0")), otherSpecial + linkCount(special));
    EXPECT_GT(linkCount(QStringLiteral("%1 and ModuleName like '%2'")
                            .arg(classOf.arg(classLiteral(25)), familyB)),
        0);
    // Each frame of this class has one link for each stored module bearing one of the three names,
    // so the expected count is modules times frames.
    EXPECT_EQ(
        linkCount(QStringLiteral("%1 and ModuleName in ('%2', '%3', '%4')")
                      .arg(classOf.arg(classLiteral(17)), QString::fromUtf8(names().FamilyAModule1),
                          QString::fromUtf8(names().FamilyAModule2),
                          QString::fromUtf8(names().FamilyAModule3))),
        number(QStringLiteral(
            "select count(*) as n from SealingModules where ModuleName in ('%1', '%2', '%3')")
                   .arg(QString::fromUtf8(names().FamilyAModule1),
                       QString::fromUtf8(names().FamilyAModule2),
                       QString::fromUtf8(names().FamilyAModule3)))
            * number(QStringLiteral(
                "select count(*) as n from Frames f, Classes c where f.ClassId = c.ClassId and %1")
                         .arg(classOf.arg(classLiteral(17)))));
}

TEST_F(FrameModuleLinksTest, TheFramesAlreadyStoredGetTheLinksOfLaterModules)
{
    // Inside one transaction, as the upgrade steps run these repairs: committed statement by
    // statement, the walks over every stored frame would take minutes.
    ASSERT_TRUE(m_storage.BeginTrans());
    ExistingFrameLinks existing(m_storage, catalogue());
    // The missing blank modules are added once, however often the repair runs.
    const FrameRecord& extra = catalogue().FrameCatalogue[186];
    const long extraFrame = frameOf(extra.ClassIndex, extra.FrameType);
    // With its links removed, everything the frame holds after the next call was added by the
    // repair.
    run(QStringLiteral("delete from FramesSealingModules where FrameId = %1").arg(extraFrame));
    ASSERT_TRUE(existing.LinkExtraModulesOfFrame());
    const long extraLinks
        = number(QStringLiteral("select count(*) as n from FramesSealingModules where FrameId = %1")
                     .arg(extraFrame));
    EXPECT_GT(extraLinks, 0);
    ASSERT_TRUE(existing.LinkExtraModulesOfFrame());
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from FramesSealingModules where FrameId = %1")
                   .arg(extraFrame)),
        extraLinks);

    // The named module goes to every stored frame, again on every run.
    const QString named
        = QStringLiteral("select count(*) as n from FramesSealingModules l, SealingModules m where "
                         "l.SealingModuleId = m.SealingModuleId and m.ModuleName = '%1'")
              .arg(QString::fromUtf8(names().NamedModule));
    const long before = number(named);
    ASSERT_TRUE(existing.LinkNamedModuleToFrames());
    const long added = number(named) - before;
    // Every frame must receive the same number of links. If two stored modules bore the name, 50
    // frames would get 100 links, which is still a multiple of 50. The check below excludes 0,
    // which would pass here too.
    EXPECT_EQ(added % number(QStringLiteral("select count(*) as n from Frames")), 0);
    EXPECT_GT(added, 0);
    ASSERT_TRUE(existing.LinkNamedModuleToFrames());
    // This repair has no guard against existing links, so the second run adds the same number
    // again.
    EXPECT_EQ(number(named) - before, 2 * added);

    // The walk in step links EMC modules to the frames of classes of modules type 0 and 1.
    const long beforeWalk
        = number(QStringLiteral("select count(*) as n from FramesSealingModules"));
    ASSERT_TRUE(existing.LinkEmcModulesToExistingFrames());
    ASSERT_TRUE(existing.LinkDetailedTypeModulesToExistingFrames());
    ASSERT_TRUE(existing.LinkFamilyFrameModules());
    // One count before and one after cover all three calls, so together they must add at least one
    // link.
    EXPECT_GT(number(QStringLiteral("select count(*) as n from FramesSealingModules")), beforeWalk);
    EXPECT_TRUE(m_storage.CommitTrans());
}

TEST_F(FrameModuleLinksTest, TheSpecialModulesOfTheStoredFramesAreLinkedOnceAtTheirPosition)
{
    // A new database links the special modules of every frame at the frame's position.
    const QString special = QStringLiteral(
        "select FrameId || ':' || SealingModuleId || ':' || SpecialPos as n from FramesSealingModules where "
        "SpecialPos <> 0 order by FrameId, SealingModuleId");
    const QString all = QStringLiteral("select count(*) as n from FramesSealingModules");
    const std::string created = rows(special);
    const long links = number(all);
    // An empty list would make every comparison below pass without any special module having been
    // linked.
    ASSERT_FALSE(created.empty());
    ExistingFrameLinks existing(m_storage, catalogue());
    // The repair must cope with two kinds of damage: the links are gone, or they exist but at
    // position 0. In the second case it has to correct the stored row, not add another beside it.
    for (const char* lost : {"", "delete from FramesSealingModules where SpecialPos <> 0",
             "update FramesSealingModules set SpecialPos = 0 where SpecialPos <> 0"}) {
        if (*lost)
            run(QString::fromLatin1(lost));
        for (int run = 0; run < 2; ++run)
            ASSERT_TRUE(existing.LinkFrameSpecialModules()) << lost;
        EXPECT_EQ(rows(special), created) << lost;
        // The list above shows only links at a nonzero position. The total also catches a leftover
        // or second link at position 0.
        EXPECT_EQ(number(all), links) << lost;
    }
}

TEST_F(FrameModuleLinksTest, TheFramesOfTheTwoFamilyClassesGetNoSpecialModules)
{
    // The first frame of each family class and of an ordinary class of module table 1 is
    // given the smallest blank of that table as its special module; family B's class, which
    // has no module table, is given table 1 too, so that only its name can pass it over.
    const QString familyA = CatalogueClassFamilies::familyA();
    const QString familyB = CatalogueClassFamilies::familyB();
    const QString ordinary = QStringLiteral("WC");
    // The records are copied into vectors because the test changes some of them; the fixture's own
    // tables keep their values.
    std::vector<ClassRecord> classes(
        catalogue().ClassCatalogue.begin(), catalogue().ClassCatalogue.end());
    std::vector<FrameRecord> frames(
        catalogue().FrameCatalogue.begin(), catalogue().FrameCatalogue.end());
    // Size means area here, external width times height, and the first of several equally small
    // modules is taken.
    const auto smallest = std::min_element(catalogue().ModuleTable1.begin(),
        catalogue().ModuleTable1.end(), [](const ModuleRecord& a, const ModuleRecord& b) {
            return a.ExternalX * a.ExternalY < b.ExternalX * b.ExternalY;
        });
    // Gives the position of the class in the table. An unknown name would give the table's size,
    // which is no valid index, so all names used below must exist in the catalogue.
    const auto classOf = [&](const QString& name) {
        return static_cast<int>(
            std::find_if(classes.begin(), classes.end(),
                [&](const ClassRecord& c) { return name == QString::fromUtf8(c.Name); })
            - classes.begin());
    };
    // Returns a reference into the vector, so changes made through it reach the frame table built
    // below. The class must have at least one frame, because the result of the search is
    // dereferenced unchecked.
    const auto frameOfClass = [&](const QString& name) -> FrameRecord& {
        const int classIndex = classOf(name);
        return *std::find_if(frames.begin(), frames.end(),
            [&](const FrameRecord& f) { return f.ClassIndex == classIndex; });
    };
    classes[classOf(familyB)].SealingModulesType = 1;
    for (const QString& name : { familyA, familyB, ordinary }) {
        FrameRecord& frame = frameOfClass(name);
        // The frame must have no special module of its own, so that a link found later can be put
        // down to the values set here.
        ASSERT_EQ(frame.SpecialDetailedType, 0) << name.toStdString();
        frame.SpecialDetailedType = smallest->DetailedType;
        frame.SpecialPos = 15;
    }
    // The tables take records and ids as separate arrays, so there is one id, still null, for each
    // record.
    std::vector<CDatabaseId> classIds(classes.size());
    std::vector<CDatabaseId> frameIds(frames.size());
    // Only the class and frame tables are replaced; the module tables and the rest stay those of
    // the fixture's catalogue.
    BuiltinCatalogue special = catalogue();
    special.ClassCatalogue = BuiltinTable<ClassRecord>(classes, classIds);
    special.FrameCatalogue = BuiltinTable<FrameRecord>(frames, frameIds);

    ASSERT_TRUE(ExistingFrameLinks(m_storage, special).LinkFrameSpecialModules());

    const struct {
        QString className;
        bool linked;
    } cases[] = { { familyA, false }, { familyB, false }, { ordinary, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className.toStdString());
        // The changed copies keep the order of the records, so the class index found in them also
        // fits the fixture's own catalogue, through which the stored frame is looked up.
        const long frame = frameOf(classOf(c.className), frameOfClass(c.className).FrameType);
        ASSERT_GT(frame, 0);
        // Position 15 was given to all three frames alike, so a link at that position on the
        // ordinary class alone shows that the family classes were passed over.
        EXPECT_EQ(number(QStringLiteral(
                      "select count(*) as n from FramesSealingModules where FrameId = %1 and "
                      "SpecialPos = 15")
                             .arg(frame))
                > 0,
            c.linked);
    }
}

} // namespace
