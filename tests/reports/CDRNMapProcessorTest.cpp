/*
 * Checks how CDRNMapProcessor turns sealed transits into the rows of a specification. Each test
 * builds transits in the fixture's project and catalogue, sets one on the collector with
 * SetTransit(), and lets the Add methods fill maps. Most keys are text with fields joined by "_",
 * read back with GetKeyField(); modules have a struct as key. Quantities of equal keys add up over
 * transits, so a test that wants the counts of one transit alone has to empty the maps first. The
 * last two tests cover imported cables and transits, whose maps hold records instead of
 * quantities.
 */
#include "SpecificationFixture.h"
#include "support/QStringPrinter.h"

#include "catalogue/CatalogueCaches.h"
#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace SpecCatalogue;

/// Field `n` of the map's only key.
template <typename Map> QString onlyKeyField(const Map& map, int n)
{
    EXPECT_EQ(map.size(), 1u);
    return map.empty() ? QString() : CDRNReportGenerator::GetKeyField(map.begin()->first, n);
}

// The collector lives through all the transits of a test unless the test replaces it, while the
// maps belong to the fixture. Emptying a map therefore resets the counts but not what the
// collector has looked up, a difference the tests with one collector rely on.
class CDRNMapProcessorTest : public SpecificationFixture {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the collector is handed the address of the database
        // that belongs to the base.
        SpecificationFixture::SetUp();
        m_collector = std::make_unique<CDRNMapProcessor>(&m_db);
    }

    /// Every builder of the specification for `transit`, as the exports call them.
    void collect(CJBSTransit& transit) { collect(*m_collector, transit); }
    void collect(CDRNMapProcessor& collector, CJBSTransit& transit)
    {
        // SetTransit() has to come before the builders: they take no transit themselves and count
        // for the one set last. The language for the frames is passed separately and is read from
        // the same transit.
        collector.SetTransit(&transit);
        collector.AddModules(m_modules, m_derived);
        collector.AddFrames(m_frames, m_parts, transit.GetUIConfig().GetLanguageFlag());
        collector.AddStrips(m_strips);
        collector.AddCompressionUnits(m_comprUnits);
        collector.AddStayplates(m_stayplates);
        collector.AddCoverPlates(m_coverPlates);
        collector.AddSleeveArticles(m_sleeves);
        collector.AddStandardConfig(m_configs);
    }

    /// Every map as text, module keys with all their fields; the maps emptied.
    QStringList takeCounts()
    {
        // Module keys are written out field by field, so that two lists differ as soon as one
        // flag, article or weight differs; the other keys are text already. Each map is emptied
        // once read, which lets the next collect() start from nothing.
        QStringList rows;
        for (ModuleArticleMap* modules : {&m_modules, &m_derived}) {
            for (const auto& [key, quantity] : *modules)
                rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7: %8")
                            .arg(key.moduleId.GetValue())
                            .arg(key.ex)
                            .arg(key.emc)
                            .arg(key.articleNumber)
                            .arg(key.unitWeight)
                            .arg(key.local)
                            .arg(key.russian)
                            .arg(quantity);
            modules->clear();
        }
        for (ArticleMap* map :
             {&m_frames, &m_parts, &m_comprUnits, &m_stayplates, &m_coverPlates, &m_sleeves, &m_configs}) {
            for (const auto& [key, quantity] : *map)
                rows << key + QStringLiteral(": ") + QString::number(quantity);
            map->clear();
        }
        for (const auto& [key, metres] : m_strips)
            rows << key + QStringLiteral(": ") + QString::number(metres);
        m_strips.clear();
        return rows;
    }

    // Gives the quantity of the first key with this module id, whatever its other fields are. The
    // -1 sets a module without a row apart from a row that counts 0.
    long moduleCount(long moduleId) const
    {
        for (const auto& [key, quantity] : m_modules) {
            if (key.moduleId.GetValue() == moduleId)
                return quantity;
        }
        return -1;
    }

    // Held by pointer so that a test can put a new collector in its place half-way through.
    std::unique_ptr<CDRNMapProcessor> m_collector;
    ModuleArticleMap m_modules;
    // Modules such as HalfModule27 are counted here and not in m_modules, though one AddModules()
    // call fills both.
    ModuleArticleMap m_derived;
    ArticleMap m_frames;
    ArticleMap m_parts;
    // Holds lengths in metres, where the article maps hold numbers of pieces.
    StripMap m_strips;
    ArticleMap m_comprUnits;
    ArticleMap m_stayplates;
    ArticleMap m_coverPlates;
    ArticleMap m_sleeves;
    ArticleMap m_configs;
};

// The unit weight of a key is printed with its significant decimals and followed by their
// count; a sleeve sold as a kit adds its weight to the frame and has no row of its own.
TEST_F(CDRNMapProcessorTest, FrameKeysEndInTheWeightWithItsDecimals)
{
    struct Case {
        double frameWeight;
        double kitSleeveWeight;
        const char* ending;
    };
    // The weights are added before they are printed: 12.5 + 0.25 gives 12.75 with two decimals,
    // hence "_12.75_2", and 41.2 + 1.0375 gives "_42.2375_4". A whole number such as 3.0 has no
    // point and the count 0. 0.12345 is rounded to four decimals and ends in "_0.1235_4".
    const Case cases[] = {
        {12.5, 0.25, "_12.75_2"}, {3.0, 0, "_3_0"}, {0.0625, 0, "_0.0625_4"},
        {7.3, 0, "_7.3_1"},       {41.2, 1.0375, "_42.2375_4"}, {0.12345, 0, "_0.1235_4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // The weight is part of the key, so the frame of the case before would stay as a second
        // row and fail the check for a single one.
        m_frames.clear();
        m_sleeves.clear();
        CJBSTransit& transit = addTransit(QStringLiteral("Ввод 1"), c.frameWeight);
        if (c.kitSleeveWeight > 0) {
            CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
            sleeve.SetSleeveId(CDatabaseId(KitSleeve));
            sleeve.SetTypeId(CDatabaseId(KitSleeveType));
            sleeve.SetMaterialId(CDatabaseId(Material));
            sleeve.SetWeight(c.kitSleeveWeight);
        }
        collect(transit);
        ASSERT_EQ(m_frames.size(), 1u);
        const QString key = m_frames.begin()->first;
        EXPECT_TRUE(key.endsWith(QString::fromLatin1(c.ending))) << key.toStdString();
        // The fields of a frame key are the name, the material, the class, the frame type, the
        // article, the weight and the count of its decimals, numbered from 1.
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 2), QStringLiteral("1")) << "material";
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 3), QStringLiteral("RS"));
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 4), QStringLiteral("S2"));
        EXPECT_TRUE(m_sleeves.empty());
    }
}

TEST_F(CDRNMapProcessorTest, EqualModulesOfTwoTransitsMakeOneRowAndDerivedModulesGoApart)
{
    CJBSTransit& first = addTransit(QStringLiteral("Т-101"));
    addModule(first, Module27, 0.85, 0, 120);
    addModule(first, Module27, 0.85, 20, 120);
    addModule(first, HalfModule27, 0.4, 40, 120);
    CJBSTransit& second = addTransit(QStringLiteral("Т-102"));
    // Differs from the first transit's modules in its position alone. Position is not part of the
    // key, so this piece joins their row and makes the quantity 2 + 1 = 3.
    addModule(second, Module27, 0.85, 0, 93);
    // Not counted: its corner lies right of the packing area, below it, or it is not placed.
    addModule(second, Module27, 0.85, 60, 120);
    addModule(second, Module27, 0.85, 10, 0);
    addModule(second, Module33, 1.1, -1);
    // A sealed object of another kind, which must leave the module counts as they are.
    addObject(second, CJBSSealedObject::KindCoverPlate, 0.0);
    collect(first);
    collect(second);

    ASSERT_EQ(m_modules.size(), 1u);
    const auto& [key, quantity] = *m_modules.begin();
    EXPECT_EQ(key.moduleId.GetValue(), Module27);
    EXPECT_EQ(quantity, 3);
    EXPECT_EQ(key.articleNumber, QStringLiteral("L-MOD27")) << "local products are preferred";
    EXPECT_DOUBLE_EQ(key.unitWeight, 0.85);
    EXPECT_TRUE(key.russian);
    ASSERT_EQ(m_derived.size(), 1u);
    EXPECT_EQ(m_derived.begin()->first.moduleId.GetValue(), HalfModule27);
    EXPECT_EQ(m_derived.begin()->second, 1);
    ASSERT_EQ(m_frames.size(), 1u);
    EXPECT_EQ(m_frames.begin()->second, 2) << "one frame row for both transits";
}

// A secondary class doubles what a single-sided frame carries, unless it is special class
// A, which adds a frame row of its own with the installation's depth.
TEST_F(CDRNMapProcessorTest, SecondaryClassDoublesSingleSidedCountsButSpecialClassAAddsItsFrame)
{
    // `frames` is the summed quantity of the rows that name a class, and `pieces` the quantity
    // expected alike for modules, compression units and cover plates. `specialFrame` is the name
    // in the row without a class, empty when there is to be no such row.
    struct Case {
        const char* name;
        long combination;
        long secondaryClass;
        long frames;
        long pieces;
        QString specialFrame;
    };
    // Class B counts as a secondary class, and its frame row, without article, takes the
    // class name.
    const Case cases[] = {
        {"alone", CombinationAlone, 0, 1, 1, QString()},
        {"with RG", CombinationWithRG, ClassRG, 2, 2, QString()},
        {"with class A", CombinationWithClassA, ClassA, 1, 1, QStringLiteral("Рама Z2 1x1 (140 мм)")},
        {"with class B", CombinationWithClassB, ClassB, 2, 2,
         CatalogueCaches::specialClassBName() + QStringLiteral(" (140 мм)")},
    };
    // Each transit gets one module, one compression unit and one cover plate, so `pieces` is the
    // multiplier itself: 2 with RG or class B, 1 alone or with class A.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ArticleMap* map : {&m_frames, &m_parts, &m_comprUnits, &m_coverPlates})
            map->clear();
        m_modules.clear();
        CJBSTransit& transit = addTransit(QString::fromLatin1(c.name), 4.4);
        setSecondaryClass(transit, c.combination, c.secondaryClass);
        // The depth has to turn up again in the special frame: as "(140 мм)" in its name and, for
        // class A, as "Д140" in its article.
        transit.GetInstallation().SetDepth(140);
        addModule(transit, Module27, 0.85);
        addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.5);
        addObject(transit, CJBSSealedObject::KindCoverPlate, 0.0);
        collect(transit);

        EXPECT_EQ(moduleCount(Module27), c.pieces);
        ASSERT_EQ(m_comprUnits.size(), 1u);
        EXPECT_EQ(m_comprUnits.begin()->second, c.pieces);
        ASSERT_EQ(m_coverPlates.size(), 1u);
        EXPECT_EQ(m_coverPlates.begin()->second, c.pieces);
        // Field 3 tells the rows apart: the ordinary frame has its class there, the special one
        // leaves it empty. Without a special row this key stays empty, and so does the field read
        // from it below, which then equals the empty name in the table.
        QString special;
        long frameRows = 0;
        for (const auto& [key, quantity] : m_frames) {
            if (CDRNReportGenerator::GetKeyField(key, 3).isEmpty())
                special = key;
            else
                frameRows += quantity;
        }
        EXPECT_EQ(frameRows, c.frames);
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(special, 1), c.specialFrame);
        if (c.specialFrame.isEmpty())
            continue;
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(special, 2), QStringLiteral("2"));
        // Class A's article carries the depth; class B's frame has no article in material 2.
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(special, 5),
                  c.secondaryClass == ClassA ? QStringLiteral("KV-Z2-1Д140") : QString());
    }
}

// The collector keeps what it looked up for one transit to use for the next. Each transit
// below differs from the one before it in one thing a lookup reads; one collector over all
// of them must count what a collector per transit counts.
TEST_F(CDRNMapProcessorTest, OneCollectorOverDifferentTransitsCountsAsOneCollectorPerTransit)
{
    // The defaults describe the first transit; the steps below change them one after another.
    struct Transit {
        long frame = FrameS2;
        long draft = DraftS2;
        double frameWeight = 1.5;
        long sleeve = Sleeve;
        long sleeveType = SleeveType;
        double sleeveWeight = 0.5;
        long strip = Strip;
        long combination = CombinationAlone;
        long secondaryClass = 0;
        int depth = 140;
        bool ex = false;
        bool local = true;
        bool english = false;
    };
    // All steps work on the same Transit, so their changes add up: "English" still has the sleeve
    // weight 0.75 and the frame weight 2.0 of the steps before it. Some settings also go back, as
    // Russian after English and not Ex after Ex. A looked-up value kept without regard to one of
    // its inputs would then be used for the wrong transit and change the counts.
    const std::vector<std::pair<const char*, void (*)(Transit&)>> steps = {
        {"as it is", [](Transit&) {}},
        {"sleeve weight", [](Transit& t) { t.sleeveWeight = 0.75; }},
        {"frame weight", [](Transit& t) { t.frameWeight = 2.0; }},
        {"English", [](Transit& t) { t.english = true; }},
        {"not local", [](Transit& t) { t.local = false; }},
        {"with class A", [](Transit& t) { t.combination = CombinationWithClassA, t.secondaryClass = ClassA; }},
        {"depth", [](Transit& t) { t.depth = 160; }},
        {"Russian", [](Transit& t) { t.english = false; }},
        {"with class B", [](Transit& t) { t.combination = CombinationWithClassB, t.secondaryClass = ClassB; }},
        {"with RG", [](Transit& t) { t.combination = CombinationWithRG, t.secondaryClass = ClassRG; }},
        {"Ex", [](Transit& t) { t.ex = true; }},
        {"no sleeve", [](Transit& t) { t.sleeve = 0; }},
        {"narrow strip", [](Transit& t) { t.strip = NarrowStrip; }},
        {"kit sleeve", [](Transit& t) { t.sleeve = KitSleeve, t.sleeveType = KitSleeveType; }},
        {"frame S4", [](Transit& t) { t.frame = FrameS4, t.draft = DraftS4; }},
        {"not Ex", [](Transit& t) { t.ex = false; }},
    };
    Transit made;
    std::vector<CJBSTransit*> transits;
    for (const auto& [name, change] : steps) {
        change(made);
        CJBSTransit& transit = addTransit(QString::fromUtf8(name), made.frameWeight);
        CJBSSealedFrame& frame = transit.GetSealedFrame();
        frame.SetFrameId(CDatabaseId(made.frame));
        frame.SetDraftInfoId(CDatabaseId(made.draft));
        CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        sleeve.SetSleeveId(CDatabaseId(made.sleeve));
        sleeve.SetTypeId(CDatabaseId(made.sleeveType));
        sleeve.SetMaterialId(CDatabaseId(Material));
        sleeve.SetWeight(made.sleeveWeight);
        transit.GetInstallation().SetStripId(CDatabaseId(made.strip));
        transit.GetInstallation().SetDepth(made.depth);
        setSecondaryClass(transit, made.combination, made.secondaryClass);
        CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
        filter.SetEx(made.ex);
        filter.SetLocalProductPreferred(made.local);
        transit.GetUIConfig().SetEnglishLanguage(made.english);
        addModule(transit, Module27, 0.85, 0, 120);
        addModule(transit, HalfModule27, 0.4, 20, 120);
        addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.5);
        addObject(transit, CJBSSealedObject::KindCoverPlate, 0.0);
        // The addresses are used after all transits are made, so addTransit() must leave the
        // earlier ones where they are.
        transits.push_back(&transit);
    }
    // First pass: one collector takes all transits, and their counts add up in the maps.
    // takeCounts() empties these, so the second pass, with a new collector for each transit, adds
    // up from zero and gives sums that can be compared.
    for (CJBSTransit* transit : transits)
        collect(*transit);
    const QStringList byOneCollector = takeCounts();
    for (CJBSTransit* transit : transits) {
        m_collector = std::make_unique<CDRNMapProcessor>(&m_db);
        collect(*transit);
    }
    EXPECT_EQ(byOneCollector, takeCounts());
    // Two empty lists would be equal as well; this makes sure that the comparison was about real
    // rows.
    EXPECT_GE(byOneCollector.size(), 20);
}

// A specification view keeps its collector across exports, and the catalogue may change in
// between: after each change below the same collector must count what a new one counts.
TEST_F(CDRNMapProcessorTest, OneCollectorCountsTheCatalogueAsItIsAfterAChange)
{
    // Each statement changes a catalogue value that one of the builders reads: an article, an
    // amount, the strip's width flag, the frame type or the number of sides. None is undone, so
    // the catalogue moves on from step to step.
    const std::vector<std::pair<const char*, const char*>> changes = {
        {"module article", "update Articles set Name = 'MOD27-B', ArticleLocal = 'L-MOD27-B' where ArticleId = 106"},
        {"frame article", "update Articles set NameLocal = 'рама Б', ArticleLocal = 'L-PLAIN-B' where ArticleId = 90"},
        {"part amount", "update FramesParts set Amount = 5 where PartId = 8"},
        {"strip article", "update Articles set Name = 'ST-ART-B' where ArticleId = 104"},
        {"narrow strip", "update Strips set IsNarrow = 1 where StripId = 91"},
        {"cover plate article", "update Articles set Name = 'CP-ART-B' where ArticleId = 103"},
        {"frame type", "update Frames set FrameType = 'S2B' where FrameId = 1"},
        {"side count", "update Classes set SideNum = 2 where ClassId = 1"},
    };
    CJBSTransit& transit = addTransit(QStringLiteral("Проход 1"));
    transit.GetInstallation().SetStripId(CDatabaseId(Strip));
    transit.GetUIConfig().GetProductsFilter().SetLocalProductPreferred(true);
    addModule(transit, Module27, 0.85, 0, 120);
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.5);
    addObject(transit, CJBSSealedObject::KindCoverPlate, 0.0);
    // This pass lets the collector look everything up once before the first change. Without it,
    // the first step could not show a value kept from the old catalogue.
    collect(transit);
    QStringList before = takeCounts();
    for (const auto& [name, sql] : changes) {
        SCOPED_TRACE(name);
        run(QString::fromUtf8(sql));
        collect(transit);
        const QStringList after = takeCounts();
        CDRNMapProcessor newCollector(&m_db);
        // Both collectors fill the same maps in turn, which works because takeCounts() has emptied
        // them just before.
        collect(newCollector, transit);
        EXPECT_EQ(after, takeCounts());
        // Equality with the new collector would also hold if the change never reached this
        // transit. The rows must therefore differ from those before the change, which proves that
        // the changed value is in use.
        EXPECT_NE(after, before);
        before = after;
    }
}

TEST_F(CDRNMapProcessorTest, StripLengthsAreRoundedUpToTheTenthOfAMetre)
{
    struct Case {
        double outerWidth;
        double outerHeight;
        long strip;
        bool secondaryClass;
        double metres;
    };
    // The length is the outer perimeter: 2 x (250 + 350) = 1200 mm is 1.2 m, and 1201 mm goes up
    // to 1.3. A narrow strip counts double, and so does a secondary class, giving 2.4. Rounding
    // comes after doubling: 137.5 x 163.25 has a perimeter of 601.5 mm, twice that is 1203 mm and
    // gives 1.3, whereas rounding to 0.7 first would give 1.4.
    const Case cases[] = {
        {250, 350, Strip, false, 1.2},       {250, 350.5, Strip, false, 1.3}, {250, 350, NarrowStrip, false, 2.4},
        {137.5, 163.25, NarrowStrip, false, 1.3}, {250, 350, Strip, true, 2.4}, {0, 0, Strip, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outerWidth << " x " << c.outerHeight << ", strip " << c.strip);
        // The size is changed in the catalogue's draft, not in the transit. One collector serves
        // all the cases, so it has to read the draft afresh for each.
        run({QStringLiteral("update DraftsInfo set ExternalX = %1, ExternalY = %2 where DraftInfoId = 1")
                 .arg(c.outerWidth)
                 .arg(c.outerHeight)});
        m_strips.clear();
        CJBSTransit& transit = addTransit(QStringLiteral("Ввод №7"));
        transit.GetInstallation().SetStripId(CDatabaseId(c.strip));
        if (c.secondaryClass)
            setSecondaryClass(transit, CombinationWithRG, ClassRG);
        m_collector->SetTransit(&transit);
        // AddStrips() runs here without the other builders; it needs nothing but the transit set
        // before it.
        m_collector->AddStrips(m_strips);
        // A frame of 0 x 0 still makes a row, with a length of 0 metres.
        ASSERT_EQ(m_strips.size(), 1u);
        // Compared with a tolerance, since most tenths have no exact binary form.
        EXPECT_NEAR(m_strips.begin()->second, c.metres, 1e-6);
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(m_strips.begin()->first, 1), QString::number(c.strip));
    }
}

// Names and numbers are not escaped in the original keys; here a "_" in them shifts no field,
// and a compression unit's name, "%" included, ends its key as it stands.
TEST_F(CDRNMapProcessorTest, UnderscoresAndPercentSignsInNamesShiftNoField)
{
    run({QStringLiteral("update Frames set FrameType = 'S_2' where FrameId = 1"),
         QStringLiteral("update Articles set ArticleLocal = 'L_PLAIN_1', NameLocal = 'рама_1 100%' where ArticleId = "
                        "90")});
    CJBSTransit& transit = addTransit(QStringLiteral("Ввод_1"), 2.5);
    addObject(transit, CJBSSealedObject::KindCompressionUnit, 0.55);
    collect(transit);

    ASSERT_EQ(m_frames.size(), 1u);
    const QString frameKey = m_frames.begin()->first;
    // If the "_" in the name were taken for a separator, field 1 would be "рама", field 2 "1 100%"
    // instead of the material, and the fields after it would each move by one.
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(frameKey, 1), QStringLiteral("рама_1 100%"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(frameKey, 2), QStringLiteral("1"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(frameKey, 4), QStringLiteral("S_2"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(frameKey, 5), QStringLiteral("L_PLAIN_1"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(frameKey, 6), QStringLiteral("2.5"));
    ASSERT_EQ(m_comprUnits.size(), 1u);
    const QString unitKey = m_comprUnits.begin()->first;
    // The end of the key is the weight 0.55, its 2 decimals and the name "Блок 50%_A". The
    // underscore in that name does no harm, as no field follows it.
    EXPECT_TRUE(unitKey.endsWith(QStringLiteral("_0.55_2_Блок 50%_A"))) << unitKey.toStdString();
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(unitKey, 4), QStringLiteral("2")) << "material 1 is keyed as 2";
}

TEST_F(CDRNMapProcessorTest, PartsOfTheDraftCountEveryListedRowAndNoneForEx)
{
    // Part 7 stands twice in the draft's list, with 4 and with 9.
    CJBSTransit& plain = addTransit(QStringLiteral("A"));
    plain.GetUIConfig().GetProductsFilter().SetLocalProductPreferred(false);
    collect(plain);
    long part7 = 0;
    for (const auto& [key, quantity] : m_parts) {
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 2), QStringLiteral("S2"));
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 3), QStringLiteral("RS"));
        if (CDRNReportGenerator::GetKeyField(key, 1) == QStringLiteral("A-PART7"))
            part7 = quantity;
    }
    // Both listed rows have the same key, so their amounts are added: 4 + 9 = 13. A collector that
    // replaced the amount would give 9, and one that took the first row alone would give 4.
    EXPECT_EQ(part7, 13);

    // The parts of the first transit must go, or the map could not show that the Ex transit adds
    // none.
    m_parts.clear();
    CJBSTransit& ex = addTransit(QStringLiteral("B"));
    ex.GetUIConfig().GetProductsFilter().SetEx(true);
    collect(ex);
    EXPECT_TRUE(m_parts.empty());
}

TEST_F(CDRNMapProcessorTest, StayplateKindsFollowModulesTypeAndSectionWidth)
{
    struct Case {
        long frame;
        long draft;
        long classId;
        int kind;
    };
    // S2: modules type 1, sections 60 wide; S4: 120 wide; G6: modules type 2.
    const Case cases[] = {{FrameS2, DraftS2, ClassRS, 0}, {FrameS4, DraftS4, ClassRS, 1}, {FrameG6, DraftG6, ClassRG, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CJBSTransit& transit = addTransit(QStringLiteral("K"));
        CJBSSealedFrame& frame = transit.GetSealedFrame();
        frame.SetClassId(CDatabaseId(c.classId));
        frame.SetFrameId(CDatabaseId(c.frame));
        frame.SetDraftInfoId(CDatabaseId(c.draft));
        // The transit is set once class, frame and draft are in place, because the stayplate kind
        // is worked out from them.
        m_collector->SetTransit(&transit);
        EXPECT_EQ(m_collector->GetStayplateKind(), c.kind);
    }
    struct Article {
        int kind;
        long material;
        bool ex;
        bool present;
    };
    // Whether an article exists depends on kind, material and Ex together: kind 1 in material 2
    // has one, but not for Ex, while kind 2 in material 2 has one for Ex too. Kind 5 in material 2
    // has none.
    const Article articles[] = {
        {1, 2, false, true}, {1, 2, true, false}, {1, 3, false, true}, {2, 2, true, true},  {2, 3, true, true},
        {3, 3, true, true},  {4, 2, false, false}, {4, 3, false, true}, {4, 3, true, false}, {3, 7, false, true},
        {3, 7, true, false}, {2, 7, true, true},   {1, 4, false, false}, {2, 4, true, false}, {5, 2, false, false},
    };
    for (const Article& a : articles) {
        SCOPED_TRACE(testing::Message() << "kind " << a.kind << " material " << a.material << " ex " << a.ex);
        const QString number = CDRNMapProcessor::GetStayplateArticle(a.kind, CDatabaseId(a.material), a.ex);
        EXPECT_EQ(!number.isEmpty(), a.present) << number.toStdString();
        // An Ex article is known by its ending. Where there is none the number is empty and has no
        // ending either, so {1, 2, true, false} expects false in both checks.
        EXPECT_EQ(number.endsWith(QStringLiteral("-EX")), a.present && a.ex);
    }
}

TEST_F(CDRNMapProcessorTest, ImportedCablesAreFiledByTheirStatus)
{
    CJBSMark mark(/*isCable=*/true);
    mark.SetId(CDatabaseId(5));
    mark.SetName(QStringLiteral("КВВГнг"));
    mark.SetVeins(QStringLiteral("4х2,5"));
    mark.SetDiameter(12.7);
    struct Case {
        const char* journalId;
        double diameter;
        int flags;
        int status;
    };
    // A missing diameter outweighs the flags: the first 1-К-15 is new, yet it is filed as
    // incomplete. New outweighs changed, so 1-К-16 goes to the added cables. 2-К-2 is merely
    // touched and goes into no map.
    const Case cases[] = {
        {"1-К-15", 0.0, CJBSProjectCablePipe::ImportNew, 3},
        {"1-К-16", 12.7, CJBSProjectCablePipe::ImportNew | CJBSProjectCablePipe::ImportChanged, 1},
        {"2-К-1", 8.35, CJBSProjectCablePipe::ImportChanged, 2},
        {"2-К-2", 8.35, CJBSProjectCablePipe::ImportTouched, 0},
        {"1-К-15", 19.1, CJBSProjectCablePipe::ImportChanged, 2},
    };
    ImportedCableMap added;
    ImportedCableMap changed;
    ImportedCableMap incomplete;
    // The collector gets a bare pointer to each cable. Holding the cables through unique_ptr keeps
    // their addresses the same while the vector grows.
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> cables;
    for (const Case& c : cases) {
        auto& cable = cables.emplace_back(std::make_unique<CJBSProjectCablePipe>());
        cable->SetJournalId(QString::fromUtf8(c.journalId));
        cable->SetDiameter(c.diameter);
        cable->SetImportFlags(c.flags);
        // Picks 1-К-16, the one case with this diameter. The exact comparison holds because both
        // sides come from the same literal.
        if (c.diameter == 12.7)
            cable->SetMark(&mark);
        m_collector->SetImportedCable(cable.get());
        m_collector->AddImportedCable(added, changed, incomplete);
    }
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.begin()->first, QStringLiteral("1-К-16"));
    // The text is the mark's name and its veins, joined by a blank.
    EXPECT_EQ(added.begin()->second.markText, QStringLiteral("КВВГнг 4х2,5"));
    ASSERT_EQ(incomplete.size(), 1u);
    EXPECT_EQ(incomplete.begin()->second.kind, CExcelCable::KindIncomplete);
    // The same journal id met again keeps its later record, in the map of that record.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_DOUBLE_EQ(changed.at(QStringLiteral("1-К-15")).diameter, 19.1);
    EXPECT_EQ(changed.count(QStringLiteral("2-К-2")), 0u);
}

TEST_F(CDRNMapProcessorTest, AnImportedTransitCarriesItsCountersRemovedAndTouchedCables)
{
    CJBSTransit& transit = addTransit(QStringLiteral("Ввод 12"));
    CJBSImportTransitConfig& config = transit.GetImportConfig();
    config.SetChangedByImport(true);
    // The six values all differ, so counters copied in the wrong order would be noticed.
    const std::array<int, 6> counters{14, 3, 2, 1, 0, 15};
    for (std::size_t i = 0; i < counters.size(); ++i)
        config.GetCounters()[i] = counters[i];
    auto* removed = m_project.NewCablePipe();
    removed->SetJournalId(QStringLiteral("3-К-9"));
    removed->SetDiameter(6.5);
    transit.AddCablePipe(removed);
    // Adding the cable and then removing it puts it among the transit's removed cables, which come
    // first in the record.
    transit.RemoveCablePipe(removed);
    // 3-К-1 has no import flag and gets no record, while 3-К-3 is listed as added. 3-К-2 and 3-К-4
    // are both touched and lack a diameter, but 3-К-4 is also flagged as removed from the transit,
    // and just one of the two may appear. With the removed 3-К-9 that makes three records.
    for (const auto& [journalId, diameter, flags] :
         {std::tuple{"3-К-1", 10.2, 0}, {"3-К-2", 0.0, CJBSProjectCablePipe::ImportTouched},
          {"3-К-3", 11.0, CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportNew},
          {"3-К-4", 0.0,
           CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportRemovedFromTransit}}) {
        CJBSProjectCablePipe* cable = m_project.NewCablePipe();
        cable->SetJournalId(QString::fromUtf8(journalId));
        cable->SetDiameter(diameter);
        cable->SetImportFlags(flags);
        transit.AddCablePipe(cable);
    }
    ImportedTransitMap created;
    ImportedTransitMap changed;
    m_collector->SetTransit(&transit);
    m_collector->AddImportedTransit(created, changed);
    EXPECT_TRUE(created.empty());
    ASSERT_EQ(changed.size(), 1u);
    const ImportTransitRecord& record = changed.begin()->second;
    EXPECT_EQ(record.name, QStringLiteral("Ввод 12"));
    EXPECT_EQ(std::vector<int>(record.counters.begin(), record.counters.end()),
              std::vector<int>(counters.begin(), counters.end()));
    ASSERT_EQ(record.cables.size(), 3u);
    EXPECT_EQ(record.cables[0].journalId, QStringLiteral("3-К-9"));
    EXPECT_EQ(record.cables[1].journalId, QStringLiteral("3-К-3"));
    EXPECT_EQ(record.cables[1].kind, CExcelCable::KindAdded);
    // The added and the incomplete cable belong to one group despite their different kinds, so the
    // mark for the last one is on the second of them.
    EXPECT_FALSE(record.cables[1].isLastInGroup);
    EXPECT_EQ(record.cables[2].kind, CExcelCable::KindIncomplete);
    EXPECT_TRUE(record.cables[2].isLastInGroup);

    // Neither created nor changed by the import: no record.
    config.SetChangedByImport(false);
    changed.clear();
    // No new SetTransit() is needed: the import flags are read from the transit's configuration at
    // the time of this call.
    m_collector->AddImportedTransit(created, changed);
    EXPECT_TRUE(created.empty() && changed.empty());
}

} // namespace
