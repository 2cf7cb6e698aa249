/*
 * Feeds hand-built quantity maps to the generator's section writers and compares the recorded
 * table lines and observer calls with literal text. Most writers take what they print from the
 * fields of a text key, so reading such keys back is tested on its own, without a database. The
 * other tests share a fixture that first writes an empty frames section, because later sections
 * print texts loaded there. Further tests cover the merging of derived modules, the total row and
 * calls that have nowhere to write.
 */
#include "RecordingReport.h"
#include "SpecificationFixture.h"
#include "support/QStringPrinter.h"

#include "reports/ArticleKey.h"
#include "reports/CDRNReportGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SpecCatalogue;

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList result;
    for (const char* text : texts)
        result << QString::fromUtf8(text);
    return result;
}

class CDRNReportGeneratorTest : public SpecificationFixture {
protected:
    // The base set-up comes first because the frames call below already uses the generator, which
    // works on the fixture's database.
    void SetUp() override
    {
        SpecificationFixture::SetUp();
        m_generator.SetUIConfig(&m_settings);
        // The frames section loads the unit texts the other sections print.
        m_generator.WriteFrameRows(nullptr, &m_sink, ArticleMap(), ArticleMap(), 1, &m_missingWeight);
    }

    // Declared ahead of the generator, which is handed its address, so it is destroyed after the
    // generator.
    CJBSTransitUIConfig m_settings;
    CDRNReportGenerator m_generator{&m_db};
    RecordingSink m_sink;
    RecordingObserver m_observer;
    bool m_missingWeight = false;
};

TEST(ArticleKeyFieldTest, FieldsAreReadBackByPosition)
{
    struct Case {
        const char* key;
        int n;
        const char* field;
    };
    // Fields count from 1, and a position outside the key, such as 0 or 4 of three, gives an empty
    // text. Two separators in a row enclose an empty field that still counts, so x is field 3 of
    // "5__x". A backslash makes the next character literal: an escaped underscore does not split,
    // while an escaped backslash leaves the underscore after it as a separator.
    const Case cases[] = {
        {"12_ab_3", 1, "12"},       {"12_ab_3", 2, "ab"},     {"12_ab_3", 3, "3"},    {"12_ab_3", 4, ""},
        {"12_ab_3", 0, ""},         {"5__x", 2, ""},          {"5__x", 3, "x"},       {"", 1, ""},
        {"рама\\_1_2", 1, "рама_1"}, {"рама\\_1_2", 2, "2"},   {"a\\\\_b", 1, "a\\"},  {"a\\\\_b", 2, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " field " << c.n);
        EXPECT_EQ(CDRNReportGenerator::GetKeyField(QString::fromUtf8(c.key), c.n), QString::fromUtf8(c.field));
    }
    // The round trip shows that the writer escapes both special characters and the reader undoes
    // it. The final 2 is the count of decimals of 2.25.
    const QString key = ArticleKey().Append(QStringLiteral("Ø_50\\4")).Append(7L).AppendWeight(2.25).Text();
    EXPECT_EQ(key, QStringLiteral("Ø\\_50\\\\4_7_2.25_2"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 1), QStringLiteral("Ø_50\\4"));
    EXPECT_EQ(CDRNReportGenerator::GetKeyField(key, 3), QStringLiteral("2.25"));
}

// A row's weight is quantity times unit weight, printed with the decimals of the key for one
// piece and with its own significant decimals for more; a weight of 0 prints "*".
TEST_F(CDRNReportGeneratorTest, WeightTextsOfRows)
{
    struct Case {
        long quantity;
        double unitWeight;
        int decimals;
        const char* text;
    };
    // Two pieces of 1.125 print 2.25 and not 2.250, although the key names three decimals; four of
    // 0.0625 print 0.25 although it names four.
    const Case cases[] = {
        {3, 0.4, 1, "1.2"},   {1, 2.25, 2, "2.25"}, {1, 3, 0, "3"},      {2, 1.125, 3, "2.25"},
        {4, 0.0625, 4, "0.25"}, {1, 12.7, 1, "12.7"}, {7, 0.35, 2, "2.45"}, {1, 0, 0, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        m_sink.lines.clear();
        m_sink.columns.fill(QString());
        m_missingWeight = false;
        // Fields 4 and 5 are the unit weight and its decimals, written here by hand so that a case
        // can choose them independently.
        const ArticleMap configs{{QStringLiteral("1_1_CFG1_%1_%2").arg(c.unitWeight).arg(c.decimals), c.quantity}};
        m_generator.WriteStandardConfigRows(&m_observer, &m_sink, configs, 1, &m_missingWeight);
        // A fatal check, because the next line indexes the list.
        ASSERT_EQ(m_sink.lines.size(), 1);
        EXPECT_EQ(m_sink.lines[0], QStringLiteral("Plain|M1|%1|%2 шт").arg(QString::fromLatin1(c.text)).arg(c.quantity));
        EXPECT_EQ(m_missingWeight, c.unitWeight == 0);
    }
}

TEST_F(CDRNReportGeneratorTest, SleeveRowsNameOnlyTheFirstOfEqualNames)
{
    // All three keys differ, so none of the quantities are added together. The first two share a
    // name, which the table leaves blank on the second row while the observer still gets it in
    // full. The third key holds no name, so one is put together for it, and the new name is set
    // off by a separator. The second row weighs 2 x 3 = 6.
    ArticleMap sleeves;
    sleeves[ArticleKey().Append(10L).Append(1L).Append("KV-S10").Append("Гильза SL1").AppendWeight(2.25).Text()] = 1;
    sleeves[ArticleKey().Append(11L).Append(1L).Append("KV-S11").Append("Гильза SL1").AppendWeight(3).Text()] = 2;
    sleeves[ArticleKey().Append(11L).Append(2L).Append("").Append("").AppendWeight(1.5).Text()] = 1;
    m_generator.WriteSleeveRows(&m_observer, &m_sink, sleeves, 1, &m_missingWeight);
    EXPECT_EQ(m_sink.lines, lines({"Гильза SL1|M1|2.25|1 шт", "|M1|6|2 шт", "--", "Гильза SL1 D115|M2|1.5|1 шт"}));
    EXPECT_EQ(m_observer.calls, lines({"sleeve|1|Гильза SL1|1|2.25", "sleeve|1|Гильза SL1|2|6", "sleeve|1|Гильза SL1 D115|1|1.5"}));
    EXPECT_FALSE(m_missingWeight);
}

TEST_F(CDRNReportGeneratorTest, ModuleRowsGiveTheObserverTheDiameterRange)
{
    // The rows are expected by ascending id, although 5 is inserted last. A module with quantity 0
    // keeps its row, and its product 0 x 0.5 prints a star where the observer gets 0. The article
    // numbers in the keys show up in no line.
    ModuleArticleMap modules;
    modules[{CDatabaseId(Module27), false, false, QStringLiteral("MOD27"), 0.85, false, true}] = 2;
    modules[{CDatabaseId(Module33), false, false, QStringLiteral("L-MOD33"), 0.5, false, true}] = 0;
    modules[{CDatabaseId(5), true, false, QString(), 0.0, false, true}] = 1;
    m_generator.WriteModuleRows(&m_observer, &m_sink, modules, 1, &m_missingWeight);
    EXPECT_EQ(m_sink.lines, lines({"D5 Ex||*|1 шт", "D27||1.7|2 шт", "D33||*|0 шт"}));
    EXPECT_EQ(m_observer.calls, lines({"module|5|D5 Ex (0-100 мм)|1|0", "module|27|D27 (0-100 мм)|2|1.7",
                                       "module|33|D33 (0-100 мм)|0|0"}));
    EXPECT_TRUE(m_missingWeight);
}

// The derived modules are listed as their parents, added to what the module map holds.
TEST_F(CDRNReportGeneratorTest, DerivedModulesAreAddedToTheirParentsCount)
{
    // When the map holds no parent, the merge has to arrive at this same number and weight by
    // itself, since the derived keys carry an empty number and weights of 0.4 and 0.2.
    const ModuleArticleKey parentKey{CDatabaseId(Module27), false, false, QStringLiteral("L-MOD27"), 0.85, true, true};
    struct Case {
        long own;
        long halves;
        long quarters;
        long merged;
    };
    // Three halves make two parents, five quarters two more.
    const Case cases[] = {{3, 3, 5, 7}, {0, 3, 0, 2}, {4, 0, 4, 5}, {1, 1, 1, 3}};
    // Halves and quarters are rounded up separately before they are added: 3 + 2 + 2 = 7. One half
    // and one quarter therefore give two parents and a count of 3 in the last case, where rounding
    // their sum of 0.75 would give only 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.own << " " << c.halves << " " << c.quarters);
        ModuleArticleMap modules;
        // A count of 0 leaves the map empty instead of storing a zero, so the merge must create
        // the entry.
        if (c.own > 0)
            modules[parentKey] = c.own;
        ModuleArticleMap derived;
        derived[{CDatabaseId(HalfModule27), false, false, QString(), 0.4, true, true}] = c.halves;
        derived[{CDatabaseId(QuarterModule27), false, false, QString(), 0.2, true, true}] = c.quarters;
        m_generator.MergeDerivedModules(modules, derived);
        // One entry means that the merged parents met the existing key in all its fields; a
        // difference in number or weight would leave two.
        ASSERT_EQ(modules.size(), 1u);
        EXPECT_EQ(modules.begin()->second, c.merged);
        EXPECT_EQ(modules.begin()->first.articleNumber, QStringLiteral("L-MOD27"));
        EXPECT_DOUBLE_EQ(modules.begin()->first.unitWeight, 0.85);
        EXPECT_EQ(derived.size(), 2u) << "the derived modules stay as they were";
        // The sum is handed back through the pointer; seven parents of 0.85 make 5.95.
        double total = 0;
        CDRNReportGenerator::SumModuleWeights(modules, &total);
        EXPECT_NEAR(total, c.merged * 0.85, 1e-9);
    }
}

TEST_F(CDRNReportGeneratorTest, SectionFiveRows)
{
    ArticleMap units;
    // The tail is the last part of the key and keeps its underscore when printed. The second unit
    // has an empty tail, so its name is built from the id and the " Ex" field.
    units[ArticleKey().Append(1L).Append("").Append("KV-CU60").Append(2L).AppendWeight(0.5).AppendTail("Блок 50%_A").Text()] = 4;
    units[ArticleKey().Append(92L).Append(" Ex").Append("").Append(3L).AppendWeight(0.75).AppendTail("").Text()] = 2;
    m_generator.WriteComprUnitRows(&m_observer, &m_sink, units, 1, &m_missingWeight);
    ArticleMap stayplates;
    stayplates[ArticleKey().Append(4L).Append(" Ex").Append("KV4404030").Append(3L).AppendWeight(0.05).Text()] = 6;
    // Quantity 0 drops this row from both table and observer, unlike a module with quantity 0.
    stayplates[ArticleKey().Append(1L).Append("").Append("KV4401020").Append(2L).AppendWeight(0.02).Text()] = 0;
    m_generator.WriteStayplateRows(&m_observer, &m_sink, stayplates, 1, &m_missingWeight);
    ArticleMap coverPlates{{QStringLiteral("1_CP-ART"), 3}};
    m_generator.WriteCoverPlateRows(&m_observer, &m_sink, coverPlates, 1, &m_missingWeight);
    // The empty length of the second strip drops its row too, and 1.2f, which is not exactly 1.2,
    // must still print as 1.2.
    StripMap strips{{QStringLiteral("91_ST-ART"), 1.2f}, {QStringLiteral("95_"), 0.0}};
    m_generator.WriteStripRows(&m_observer, &m_sink, strips, 1, &m_missingWeight);

    // Sink and observer are not cleared between the four writers, so these lists also fix the
    // order of the groups. The stayplate name has one space before Ex in the table and two in the
    // observer call.
    EXPECT_EQ(m_sink.lines,
              lines({"Блок 50%_A|M2|2|4 шт", "Компрессионный блок CU92 Ex|M3|1.5|2 шт",
                     "Пластина-распорка 160, нерж. Ex|M3|0.3|6 шт", "Заглушка CP1|||3 шт",
                     "Уплотнительная лента ST91|||1.2 м"}));
    EXPECT_EQ(m_observer.calls,
              lines({"unit|1|Блок 50%_A|4|2", "unit|92|Компрессионный блок CU92 Ex|2|1.5",
                     "stayplate|4|Пластина-распорка 160, нерж.  Ex|6|0.3", "cover|1|Заглушка CP1|3",
                     "strip|Уплотнительная лента ST91|1.2"}));
    // Cover plates and strips have no weight column to fill, so their blank weights do not count
    // as missing.
    EXPECT_FALSE(m_missingWeight);
}

TEST_F(CDRNReportGeneratorTest, TotalWeightRowNamesOneOrSeveralTransits)
{
    struct Case {
        double total;
        bool several;
        const char* line;
    };
    // The flag alone picks singular or plural. At most four decimals are kept, so 1234.56789
    // becomes 1234.5679, and a whole number prints none.
    const Case cases[] = {
        {12.5, false, "Масса кабельного ввода: |12.5 кг||"},
        {3.0, true, "Масса кабельных вводов: |3 кг||"},
        {1234.56789, true, "Масса кабельных вводов: |1234.5679 кг||"},
    };
    for (const Case& c : cases) {
        m_sink.lines.clear();
        m_sink.columns.fill(QString());
        m_generator.WriteTotalWeightRow(nullptr, &m_sink, 0, c.total, &c.several);
        EXPECT_EQ(m_sink.lines, lines({c.line}));
        EXPECT_EQ(m_sink.draws.back(), 0);
    }
}

TEST_F(CDRNReportGeneratorTest, WritersWithoutSinkAndObserverReadNothing)
{
    // A zero weight raises the missing-weight flag as soon as a row is produced, so an unchanged
    // flag shows that the map was not evaluated.
    const ArticleMap zeroWeight{{QStringLiteral("1_1_CFG1_0_0"), 1}};
    const ModuleArticleMap modules{{{CDatabaseId(Module27), false, false, QString(), 0.0, false, true}, 1}};
    m_generator.WriteStandardConfigRows(nullptr, nullptr, zeroWeight, 1, &m_missingWeight);
    m_generator.WriteSleeveRows(nullptr, nullptr, zeroWeight, 1, &m_missingWeight);
    m_generator.WriteModuleRows(nullptr, nullptr, modules, 1, &m_missingWeight);
    // Here an observer is present but no sink: the frame rows must not fall back to notifying it.
    m_generator.WriteFrameRows(&m_observer, nullptr, zeroWeight, ArticleMap(), 1, &m_missingWeight);
    EXPECT_FALSE(m_missingWeight);
    EXPECT_TRUE(m_observer.calls.isEmpty());
}

} // namespace
