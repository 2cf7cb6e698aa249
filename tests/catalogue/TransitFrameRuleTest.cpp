// The one rule of the frames a transit may take for what it routes, on the built-in catalogue.
#include "catalogue/TransitFrameRule.h"

#include "CreatedCatalogueSuite.h"

#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

namespace {

using Reason = FrameRefusal::Reason;

using TransitFrameRuleTest = CreatedCatalogueSuite;
/// A suite of its own, on a catalogue whose rows it retires.
using TransitFrameRuleRetirementTest = CreatedCatalogueSuite;

/// What a transit routes.
struct Routed {
    int cables = 0;
    int plasticPipes = 0;
    int otherPipes = 0;
};

/// A project with one transit of a frame of class `frameClass` (of type `frameType`, else its
/// first frame) that routes `routed`: cables and pipes of journal ids like a ship's and of
/// diameters drawn in 6 to 40 mm.
class RoutedTransit {
public:
    RoutedTransit(CDRNStorage& storage, const char* frameClass, const Routed& routed, const char* frameType = nullptr)
    {
        transit = project.NewTransit();
        transit->SetName(QStringLiteral("Ввод %1, отсек 4").arg(QString::fromUtf8(frameClass)));
        std::mt19937 random(152);
        std::uniform_real_distribution<double> diameter(6.0, 40.0);
        const auto add = [&](int count, bool cable, bool plastic, const char* prefix) {
            for (int i = 0; i < count; ++i) {
                CJBSProjectCablePipe* item = project.NewCablePipe();
                item->SetCable(cable);
                item->SetPlastic(plastic);
                item->SetJournalId(QStringLiteral("%1-%2").arg(QString::fromUtf8(prefix)).arg(i + 17));
                item->SetDiameter(std::round(diameter(random) * 10) / 10);
                transit->AddCablePipe(item);
            }
        };
        add(routed.cables, true, false, "4К");
        add(routed.plasticPipes, false, true, "4ТП");
        add(routed.otherPipes, false, false, "4Т");
        const long classId = numberOf(storage, QStringLiteral("select ClassId as n from Classes where Name = '%1'")
                                                   .arg(QString::fromUtf8(frameClass)));
        const QString frameCondition = frameType ? QStringLiteral(" and FrameType = '%1'").arg(QString::fromUtf8(frameType))
                                                 : QString();
        const long frameId = numberOf(storage,
            QStringLiteral("select min(FrameId) as n from Frames where ClassId = %1%2").arg(classId).arg(frameCondition));
        EXPECT_GT(frameId, 0) << frameClass;
        CJBSSealedFrame& frame = transit->GetSealedFrame();
        frame.SetClassId(CDatabaseId(classId));
        frame.SetFrameId(CDatabaseId(frameId));
        frame.SetDraftInfoId(CDatabaseId(numberOf(storage,
            QStringLiteral("select min(DraftInfoId) as n from FramesDraftsInfo where FrameId = %1").arg(frameId))));
    }

    CJBSProject project { CJBSTransitUIConfig() };
    CJBSTransit* transit = nullptr;
};

/// The refusal a case expects: the reason, the texts of the message's line and whether the
/// class goes.
struct Expected {
    Reason reason;
    QString text;
    bool classGoes = true;
};

// Each class and what its transit routes: kept, or refused with the reason and the line the
// message gives it. The rule judges the class by what it routes (count and kind) alone: a
// transit that routes nothing, and a class the filter's wishes refuse, are not its to refuse.
TEST_F(TransitFrameRuleTest, RefusesAClassForWhatItsTransitRoutesAndSaysWhy)
{
    const auto one = [](const char* frameClass, int count) {
        return Expected { Reason::TooManyItems, StringTable::text(333).arg(QString::fromUtf8(frameClass)).arg(count) };
    };
    const auto plastic
        = [](const char* frameClass) { return Expected { Reason::PlasticPipesOnly, StringTable::text(332).arg(frameClass) }; };
    const auto few = [](const char* frameClass, int most, int count) {
        return Expected { Reason::TooManyItems,
            StringTable::text(334).arg(QString::fromUtf8(frameClass)).arg(most).arg(count) };
    };
    const struct {
        const char* what;
        const char* frameClass;
        Routed routed;
        std::uint32_t filterFlags;
        std::optional<Expected> expected;
    } cases[] = {
        { "a round seal of one cable with its cable", "YD", { 1, 0, 0 }, 0, std::nullopt },
        { "a round seal of one cable with three cables", "YD", { 3, 0, 0 }, 0, one("YD", 3) },
        { "a round seal of one cable with a cable and a pipe", "YK", { 1, 0, 1 }, 0, one("YK", 2) },
        { "a round seal of one cable with nothing", "YD", {}, 0, std::nullopt },
        { "a round seal of one plastic pipe with its pipe", "YH", { 0, 1, 0 }, 0, std::nullopt },
        { "a round seal of one plastic pipe with a cable", "YH", { 1, 0, 0 }, 0, plastic("YH") },
        { "a round seal of one plastic pipe with a pipe not plastic", "YJ", { 0, 0, 1 }, 0, plastic("YJ") },
        { "a round seal of one plastic pipe with two plastic pipes", "YH", { 0, 2, 0 }, 0, one("YH", 2) },
        { "a class of plastic pipes with nothing", "PA", {}, 0, std::nullopt },
        { "a class of four plastic pipes with a cable among three", "PC", { 1, 3, 0 }, 0, plastic("PC") },
        { "a class of four plastic pipes with five", "PC", { 0, 5, 0 }, 0, few("PC", 4, 5) },
        { "a regular frame with forty cables", "VA", { 38, 0, 2 }, 0, std::nullopt },
        { "a regular frame with seventy cables and pipes", "VA", { 64, 4, 2 }, 0, few("VA", 60, 70) },
        { "a class of eight cables with nine", "XA", { 9, 0, 0 }, 0, few("XA", 8, 9) },
        // YD comes plain only: the EMC wish refuses it, which is the filter's check.
        { "a round seal of one cable with three cables of an EMC transit", "YD", { 3, 0, 0 },
            CJBSProductsFilter::TypeEmc, std::nullopt },
    };
    TransitFrameRule rule(storage());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoutedTransit made(*storage(), c.frameClass, c.routed);
        made.transit->GetUIConfig().GetProductsFilter().SetTypeFlags(c.filterFlags);
        const CDatabaseId classBefore = made.transit->GetSealedFrame().GetClassId();
        const CDatabaseId frameBefore = made.transit->GetSealedFrame().GetFrameId();
        const std::optional<FrameRefusal> refusal = rule.Apply(*made.transit);
        ASSERT_EQ(refusal.has_value(), c.expected.has_value());
        const CJBSSealedFrame& frame = made.transit->GetSealedFrame();
        if (!refusal) {
            EXPECT_EQ(frame.GetClassId(), classBefore);
            EXPECT_EQ(frame.GetFrameId(), frameBefore);
            continue;
        }
        EXPECT_EQ(refusal->reason, c.expected->reason);
        EXPECT_EQ(refusal->Text(), c.expected->text);
        EXPECT_EQ(refusal->cablesAndPipes, made.transit->GetCablesPipes().GetCount());
        // The frame and the class go; the cables stay, and the transit shows unfinished.
        EXPECT_FALSE(frame.HasClassId());
        EXPECT_FALSE(frame.GetFrameId().IsValid());
        EXPECT_FALSE(frame.GetDraftInfoId().IsValid());
        EXPECT_EQ(made.transit->GetCablesPipes().GetCount(),
            c.routed.cables + c.routed.plasticPipes + c.routed.otherPipes);
        EXPECT_NE(made.transit->GetStatus(), 0);
        // Judged again, nothing is left to refuse.
        EXPECT_FALSE(rule.Judge(*made.transit));
    }
}

// What the new-transit wizard's notes say of a class comes from the same rule: the classes
// whose every frame takes one item, and those for plastic pipes only.
TEST_F(TransitFrameRuleTest, TellsTheClassesOfOneItemAndOfPlasticPipes)
{
    const struct {
        const char* frameClass;
        bool oneItem;
        bool plasticPipesOnly;
    } cases[] = {
        { "YD", true, false },
        { "YK", true, false },
        { "GA", true, false },
        { "YH", true, true },
        { "PA", true, true },
        { "PC", false, true },
        { "VA", false, false },
        { "YA", false, false },
    };
    TransitFrameRule rule(storage());
    const CJBSProductsFilter plain;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameClass);
        const CDatabaseId classId
            = idOf(QStringLiteral("select ClassId as n from Classes where Name = '%1'").arg(QString::fromUtf8(c.frameClass)));
        EXPECT_EQ(rule.IsForOneItem(plain, classId), c.oneItem);
        EXPECT_EQ(rule.IsForPlasticPipesOnly(plain, classId), c.plasticPipesOnly);
    }
}

// A transit a file brings in that names a frame or a class the catalogue no longer supplies
// loses it: the frame alone when its class is still supplied, the class too when it is not, or
// when what the transit routes refuses the class anyway. A transit of the project itself keeps
// them, as its opening does.
TEST_F(TransitFrameRuleRetirementTest, RefusesAnIncomingTransitTheFrameOrClassTheCatalogueRetired)
{
    CDRNStorage& db = *storage();
    ASSERT_TRUE(db.Execute(QStringLiteral("update Frames set IsActive = 0 where FrameType = '4' and ClassId = "
                                          "(select ClassId from Classes where Name = 'VA')")));
    ASSERT_TRUE(db.Execute(QStringLiteral("update Frames set IsActive = 0 where FrameType = '2' and ClassId = "
                                          "(select ClassId from Classes where Name = 'YD')")));
    ASSERT_EQ(numberOf(db, QStringLiteral("select IsActive as n from Classes where Name = 'VB'")), 0);
    const struct {
        const char* what;
        const char* frameClass;
        const char* frameType;
        Routed routed;
        std::optional<Expected> expected;
    } cases[] = {
        { "a retired frame of a class still supplied", "VA", "4", { 5, 0, 1 },
            Expected { Reason::RetiredFrame, StringTable::text(336).arg(QStringLiteral("VA"), QStringLiteral("4")), false } },
        { "a frame of a retired class", "VB", nullptr, { 2, 0, 0 },
            Expected { Reason::RetiredClass, StringTable::text(335).arg(QStringLiteral("VB")) } },
        { "a retired frame of a class refused for three cables", "YD", "2", { 3, 0, 0 },
            Expected { Reason::TooManyItems, StringTable::text(333).arg(QStringLiteral("YD")).arg(3) } },
        { "a retired frame of a transit that routes nothing", "VA", "4", {},
            Expected { Reason::RetiredFrame, StringTable::text(336).arg(QStringLiteral("VA"), QStringLiteral("4")), false } },
        { "a frame still supplied", "VA", "2", { 5, 0, 0 }, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoutedTransit own(db, c.frameClass, c.routed, c.frameType);
        RoutedTransit incoming(db, c.frameClass, c.routed, c.frameType);
        TransitFrameRule rule(&db);
        const CDatabaseId classBefore = incoming.transit->GetSealedFrame().GetClassId();
        const CDatabaseId frameBefore = incoming.transit->GetSealedFrame().GetFrameId();
        const bool refusedAnyway = c.expected && c.expected->reason == Reason::TooManyItems;
        EXPECT_EQ(rule.Apply(*own.transit).has_value(), refusedAnyway) << "a transit of the project itself";
        const std::optional<FrameRefusal> refusal = rule.Apply(*incoming.transit, /*incoming=*/true);
        ASSERT_EQ(refusal.has_value(), c.expected.has_value());
        const CJBSSealedFrame& frame = incoming.transit->GetSealedFrame();
        if (!refusal) {
            EXPECT_EQ(frame.GetFrameId(), frameBefore);
            continue;
        }
        EXPECT_EQ(refusal->reason, c.expected->reason);
        EXPECT_EQ(refusal->Text(), c.expected->text);
        EXPECT_EQ(refusal->classGoes, c.expected->classGoes);
        EXPECT_EQ(frame.GetClassId(), c.expected->classGoes ? CDatabaseId() : classBefore);
        EXPECT_FALSE(frame.GetFrameId().IsValid());
        EXPECT_FALSE(rule.Judge(*incoming.transit, /*incoming=*/true));
    }
}

} // namespace
