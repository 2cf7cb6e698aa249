/*
 * Checks two ways in which the generator reports frames: table rows written to a sink from
 * quantity maps, and calls that tell an observer about the frame of a single transit. Both tests
 * loop over a table of cases and compare the recorded text with literal text. The map keys carry
 * the name, material and weight that a row prints, so two helpers put them together. Sink,
 * observer and flag outlive a case, so whatever a case checks is reset before the generator is
 * called.
 */
#include "RecordingReport.h"
#include "SpecificationFixture.h"
#include "support/QStringPrinter.h"

#include "catalogue/CatalogueCaches.h"
#include "model/CJBSTransit.h"
#include "reports/ArticleKey.h"
#include "reports/CDRNReportGenerator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace SpecCatalogue;

// The weight comes last and adds two fields, the number and its count of decimals, so 12.5 ends
// the key with 12.5_1.
QString frameKey(const char* name, long material, const char* type, const char* number, double weight)
{
    return ArticleKey()
        .Append(QString::fromUtf8(name))
        .Append(material)
        .Append(QStringLiteral("RS"))
        .Append(QString::fromUtf8(type))
        .Append(QString::fromUtf8(number))
        .AppendWeight(weight)
        .Text();
}

// The type in the second field ties a part to its frames: KV-P7 and KV-P9 of S2 stand under an S2
// frame, KV-P8 under an S4 frame.
QString partKey(const char* number, const char* type)
{
    return ArticleKey()
        .Append(QString::fromUtf8(number))
        .Append(QString::fromUtf8(type))
        .Append(QStringLiteral("RS"))
        .Append(QString::fromUtf8(number))
        .Text();
}

class CDRNReportGeneratorFramesTest : public SpecificationFixture {
protected:
    CDRNReportGenerator m_generator{&m_db};
    RecordingSink m_sink;
    RecordingObserver m_observer;
    bool m_missingWeight = false;
};

// The part rows follow the only frame, the last of a run of frames of one type and article,
// or, when every frame shares type and article, all frames as one block.
TEST_F(CDRNReportGeneratorFramesTest, PartRowsStandWhereTheirFramesAre)
{
    // The same parts serve every case, so the frames alone decide which are printed. KV-P0 has
    // quantity 0 and is expected in no line.
    const ArticleMap parts{{partKey("KV-P7", "S2"), 4}, {partKey("KV-P8", "S4"), 2}, {partKey("KV-P9", "S2"), 1},
                           {partKey("KV-P0", "S2"), 0}};
    struct Case {
        const char* name;
        std::vector<std::pair<QString, long>> frames;
        std::vector<const char*> lines;
        bool missingWeight;
    };
    // The weight column is a product: 2 x 12.5 = 25 and 3 x 20.25 = 60.75. With a single type and
    // article the parts are not chosen by type, so KV-P8 of S4 is listed there as well. The frame
    // without a name gets neither a row nor parts, and the key without a weight prints a star and
    // raises the flag.
    const std::vector<Case> cases{
        {"one frame",
         {{frameKey("Рама S2 1x1", 1, "S2", "KV-1", 12.5), 1}},
         {"Рама S2 1x1|M1|12.5|1 шт", "--", "    KV-P7|||4 шт", "    KV-P9|||1 шт"},
         false},
        {"one type and article",
         {{frameKey("Рама S2 1x1", 1, "S2", "KV-1", 12.5), 2}, {frameKey("Рама S2 1x1 Ex", 3, "S2", "KV-1", 3), 1}},
         {"Рама S2 1x1 Ex|M3|3|1 шт", "--", "Рама S2 1x1|M1|25|2 шт", "--", "    KV-P7|||4 шт", "    KV-P8|||2 шт",
          "    KV-P9|||1 шт"},
         false},
        {"two types",
         {{frameKey("Рама S2 1x1", 1, "S2", "KV-1", 12.5), 1}, {frameKey("Рама S4 2x2", 1, "S4", "KV-4", 20.25), 3}},
         {"Рама S2 1x1|M1|12.5|1 шт", "--", "    KV-P7|||4 шт", "    KV-P9|||1 шт", "--",
          "Рама S4 2x2|M1|60.75|3 шт", "--", "    KV-P8|||2 шт"},
         false},
        {"a frame without name and a special frame",
         {{frameKey("", 1, "S2", "KV-1", 12.5), 1},
          {ArticleKey().Append("Рама Z2 1x1 (140 мм)").Append(2L).Append("").Append("").Append("KV-Z2-1Д140").Text(), 1}},
         {"--", "Рама Z2 1x1 (140 мм)|M2|*|1 шт"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        m_sink.columns.fill(QString());
        m_missingWeight = false;
        // Rows come out in key order, not in the order of the case: "1x1 Ex" precedes "1x1_"
        // because a space sorts before an underscore.
        ArticleMap frames(c.frames.begin(), c.frames.end());
        m_generator.WriteFrameRows(nullptr, &m_sink, frames, parts, 1, &m_missingWeight);
        QStringList expected;
        for (const char* line : c.lines)
            expected << QString::fromUtf8(line);
        EXPECT_EQ(m_sink.lines, expected);
        EXPECT_EQ(m_missingWeight, c.missingWeight);
    }
}

TEST_F(CDRNReportGeneratorFramesTest, TransitFrameRowsOfADrawingTable)
{
    struct Case {
        const char* name;
        long combination;
        long secondaryClass;
        bool specialName;
        std::vector<const char*> calls;
    };
    // RG doubles the quantity but leaves the reported weight at that of one frame. Class A instead
    // adds a second call with flag 0 and weight 0.
    const std::vector<Case> cases{
        {"alone", CombinationAlone, 0, true, {"frame|1|plain ru|1|12.5"}},
        {"with RG", CombinationWithRG, ClassRG, true, {"frame|1|plain ru|2|12.5"}},
        {"with class A", CombinationWithClassA, ClassA, true,
         {"frame|1|plain ru|1|12.5", "frame|0|Рама Z2 1x1  (140 мм)|1|0"}},
        {"with class A, no name", CombinationWithClassA, ClassA, false, {"frame|1|plain ru|1|12.5", "frame|0|%1|1|0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change stays in the database for the rest of the test, so the case without a name
        // has to be the last one.
        if (!c.specialName)
            run({QStringLiteral("update Articles set NameLocal = null where ArticleId = 120")});
        m_observer.calls.clear();
        CJBSTransit& transit = addTransit(QString::fromLatin1(c.name), 12.5);
        setSecondaryClass(transit, c.combination, c.secondaryClass);
        // The depth supplies the "(140 мм)" at the end of the class A name.
        transit.GetInstallation().SetDepth(140);
        m_generator.NotifyTransitFrame(&m_observer, &transit);
        QStringList expected;
        // The fallback name is known only at run time, so the table holds %1 in its place; texts
        // without %1 pass unchanged.
        for (const char* call : c.calls)
            expected << QString::fromUtf8(call).replace(QStringLiteral("%1"), CatalogueCaches::specialClassAName());
        EXPECT_EQ(m_observer.calls, expected);
    }
    m_observer.calls.clear();
    CJBSTransit& withoutFrame = addTransit(QStringLiteral("без рамы"));
    // An empty frame id must end the notification before any call, not produce a call with empty
    // fields.
    withoutFrame.GetSealedFrame().SetFrameId(CDatabaseId());
    m_generator.NotifyTransitFrame(&m_observer, &withoutFrame);
    EXPECT_TRUE(m_observer.calls.isEmpty());
}

} // namespace
