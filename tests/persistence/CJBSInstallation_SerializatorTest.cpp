/*
 * Runs CJBSInstallation_Serializator against a test database, covering both the storing and
 * loading of an installation row and the fitting of an installation's choices to the catalogue.
 * SetUp fills the catalogue, adds the row of transit 1 and gives m_transit class 1; a test then
 * sets choices on an installation, hands it to a mapper and compares the object, the table and the
 * transit's pointer with what it expects. The mapper changes the installation it was given by
 * pointer, so results are read from that same object. The catalogue caches outlive a test and are
 * therefore cleared around it.
 */
#include "persistence/CJBSInstallation_Serializator.h"

#include "TransitPartsFixture.h"

#include "catalogue/CInstallations.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSTransit.h"
#include "platform/ReadOnlyFiles.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// The catalogue of installationChoiceStatements(): class RS (1) alone offers installation
// types 1 and 2, RS with sleeve SL1 type 1, RG (2) alone type 3. Class combinations: 1 (RS
// alone), 2 (RS with RG), 3 (RG alone). Sleeve combinations of SL1: 91 with SL1, 93 with the
// wall sleeve WS-1 (91). Strips 91 to 94.
class InstallationMapperTest : public TransitPartsFixture {
protected:
    // The base SetUp comes first, since the statements need its database. Transit row 1 has to
    // exist before a save, which writes the pointer into it. The caches are emptied so that ids
    // cached by an earlier test are not taken for ids of this catalogue.
    void SetUp() override
    {
        TransitPartsFixture::SetUp();
        run(installationChoiceStatements());
        addTransit(1);
        CatalogueCaches::clear();
        m_transit.GetSealedFrame().SetClassId(id(1));
    }
    // Ids cached here belong to this test's catalogue; left in place they would reach the next
    // test, which may belong to another fixture.
    void TearDown() override { CatalogueCaches::clear(); }

    /// A defined installation: type 1 with RG on the secondary side.
    static void define(CJBSInstallation& installation)
    {
        installation.SetMainInstallationTypeId(id(1));
        installation.SetClassCombinationId(id(2));
        installation.SetSecondaryInstallationTypeId(id(1));
        installation.SetStripId(id(91));
        installation.SetDepth(250);
    }

    // Builds a new mapper for each call, so nothing passes from one save to the next except what
    // the installation itself holds, above all its record id. The default transit 1 is the row
    // added by SetUp.
    bool save(CJBSInstallation& installation, long transitId = 1)
    {
        return CJBSInstallation_Serializator(&m_db, &installation).Save(id(transitId));
    }

    /// A new installation loaded from the row of `rowId`.
    CJBSInstallation loaded(const CDatabaseId& rowId, bool* read = nullptr)
    {
        // Only the id is set before the load, so any other value found in the result was put there
        // by Load. The installation is returned even when the load fails; a caller who cares
        // passes `read`.
        CJBSInstallation installation;
        installation.SetId(rowId);
        const bool result = CJBSInstallation_Serializator(&m_db, &installation).Load();
        if (read)
            *read = result;
        return installation;
    }

    CJBSTransit m_transit;
    // A reference into m_transit, which therefore has to be declared first. Changes through either
    // name are seen by both, so a test can give the mapper m_installation and pass m_transit as
    // its transit.
    CJBSInstallation& m_installation = m_transit.GetInstallation();
};

TEST_F(InstallationMapperTest, RoundTripPointsTheTransitToTheRowAndUpdatesItInPlace)
{
    define(m_installation);
    ASSERT_TRUE(save(m_installation));
    ASSERT_TRUE(m_installation.HasId());
    // The first save has two effects: the new row, and its id in the transit's
    // SealedInstallationId. Without the second the row could not be found from the transit.
    EXPECT_EQ(transitColumn(1, QStringLiteral("SealedInstallationId")), m_installation.GetId().GetValue());

    bool read = false;
    const CJBSInstallation copy = loaded(m_installation.GetId(), &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(copy.GetMainInstallationTypeId(), id(1));
    EXPECT_EQ(copy.GetClassCombinationId(), id(2));
    EXPECT_EQ(copy.GetSleeveCombinationId(), CDatabaseId());
    EXPECT_EQ(copy.GetSecondaryInstallationTypeId(), id(1));
    EXPECT_EQ(copy.GetStripId(), id(91));
    EXPECT_EQ(copy.GetDepth(), 250);

    // The id is kept aside to tell an update from an insert: after the second save the id is the
    // same and the table still holds one row.
    const CDatabaseId rowId = m_installation.GetId();
    m_installation.SetDepth(300);
    // An invalid id has to be stored as null and not as 0 or the old 91, which the isNull check at
    // the end confirms.
    m_installation.SetStripId(CDatabaseId());
    ASSERT_TRUE(save(m_installation));
    EXPECT_EQ(m_installation.GetId(), rowId);
    EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 1);
    EXPECT_EQ(loaded(rowId).GetDepth(), 300);
    EXPECT_TRUE(isNull(QStringLiteral("select StripId from SealedInstallation"), QStringLiteral("StripId")));
}

TEST_F(InstallationMapperTest, StoredDepthZeroIsBuiltToTheDefaultAndStoredBackAsZero)
{
    define(m_installation);
    ASSERT_TRUE(save(m_installation));
    // `stored` is SQL text and not a number, so that null can go through the same update
    // statement. `depth` is what GetDepth gives after the load, `frameDepth` what GetFrameDepth
    // makes of it.
    struct Case {
        const char* stored;
        int depth;
        int frameDepth;
    };
    // With 75 stored both depths are 75. With 0 or null GetDepth gives 0 while GetFrameDepth gives
    // 100, so the default shows up only in the derived value and never replaces the stored one.
    for (const Case& c : {Case{"0", 0, 100}, Case{"75", 75, 75}, Case{"null", 0, 100}}) {
        run({QStringLiteral("update SealedInstallation set Kor_Depth = %1").arg(QString::fromLatin1(c.stored))});
        bool read = false;
        CJBSInstallation reopened = loaded(m_installation.GetId(), &read);
        EXPECT_TRUE(read) << c.stored;
        EXPECT_EQ(reopened.GetDepth(), c.depth) << c.stored;
        EXPECT_EQ(reopened.GetFrameDepth(), c.frameDepth) << c.stored;
        // A save after the reopen writes back what was read, a depth never given included.
        ASSERT_TRUE(save(reopened)) << c.stored;
        // Starts at -1, a value no case expects, so a column that was not read cannot pass for a
        // stored 0. For the null case the save has turned null into 0.
        long stored = -1;
        open(QStringLiteral("select Kor_Depth from SealedInstallation"))->GetLong(QStringLiteral("Kor_Depth"), stored);
        EXPECT_EQ(stored, c.depth) << c.stored;
    }

    run({"update SealedInstallation set MainSideInstallationTypeId = null"});
    // Starts as true, so the false expected below must come from Load. Both a row without main
    // type and an installation without record id make it fail.
    bool read = true;
    loaded(m_installation.GetId(), &read);
    EXPECT_FALSE(read) << "a row without main installation type";
    loaded(CDatabaseId(), &read);
    EXPECT_FALSE(read) << "no record id";
}

TEST_F(InstallationMapperTest, AnInstallationNoLongerDefinedLosesItsRowAndTheTransitsPointer)
{
    // A main type without a class or sleeve combination does not make a defined installation: Save
    // succeeds but adds no row. An undefined installation is thus no error for the caller.
    CJBSInstallation undefined;
    undefined.SetMainInstallationTypeId(id(1));
    EXPECT_TRUE(save(undefined)) << "nothing to store";
    EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 0);

    define(m_installation);
    ASSERT_TRUE(save(m_installation));
    // Clear alone does not touch the database. The save after it deletes the row, sets the
    // transit's pointer to null and takes the record id from the object, so that no id of a
    // deleted row stays behind.
    m_installation.Clear();
    ASSERT_TRUE(save(m_installation));
    EXPECT_FALSE(m_installation.HasId());
    EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 0);
    EXPECT_TRUE(isNull(QStringLiteral("select SealedInstallationId from Transit"), QStringLiteral("SealedInstallationId")));
}

TEST_F(InstallationMapperTest, AFailedFirstSaveLeavesNoRowNoPointerAndNoId)
{
    struct Case {
        const char* what;
        long transitId;
        long mainType;
        long strip;
    };
    // Each case breaks one reference and keeps the others valid. Transit 0 is no transit at all
    // and 9 has no row; 99 is an id that neither the installation types nor the strips contain.
    const Case cases[] = {
        {"no transit", 0, 1, 91},
        {"a transit without row", 9, 1, 91},
        {"an installation type without row", 1, 99, 91},
        {"a strip without row", 1, 1, 99},
    };
    for (const Case& c : cases) {
        CJBSInstallation installation;
        define(installation);
        // These two calls come after define, which would otherwise overwrite the broken ids with
        // type 1 and strip 91.
        installation.SetMainInstallationTypeId(id(c.mainType));
        installation.SetStripId(id(c.strip));
        EXPECT_FALSE(save(installation, c.transitId)) << c.what;
        EXPECT_FALSE(installation.HasId()) << c.what;
        EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 0) << c.what;
        // Transit 1 is looked at in all cases, including the two that save for another transit, so
        // a pointer written to the wrong row would be noticed as well.
        EXPECT_EQ(transitColumn(1, QStringLiteral("SealedInstallationId")), 0) << c.what;
    }
}

TEST_F(InstallationMapperTest, AVanishedRowIsStoredAnewAndAFailedUpdateKeepsTheRow)
{
    define(m_installation);
    ASSERT_TRUE(save(m_installation));
    // The row goes behind the object's back, so m_installation still holds an id that no row has.
    // The save must not stop at an update that finds nothing: it inserts a row and points the
    // transit to the new id.
    run({"delete from SealedInstallation"});
    ASSERT_TRUE(save(m_installation));
    ASSERT_TRUE(m_installation.HasId());
    EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 1);
    EXPECT_EQ(transitColumn(1, QStringLiteral("SealedInstallationId")), m_installation.GetId().GetValue());

    // The row still exists after a refused update: the installation keeps its id, so that the
    // next save updates that row instead of adding one the transit cannot point to.
    const CDatabaseId rowId = m_installation.GetId();
    // The condition matches only a depth of 999, so the save with that depth is refused while the
    // transit and the catalogue stay writable.
    failWritesTo(QStringLiteral("SealedInstallation"), QStringLiteral("new.Kor_Depth = 999"));
    m_installation.SetDepth(999);
    EXPECT_FALSE(save(m_installation));
    EXPECT_EQ(m_installation.GetId(), rowId);
    allowWritesTo(QStringLiteral("SealedInstallation"));
    // The block is lifted first, then another depth is saved. The unchanged id and the count of 1
    // show that the retry updated the old row.
    m_installation.SetDepth(120);
    ASSERT_TRUE(save(m_installation));
    EXPECT_EQ(m_installation.GetId(), rowId);
    EXPECT_EQ(loaded(rowId).GetDepth(), 120);
    EXPECT_EQ(count(QStringLiteral("SealedInstallation")), 1);
}

TEST_F(InstallationMapperTest, TheMainTypeIsCheckedAgainstTheProductsFilterAndTheCatalogue)
{
    // Type 2 stays in the catalogue but is no longer offered for Ex, which the fourth case needs:
    // there the filter's Ex flag is set and type 2 is chosen.
    run({"update InstallationTypes set IsExCompatible = 0 where InstallationTypeId = 2"});
    // `replaced` is the expected return value of CheckMainInstallationType and `expectedMain` the
    // type left afterwards, 0 meaning none. The two are separate because a type can be removed
    // without being reported as replaced.
    struct Case {
        const char* what;
        long classId;
        long mainType;
        int installationRadio;
        int materialRadio;
        bool ex;
        bool replaced;
        long expectedMain;
    };
    // These ids mean that the filter does not limit the type or the material, so a case that uses
    // both depends on the class, the catalogue and the Ex flag alone.
    const int anyType = CJBSProductsFilter::NoInstallationTypeRadioId;
    const int anyMaterial = CJBSProductsFilter::NoMaterialRadioId;
    // In the second case class 1 does not offer type 3, so the first offered type, 1, takes its
    // place and the result is true. In the fourth case type 2 is dropped to 0, yet the result is
    // false; a caller therefore cannot read false as "the type is still there".
    const Case cases[] = {
        {"nothing allowed", 2, 3, anyType, 14502, false, true, 0},
        {"a type the catalogue does not allow", 1, 3, anyType, anyMaterial, false, true, 1},
        {"a type other than the one chosen", 1, 1, 14532, anyMaterial, false, true, 2},
        {"an allowed type the class does not offer for Ex", 1, 2, anyType, anyMaterial, true, false, 0},
        {"an allowed and offered type", 1, 1, anyType, anyMaterial, false, false, 1},
    };
    for (const Case& c : cases) {
        CJBSTransit transit;
        transit.GetSealedFrame().SetClassId(id(c.classId));
        CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
        filter.SetInstallationTypeRadioId(c.installationRadio);
        filter.SetMaterialRadioId(c.materialRadio);
        filter.SetEx(c.ex);
        CJBSInstallation& installation = transit.GetInstallation();
        define(installation);
        installation.SetMainInstallationTypeId(id(c.mainType));
        EXPECT_EQ(CJBSInstallation_Serializator(&m_db, &installation).CheckMainInstallationType(transit), c.replaced)
            << c.what;
        EXPECT_EQ(installation.GetMainInstallationTypeId(), id(c.expectedMain)) << c.what;
        // The other choices survive only with their main type. For the fourth case replaced is
        // false but expectedMain is 0, so kept is false: combination 2 is gone and the depth goes
        // from 250 to DefaultDepth.
        const bool kept = !c.replaced && c.expectedMain != 0;
        EXPECT_EQ(installation.GetClassCombinationId(), kept ? id(2) : CDatabaseId()) << c.what;
        EXPECT_EQ(installation.GetDepth(), kept ? 250 : CJBSInstallation::DefaultDepth) << c.what;
    }
}

TEST_F(InstallationMapperTest, DefaultsAreTheCataloguesFirstChoices)
{
    // One mapper serves the whole test. It holds a pointer to the installation, so each
    // ApplyDefaults sees the choices as they are at the time of the call.
    CJBSInstallation_Serializator mapper(&m_db, &m_installation);
    mapper.ApplyDefaults(m_transit);
    EXPECT_EQ(m_installation.GetMainInstallationTypeId(), id(1));
    EXPECT_EQ(m_installation.GetClassCombinationId(), id(1));
    EXPECT_EQ(m_installation.GetSleeveCombinationId(), CDatabaseId());

    // With a sleeve the combination is a sleeve combination.
    m_installation.Reset();
    // Sleeve 1 is SL1. Class 1 with it offers type 1, whose first sleeve combination is 91; the
    // class combination stays empty, since only one of the two kinds is in use at a time.
    m_transit.GetSealedSleeve().SetSleeveId(id(1));
    mapper.ApplyDefaults(m_transit);
    EXPECT_EQ(m_installation.GetMainInstallationTypeId(), id(1));
    EXPECT_EQ(m_installation.GetClassCombinationId(), CDatabaseId());
    EXPECT_EQ(m_installation.GetSleeveCombinationId(), id(91));

    // Choices already made stay.
    m_installation.SetMainInstallationTypeId(id(2));
    // Type 2 is not among the types offered with SL1, and it stays all the same: ApplyDefaults
    // fills gaps and does not check choices that are already made.
    m_installation.SetSleeveCombinationId(id(93));
    mapper.ApplyDefaults(m_transit);
    EXPECT_EQ(m_installation.GetMainInstallationTypeId(), id(2));
    EXPECT_EQ(m_installation.GetSleeveCombinationId(), id(93));
}

TEST_F(InstallationMapperTest, ResolvingDerivesTheSecondarySide)
{
    // Type 1 is made a mirrored type because it is the main type of every case below, so
    // IsFirstMirrored has to be true even where the combination does not fit.
    run({"update InstallationTypes set IsMirror = true where InstallationTypeId = 1"});
    struct Case {
        const char* what;
        long sleeve;
        long classCombination;
        long sleeveCombination;
        bool wallSleevesKnown;
        bool consistent;
        long secondaryClass;
        long secondarySleeve;
        long secondaryType;
        bool secondMirrored;
    };
    // Sleeve combination 91 leads to secondary class 1 with sleeve 1 and type 1. Combination 93
    // leads to sleeve 91, which counts as a wall sleeve once the cache is filled: no secondary
    // class, type 3, and the second side mirrored. A combination that belongs to another class or
    // sleeve gives false and an empty secondary side.
    const Case cases[] = {
        // With the special rows missing from the catalogue nothing counts as special.
        {"an ordinary secondary class", 0, 2, 0, false, true, 2, 0, 1, false},
        {"no secondary side", 0, 1, 0, false, true, 0, 0, 0, false},
        {"a class combination of another class", 0, 3, 0, false, false, 0, 0, 0, false},
        {"an ordinary secondary sleeve", 1, 0, 91, true, true, 1, 1, 1, false},
        {"a wall sleeve", 1, 0, 93, true, true, 0, 91, 3, true},
        {"a sleeve combination of another sleeve", 1, 0, 96, true, false, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Cleared in each round, or the wall sleeve ids cached for one case would still count as
        // known in a later case that expects them to be missing.
        CatalogueCaches::clear();
        if (c.wallSleevesKnown)
            CatalogueCaches::CacheWallSleeveIds(&m_db);
        CJBSTransit transit;
        transit.GetSealedFrame().SetClassId(id(1));
        transit.GetSealedSleeve().SetSleeveId(id(c.sleeve));
        CJBSInstallation& installation = transit.GetInstallation();
        installation.SetMainInstallationTypeId(id(1));
        installation.SetClassCombinationId(id(c.classCombination));
        installation.SetSleeveCombinationId(id(c.sleeveCombination));
        EXPECT_EQ(CJBSInstallation_Serializator(&m_db, &installation).ResolveForTransit(transit), c.consistent)
            << c.what;
        EXPECT_TRUE(installation.IsFirstMirrored()) << c.what;
        EXPECT_EQ(installation.GetSecondaryClassId(), id(c.secondaryClass)) << c.what;
        EXPECT_EQ(installation.GetSecondarySleeveId(), id(c.secondarySleeve)) << c.what;
        EXPECT_EQ(installation.GetSecondaryInstallationTypeId(), id(c.secondaryType)) << c.what;
        EXPECT_EQ(installation.IsSecondMirrored(), c.secondMirrored) << c.what;

        // Deriving gives the same secondary side and keeps every choice, the strip and the
        // depth of an opposite side that is not offered too.
        CJBSInstallation derived;
        derived.SetMainInstallationTypeId(id(1));
        derived.SetClassCombinationId(id(c.classCombination));
        derived.SetSleeveCombinationId(id(c.sleeveCombination));
        derived.SetStripId(id(91));
        derived.SetDepth(250);
        // `derived` is not the transit's own installation; the transit only supplies class and
        // sleeve here. The expected values are those of ResolveForTransit above, so the two calls
        // have to agree on the secondary side.
        EXPECT_EQ(CJBSInstallation_Serializator(&m_db, &derived).DeriveForTransit(transit), c.consistent) << c.what;
        EXPECT_TRUE(derived.IsFirstMirrored()) << c.what;
        EXPECT_EQ(derived.GetSecondaryClassId(), id(c.secondaryClass)) << c.what;
        EXPECT_EQ(derived.GetSecondarySleeveId(), id(c.secondarySleeve)) << c.what;
        EXPECT_EQ(derived.GetSecondaryInstallationTypeId(), id(c.secondaryType)) << c.what;
        EXPECT_EQ(derived.IsSecondMirrored(), c.secondMirrored) << c.what;
        EXPECT_EQ(std::tuple(derived.GetMainInstallationTypeId(), derived.GetClassCombinationId(),
                      derived.GetSleeveCombinationId(), derived.GetStripId(), derived.GetDepth()),
            std::tuple(id(1), id(c.classCombination), id(c.sleeveCombination), id(91), 250))
            << c.what;
    }
}

TEST_F(InstallationMapperTest, DerivingChoosesNothingForAnInstallationWithoutChoices)
{
    // What resolving would fill in (type 1 with its first combination) stays empty; a
    // secondary side left from earlier choices goes with its type and mirror flag, since no
    // combination gives one; the strip and the depth, choices too, stay.
    m_installation.SetSecondaryClassId(id(2));
    m_installation.SetSecondaryInstallationTypeId(id(1));
    m_installation.SetSecondMirrored(true);
    m_installation.SetStripId(id(91));
    m_installation.SetDepth(250);
    // The result is true although nothing is chosen: without a combination there is nothing that
    // could contradict the class.
    EXPECT_TRUE(CJBSInstallation_Serializator(&m_db, &m_installation).DeriveForTransit(m_transit));
    EXPECT_FALSE(m_installation.GetMainInstallationTypeId().IsValid());
    EXPECT_FALSE(m_installation.HasCombination());
    EXPECT_FALSE(m_installation.HasSecondarySide());
    EXPECT_EQ(m_installation.GetSecondaryInstallationTypeId(), CDatabaseId());
    EXPECT_FALSE(m_installation.IsSecondMirrored());
    EXPECT_EQ(std::tuple(m_installation.GetStripId(), m_installation.GetDepth()),
        std::tuple(id(91), 250));

    // Without a class DeriveForTransit fails and leaves the main type alone, while
    // ResolveForTransit, given the same transit in the next test, clears it.
    CJBSTransit noClass;
    define(noClass.GetInstallation());
    EXPECT_FALSE(CJBSInstallation_Serializator(&m_db, &noClass.GetInstallation()).DeriveForTransit(noClass));
    EXPECT_EQ(noClass.GetInstallation().GetMainInstallationTypeId(), id(1)) << "nothing changes without a class";
}

TEST_F(InstallationMapperTest, ResolvingWithoutClassOrForTheSingleSidedClass)
{
    CJBSTransit noClass;
    define(noClass.GetInstallation());
    EXPECT_FALSE(CJBSInstallation_Serializator(&m_db, &noClass.GetInstallation()).ResolveForTransit(noClass));
    EXPECT_FALSE(noClass.GetInstallation().GetMainInstallationTypeId().IsValid());

    // The single-sided class: named by record 4 of the built-in class table.
    run({QStringLiteral("insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, "
                        "Description, SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, "
                        "UseWithOnlyPlastic, IsFireResistance) values (40, '%1', 1, 1, '', '', '', 1, 0, false, 1, "
                        "0, 0)")
             .arg(QString::fromUtf8(BuiltinCatalogue::current().ClassCatalogue[4].Name))});
    // Has to follow the insert, because the id of the single-sided class is looked up in the
    // Classes table by the built-in name. Cached earlier, class 40 would be treated as an ordinary
    // class.
    CatalogueCaches::CacheSpecialClassIds(&m_db);
    CJBSTransit singleSided;
    singleSided.GetSealedFrame().SetClassId(id(40));
    CJBSInstallation& installation = singleSided.GetInstallation();
    define(installation);
    // A leftover secondary class, set to show that resolving removes it. The type, strip 91 and
    // depth 250 of the opposite side, all set by define, go with it.
    installation.SetSecondaryClassId(id(2));
    EXPECT_TRUE(CJBSInstallation_Serializator(&m_db, &installation).ResolveForTransit(singleSided));
    EXPECT_FALSE(installation.HasSecondarySide());
    EXPECT_EQ(installation.GetSecondaryInstallationTypeId(), CDatabaseId());
    EXPECT_EQ(installation.GetStripId(), CDatabaseId());
    EXPECT_EQ(installation.GetDepth(), CJBSInstallation::DefaultDepth);
}

TEST_F(InstallationMapperTest, PicturesOfBothSidesAreShippedFiles)
{
    m_installation.SetMainInstallationTypeId(id(2));
    m_installation.SetSecondaryClassId(id(2));
    m_installation.SetSecondaryInstallationTypeId(id(3));
    CInstallations installations(&m_db);
    // Opened for class 1 without a sleeve, which offers types 1 and 2. Main type 2 is therefore
    // among these rows, while type 3, used for the secondary side, is not.
    ASSERT_TRUE(installations.OpenForClassSleeve(id(1), CDatabaseId(), nullptr, CDatabaseId()));
    CJBSInstallation_Serializator mapper(&m_db, &m_installation);
    // Both names start with a text that must be gone afterwards, so an output left unwritten would
    // be noticed. The second call starts from the file names of the first for the same reason.
    QString mainPicture = QStringLiteral("old");
    QString secondaryPicture = QStringLiteral("old");
    mapper.GetInstallationPictures(m_transit, installations, mainPicture, secondaryPicture);
    EXPECT_EQ(mainPicture, ReadOnlyFiles::find(QStringLiteral("inst2.jpg")));
    EXPECT_EQ(secondaryPicture, ReadOnlyFiles::find(QStringLiteral("inst4.jpg")));

    // Without a picture the name is empty, not the folder.
    m_installation.SetMainInstallationTypeId(id(3));
    // With no secondary class there is no secondary side to show, even though secondary type 3 is
    // still set from above; its picture name has to become empty.
    m_installation.SetSecondaryClassId(CDatabaseId());
    mapper.GetInstallationPictures(m_transit, installations, mainPicture, secondaryPicture);
    EXPECT_EQ(mainPicture, QString());
    EXPECT_EQ(secondaryPicture, QString());
}

} // namespace
