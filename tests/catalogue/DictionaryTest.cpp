/*
 * Runs CDRNDictionary's lookups against a small SQL database and compares the names, ids and flags
 * they return with known rows. SetUp fills the database first; a test may then add or change rows
 * through run(), and the lookups that follow must see the change. A key that does not exist has to
 * give a null id, an empty string or false instead of another row's data. The article tests extend
 * the same fixture with a transit whose frame, sleeve, filter and installation type steer which
 * article number is chosen.
 */
#include "CatalogueFixture.h"

#include "catalogue/CDRNDictionary.h"
#include "catalogue/CSealingModules.h"
#include "model/CJBSArticle.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"

namespace {

class DictionaryTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        run(sleeveAndArticleStatements());
    }

    // Takes the address of the inherited database, which exists by then because a base class is
    // constructed before the members of the derived class. The rows arrive later, in SetUp.
    CDRNDictionary m_dictionary{&m_db};
};

// The display name is split into the module name, the woc flag and an EMC type. An ending counts
// only with its leading space and in exact case, so "M60 es" and "M60woc" remain whole names of
// type 1.
TEST_F(DictionaryTest, ParseModuleDisplayNameReadsTheEndings)
{
    struct Case {
        const char* display;
        const char* name;
        bool woc;
        long emcType;
    };
    // Type 1 goes with no ending at all and 0 with a lone " B". Longer endings have to win over
    // shorter ones: cutting only " B" from "M60 PE B" would give "M60 PE" with type 0 instead of
    // "M60" with type 5. " B" leaves an empty name, while "B" without the space is itself a name.
    const Case cases[] = {
        {"M60 ES B woc", "M60", true, 4}, {"M60 ES", "M60", false, 2},  {"M60 PE", "M60", false, 3},
        {"M60 PE B", "M60", false, 5},    {"M60 BG", "M60", false, 6},  {"M60 BG B woc", "M60", true, 7},
        {"M60", "M60", false, 1},         {"M60 B", "M60", false, 0},   {"M60 es", "M60 es", false, 1},
        {"M60woc", "M60woc", false, 1},   {" B", "", false, 0},         {"B", "B", false, 1},
    };
    for (const Case& c : cases) {
        // Both outputs start at a value the case does not expect, so a parser that leaves one of
        // them unset fails the test.
        bool woc = !c.woc;
        long emcType = -1;
        EXPECT_EQ(m_dictionary.ParseModuleDisplayName(QString::fromLatin1(c.display), woc, emcType),
                  QString::fromLatin1(c.name))
            << c.display;
        EXPECT_EQ(woc, c.woc) << c.display;
        EXPECT_EQ(emcType, c.emcType) << c.display;
    }
}

// A display name built from a module's row must lead back to that same module. The rows share the
// name RT, so type and woc flag together have to make each display name different.
TEST_F(DictionaryTest, ModuleDisplayNamesRoundTripToTheirModules)
{
    QStringList rows;
    for (int emcType = 1; emcType <= 7; ++emcType) {
        // The id packs type and flag so that none repeats: type 4 without woc is 308 and with woc
        // 309, and the whole range runs from 302 to 315.
        for (bool woc : {false, true})
            rows << moduleRow(300 + emcType * 2 + woc, QStringLiteral("RT"), 5, emcType, 0, 50, woc ? 0 : 2, 20, 20,
                              woc);
    }
    run(rows);
    for (int emcType = 1; emcType <= 7; ++emcType) {
        for (bool woc : {false, true}) {
            const CDatabaseId moduleId = id(300 + emcType * 2 + woc);
            const QString display = m_dictionary.GetModuleDisplayName(moduleId, false);
            bool noCablePlaces = !woc;
            EXPECT_EQ(m_dictionary.FindModuleIdByDisplayName(display, noCablePlaces), moduleId) << display.toStdString();
            EXPECT_EQ(noCablePlaces, woc) << display.toStdString();
            EXPECT_EQ(m_dictionary.GetModuleDisplayName(moduleId, true), display + QStringLiteral(" Ex"));
        }
    }
    bool untouched = true;
    EXPECT_EQ(m_dictionary.FindModuleIdByDisplayName(QStringLiteral("none ES"), untouched), CDatabaseId());
}

// The flags choose which column of ProjectCables is searched. The id alone decides nothing,
// because cable and pipe tables number their rows separately.
TEST_F(DictionaryTest, ReferenceInUseSearchesOnlyTheAskedColumn)
{
    // Id 81 is both a cable category and a pipe category. The one cable in the project uses it as
    // CategoryPipeId and leaves CategoryCableId null, so a search in the wrong column shows up as
    // a wrong answer.
    run({"insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
         "CfgCablesJournalMinSpace) values (1, 'P1', Now(), Now(), 0, 0)",
         "insert into CategoriesCables(CategoryId, Name) values (81, 'Power')",
         "insert into CategoriesPipes(CategoryId, Name) values (81, 'Water')",
         "insert into CategoriesPipes(CategoryId, Name) values (82, 'Gas')",
         "insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, Veins) values (83, 81, "
         "'NYM', 12, -1, '3x1.5')",
         "insert into CablesTypes(CableTypeId, Name, Color, SortOrder) values (84, 'Signal', 0, 1)",
         "insert into ProjectCables(CableId, JournalId, MarkCableId, CategoryCableId, CategoryPipeId, IsPlastic, "
         "CableTypeId, IsCable, ProjectId) values (1, 'J1', 83, null, 81, 0, 84, -1, 1)"});
    struct Case {
        long id;
        bool category, mark, cableType, cable;
        bool inUse;
        const char* why;
    };
    const Case cases[] = {
        {81, true, false, false, true, false, "a cable category: only CategoryCableId, which is Null"},
        {81, true, false, false, false, true, "the pipe category"},
        {82, true, false, false, false, false, "a pipe category nobody uses"},
        {83, false, true, false, true, true, "the cable mark"},
        {83, false, true, false, false, false, "no pipe mark 83"},
        {84, false, false, true, false, true, "a cable type whatever the cable flag"},
        {84, false, false, true, true, true, "a cable type whatever the cable flag"},
        {81, false, false, false, false, false, "no kind asked"},
        {0, true, true, true, true, false, "the null id"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_dictionary.IsReferenceInUse(id(c.id), c.category, c.mark, c.cableType, c.cable), c.inUse) << c.why;

    // The flag picks the table here too: Water is a pipe category, so asking for a cable category
    // of that name finds nothing.
    EXPECT_EQ(m_dictionary.FindCategoryId(QStringLiteral("Water"), false), id(81));
    EXPECT_EQ(m_dictionary.FindCategoryId(QStringLiteral("Water"), true), CDatabaseId());
    EXPECT_EQ(m_dictionary.FindMarkId(QStringLiteral("NYM"), QStringLiteral("3x1.5"), true), id(83));
    EXPECT_EQ(m_dictionary.FindMarkId(QStringLiteral("NYM"), QStringLiteral("5x2.5"), true), CDatabaseId());
    EXPECT_EQ(m_dictionary.FindCableTypeId(QStringLiteral("Signal")), id(84));
}

TEST_F(DictionaryTest, NamesAndIdsOfCatalogueItems)
{
    run({"insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, Description, SideNum, "
         "IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) values (20, "
         "'KF S W', 1, 1, '', '', '', 1, 0, false, 1, 0, 0)",
         "insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, Description, SideNum, "
         "IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) values (21, "
         "'KFX', 1, 1, '', '', '', 1, 0, false, 1, 0, 0)"});
    // With true the short name is asked for, which drops " S W"; with false the stored name comes
    // back unchanged.
    EXPECT_EQ(m_dictionary.GetClassName(id(20), true), QStringLiteral("KF"));
    EXPECT_EQ(m_dictionary.GetClassName(id(20), false), QStringLiteral("KF S W"));
    EXPECT_EQ(m_dictionary.GetClassName(id(21), true), QStringLiteral("KFX"));
    EXPECT_EQ(m_dictionary.GetFrameClassName(id(1), true, true), QStringLiteral("RS Ex"));
    EXPECT_EQ(m_dictionary.GetFrameClassName(id(99), false, true), QString()) << "an unknown frame is not \" Ex\"";
    EXPECT_EQ(m_dictionary.GetComprUnitName(id(92), true), QStringLiteral("CU92 Ex"));
    EXPECT_EQ(m_dictionary.GetComprUnitName(id(99), true), QString());
    EXPECT_EQ(m_dictionary.GetCoverPlateName(id(1)), QStringLiteral("CP1"));
    EXPECT_EQ(m_dictionary.GetFrameType(id(2)), QStringLiteral("S4"));
    EXPECT_EQ(m_dictionary.GetDraftInfoName(id(3)), QStringLiteral("S4 2x2"));
    EXPECT_EQ(m_dictionary.GetMaterialName(id(2), 0), QStringLiteral("M2"));
    EXPECT_EQ(m_dictionary.GetMaterialName(id(2), 7), QStringLiteral("EN2"));
    EXPECT_EQ(m_dictionary.GetSleeveTypeFullName(id(10)), QStringLiteral("SL1 D100"));
    EXPECT_EQ(m_dictionary.GetSleeveSpecification(id(12)), QStringLiteral("K2"));
    EXPECT_EQ(m_dictionary.GetSleeveName(id(3)), QStringLiteral("SL3"));
    EXPECT_EQ(m_dictionary.GetSleeveIdOfType(id(13)), id(4));
    EXPECT_EQ(m_dictionary.GetStripName(id(91)), QStringLiteral("ST91"));
    EXPECT_EQ(m_dictionary.GetStripName(id(99)), QString()) << "not the first strip's name";
    EXPECT_EQ(m_dictionary.GetStandardConfigName(id(2)), QStringLiteral("It's EMC"));
    EXPECT_DOUBLE_EQ(m_dictionary.GetStandardConfigWeight(id(2)), 2.5);
    EXPECT_EQ(m_dictionary.GetClassIdOfFrame(id(3)), id(2));
    EXPECT_EQ(m_dictionary.GetClassSealingModulesType(id(2)), 2);
    EXPECT_EQ(m_dictionary.GetFrameSealingModulesType(id(1)), 1);
    EXPECT_TRUE(m_dictionary.HasApertureDiam(id(4)));
    EXPECT_FALSE(m_dictionary.HasApertureDiam(id(99)));
    EXPECT_FALSE(m_dictionary.HasApertureDiam(CDatabaseId()));

    EXPECT_EQ(m_dictionary.FindClassIdByName(QStringLiteral("RG")), id(2));
    // The apostrophe would end a quoted SQL literal early, so this search works only if the name
    // is escaped or bound.
    EXPECT_EQ(m_dictionary.FindSleeveIdByName(QStringLiteral("Kit's")), id(2));
    EXPECT_EQ(m_dictionary.FindStripId(QStringLiteral("ST91")), id(91));
    EXPECT_EQ(m_dictionary.FindCoverPlateId(QStringLiteral("CP1")), id(1));
    EXPECT_EQ(m_dictionary.FindDraftIdByName(id(1), CDatabaseId(), QStringLiteral("S2 1x2")), id(2));
    EXPECT_EQ(m_dictionary.FindDraftIdByName(id(1), id(2), QStringLiteral("S2 1x2")), CDatabaseId())
        << "draft 2 is not made in material 2";
    EXPECT_EQ(m_dictionary.FindFrameId(QStringLiteral("RS"), QStringLiteral("S4")), id(2));
    EXPECT_EQ(m_dictionary.FindFrameId(QStringLiteral("RS"), QString()), CDatabaseId());
    EXPECT_EQ(m_dictionary.FindSleeveTypeIdForClass(QStringLiteral("SL1"), id(1), id(4), false, false), id(11))
        << "the first SL1 type that fits draft 4's openings";
    EXPECT_EQ(m_dictionary.FindSleeveTypeIdForClass(QStringLiteral("SL1"), id(1), CDatabaseId(), false, false),
              CDatabaseId());

    // -1 marks the outputs as untouched. The failed lookup below must leave them so, which is why
    // both are set again after the successful one.
    double x = -1;
    double y = -1;
    EXPECT_TRUE(m_dictionary.GetModuleExternalXY(x, y, id(201)));
    EXPECT_EQ(x, 60);
    x = y = -1;
    EXPECT_FALSE(m_dictionary.GetModuleExternalXY(x, y, id(999))) << "an unknown module is no success";
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
}

// A combination joins a main item with an optional second one. The search compares both places, so
// a null second item matches only the combination of the main item alone.
TEST_F(DictionaryTest, CombinationsByTheirItems)
{
    EXPECT_EQ(m_dictionary.FindClassCombinationId(id(1), id(2)), id(2));
    EXPECT_EQ(m_dictionary.FindClassCombinationId(id(1), CDatabaseId()), id(1));
    EXPECT_EQ(m_dictionary.FindClassCombinationId(id(2), id(1)), CDatabaseId()) << "no fall-back to RG alone";
    // Takes the main class and the combination id: combination 2 adds class 2 to class 1, while
    // combination 1 is class 1 alone and has no second class.
    EXPECT_EQ(m_dictionary.GetSecondaryClassId(id(1), id(2)), id(2));
    EXPECT_EQ(m_dictionary.GetSecondaryClassId(id(1), id(1)), CDatabaseId());
    EXPECT_EQ(m_dictionary.GetSecondaryClassId(CDatabaseId(), id(2)), CDatabaseId());

    run({"insert into SleeveCombinations(SleeveCombinationId, MainSleeveId, SecondarySleeveId) values (81, 1, null)",
         "insert into SleeveCombinations(SleeveCombinationId, MainSleeveId, SecondarySleeveId) values (82, 1, 3)"});
    EXPECT_EQ(m_dictionary.FindSleeveCombinationId(id(1), CDatabaseId()), id(81));
    EXPECT_EQ(m_dictionary.FindSleeveCombinationId(id(1), id(3)), id(82));
    EXPECT_EQ(m_dictionary.FindSleeveCombinationId(id(1), id(2)), CDatabaseId());
    EXPECT_EQ(m_dictionary.GetSecondarySleeveId(id(1), id(82)), id(3));
    EXPECT_EQ(m_dictionary.GetSecondarySleeveId(id(1), id(99)), CDatabaseId());
}

TEST_F(DictionaryTest, SealedObjectsAndModulesForTheSpecification)
{
    // The constructor argument is the kind that tells which table the component id belongs to: 0 a
    // module, 1 a unit, 2 a cover plate. Unit and plate both carry id 1 and still get different
    // names.
    CJBSSealedObject module(0);
    module.SetComponentId(id(203));
    CJBSSealedObject unit(1);
    unit.SetComponentId(id(1));
    CJBSSealedObject plate(2);
    plate.SetComponentId(id(1));
    EXPECT_EQ(m_dictionary.GetSealedObjectName(module, false), m_dictionary.GetModuleDisplayName(id(203), false));
    EXPECT_EQ(m_dictionary.GetSealedObjectName(unit, true), QStringLiteral("CU60 Ex"));
    EXPECT_EQ(m_dictionary.GetSealedObjectName(plate, true), QStringLiteral("CP1"));

    run({"update SealingModules set ParentModuleId = 201, ParentModulePart = 3 where SealingModuleId = 202",
         "update SealingModules set ParentModuleId = 201, ParentModulePart = 0 where SealingModuleId = 204"});
    QString name;
    long count = -1;
    // A module with a parent is reported as the parent, F60, and the count is its
    // ParentModulePart: 3 here, not the 7 passed in.
    EXPECT_EQ(m_dictionary.GetModuleForSpecification(id(202), 7, name, count, false), id(201));
    EXPECT_EQ(name, QStringLiteral("F60"));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m_dictionary.GetModuleForSpecification(id(204), 7, name, count, false), id(201));
    EXPECT_EQ(count, 0);
    // Without a parent the returned id is null, and the outputs are the module's own name and the
    // number passed in.
    EXPECT_EQ(m_dictionary.GetModuleForSpecification(id(27), 7, name, count, false), CDatabaseId());
    EXPECT_EQ(name, QStringLiteral("D27"));
    EXPECT_EQ(count, 7);
    // The outputs still hold D27 and 7 from the call before, so this also shows that a null module
    // clears them.
    EXPECT_EQ(m_dictionary.GetModuleForSpecification(CDatabaseId(), 7, name, count, false), CDatabaseId());
    EXPECT_EQ(name, QString());
    EXPECT_EQ(count, 0);
}

TEST_F(DictionaryTest, ClassesAndFramesInAFilter)
{
    const CJBSProductsFilter filter;
    EXPECT_TRUE(m_dictionary.IsClassInFilter(id(1), filter, 0));
    EXPECT_FALSE(m_dictionary.IsClassInFilter(id(3), filter, 0)) << "an inactive class";
    EXPECT_FALSE(m_dictionary.IsClassInFilter(CDatabaseId(), filter, 0));
    // With a null frame id the frame question turns into the class question, so both must agree
    // for active and inactive classes.
    for (long classId : {1, 2, 3, 4})
        EXPECT_EQ(m_dictionary.IsFrameInFilter(id(classId), CDatabaseId(), filter, 0),
                  m_dictionary.IsClassInFilter(id(classId), filter, 0));
    EXPECT_TRUE(m_dictionary.IsFrameInFilter(id(1), id(1), filter, 0));
    EXPECT_FALSE(m_dictionary.IsFrameInFilter(CDatabaseId(), id(1), filter, 0));
    EXPECT_FALSE(m_dictionary.IsFrameInFilter(id(1), id(99), filter, 0));

    run({"update Classes set IsFireResistance = 1 where ClassId = 1"});
    EXPECT_TRUE(m_dictionary.IsClassFireResistant(id(1)));
    EXPECT_FALSE(m_dictionary.IsClassFireResistant(id(2)));
    // The fire resistance flag of class 1 is still 1 in the table, so false can come only from the
    // class being inactive.
    run({"update Classes set IsActive = 0 where ClassId = 1"});
    EXPECT_FALSE(m_dictionary.IsClassFireResistant(id(1))) << "an inactive class offers nothing";
    EXPECT_FALSE(m_dictionary.IsClassEMC(id(1)));
    EXPECT_FALSE(m_dictionary.IsClassEx(id(1)));
}

// Adds a transit that starts with frame, draft and material 1, no sleeve and no preference for
// local numbers. The tests change it step by step, and a change stays in force for later checks
// until it is undone.
class TransitArticleTest : public DictionaryTest {
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        run({articleRowForSleeve()});
        CJBSSealedFrame& frame = m_transit.GetSealedFrame();
        frame.SetFrameId(id(1));
        frame.SetDraftInfoId(id(1));
        frame.SetMaterialId(id(1));
        m_transit.GetUIConfig().GetProductsFilter().SetLocalProductPreferred(false);
    }

    /// Sleeve draft 10 in material 3 with the frame's material 1 second.
    static QString articleRowForSleeve()
    {
        return QStringLiteral("insert into Articles(ArticleId, DraftInfoId, MaterialId, SecondMaterialId, Name, "
                              "NameLocal) values (120, 10, 3, 1, 'SLEEVE-ART', 'sleeve ru')");
    }

    void addSleeve()
    {
        CJBSSealedSleeve& sleeve = m_transit.GetSealedSleeve();
        sleeve.SetSleeveId(id(1));
        sleeve.SetMaterialId(id(3));
        sleeve.SetDraftId(id(10));
    }

    QString transitArticle(bool sleeveFirst)
    {
        // A new article for each call: a number that is already set is kept, so reusing the object
        // would return the previous result.
        CJBSArticle article;
        m_dictionary.GetTransitArticle(m_transit, sleeveFirst, article, CDatabaseId());
        return article.GetArticle();
    }

    CJBSTransit m_transit;
};

// The flag decides whose draft and material lead the search; the other part then supplies the
// second material.
TEST_F(TransitArticleTest, SleeveFirstOnlyWithASleeve)
{
    // The frame is the only further key: the first row of frame 1.
    EXPECT_EQ(transitArticle(false), QStringLiteral("A-F1-S2-I1"));
    EXPECT_EQ(transitArticle(true), QStringLiteral("A-F1-S2-I1")) << "no sleeve: the frame's draft";
    addSleeve();
    // Draft 10, material 3 and the frame's material 1 as second material meet in article 120.
    EXPECT_EQ(transitArticle(true), QStringLiteral("SLEEVE-ART"));
    EXPECT_EQ(transitArticle(false), QStringLiteral("A-F1-S3")) << "the sleeve's material 3 as second material";
}

TEST_F(TransitArticleTest, LocalNumberFirstWhenPreferred)
{
    m_transit.GetUIConfig().GetProductsFilter().SetLocalProductPreferred(true);
    EXPECT_EQ(transitArticle(false), QStringLiteral("L-PLAIN"));
    m_transit.GetUIConfig().GetProductsFilter().SetEx(true);
    EXPECT_EQ(transitArticle(false), QStringLiteral("A-PLAIN-EX")) << "no local Ex number: the main one";
    m_transit.GetUIConfig().GetProductsFilter().SetEx(false);
    m_transit.GetInstallation().SetMainInstallationTypeId(id(2));
    EXPECT_EQ(transitArticle(false), QStringLiteral("L-PLAIN")) << "the only local number, of no installation type";

    m_transit.GetUIConfig().GetProductsFilter().SetLocalProductPreferred(false);
    m_transit.GetInstallation().SetMainInstallationTypeId(CDatabaseId());
    // With this transit alone a number would be found, A-F1-S2-I1 as in the first article test;
    // the number already in the article must win over it.
    CJBSArticle article;
    article.SetArticle(QStringLiteral("given"));
    m_dictionary.GetTransitArticle(m_transit, false, article, CDatabaseId());
    EXPECT_EQ(article.GetArticle(), QStringLiteral("given"));
}

TEST_F(TransitArticleTest, MaterialWithAnArticleAmongTheFramesMaterials)
{
    EXPECT_TRUE(m_dictionary.HasMaterialArticle(m_transit));
    addSleeve();
    EXPECT_TRUE(m_dictionary.HasMaterialArticle(m_transit)) << "the sleeve is ignored";
    m_transit.GetSealedFrame().SetMaterialId(id(2));
    EXPECT_FALSE(m_dictionary.HasMaterialArticle(m_transit)) << "material 2's row has no main number";
    // Back to the material that passed above, so only the EMC filter can turn the answer to false.
    m_transit.GetSealedFrame().SetMaterialId(id(1));
    m_transit.GetUIConfig().GetProductsFilter().SetEmc(true);
    EXPECT_FALSE(m_dictionary.HasMaterialArticle(m_transit)) << "material 1 is no EMC material";
    m_transit.GetSealedFrame().SetFrameId(CDatabaseId());
    EXPECT_FALSE(m_dictionary.HasMaterialArticle(m_transit));
}

} // namespace
