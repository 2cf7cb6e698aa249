/*
 * Checks how the rows of a transit's cable or pipe list are ordered and what they show. RandomRows
 * builds a transit with marks, categories, modules and cables from a seed, and the first two tests
 * run CompareRows over the pairs and triples of its rows. One tests the laws a sort depends on,
 * the other compares the result with the values behind single columns. The last test builds rows
 * by hand and checks colour, tip, diameter text and status text. Rows refer to their transit,
 * module and cable by pointer, so these must outlive the rows.
 */
#include "ui/dialogs/TransitCableRows.h"

#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CTransitCableUIItem.h"
#include "platform/Cp1251Order.h"
#include "platform/StringTable.h"
#include "ui/controls/DiameterList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace TransitCableRows;

// CompareRows promises a sign and not a size, so results are reduced to -1, 0 or 1 before they are
// compared or negated.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

/// Rows of a transit of cables or of pipes, as a journal gives them: repeated and missing
/// journal ids, Cyrillic with "Ё" and "№", shared marks and diameters, modules or none, and
/// a row whose cable is missing.
class RandomRows {
public:
    // A seed repeats the same rows with one standard library, but uniform_int_distribution may
    // draw differently in another, so the tests assume nothing about which rows come out.
    RandomRows(bool cables, unsigned seed)
        : m_random(seed)
    {
        const QString ids[] = { QStringLiteral("1-КЛ-4"), QStringLiteral("1-КЛ-4"),
            QStringLiteral("Ёмк-2"), QStringLiteral("№17"), QStringLiteral("A-3"),
            QStringLiteral("а-3"), QString(), QStringLiteral("ВК-012") };
        // 2.9999985 and 3.0 look alike at two decimals but must still compare as different; 12.5
        // stands twice to make ties likelier.
        const double diameters[] = { 0.0, 2.9999985, 3.0, 12.5, 12.5, 14.0, 580.0 };
        for (int m = 0; m < 3; ++m) {
            auto& category = m_categories.emplace_back(cables);
            category.SetId(CDatabaseId(m + 1));
            category.SetName(QStringList { QStringLiteral("Силовые"), QStringLiteral("Ёмкостные"),
                QStringLiteral("КИПиА") }[m]);
            auto& mark = m_marks.emplace_back(cables);
            mark.SetId(CDatabaseId(m + 1));
            mark.SetName(QStringList {
                QStringLiteral("ВВГ"), QStringLiteral("КВВГ"), QStringLiteral("ПНД") }[m]);
            mark.SetVeins(m == 2 ? QString() : QStringLiteral("4x2.5"));
            mark.SetDiameter(diameters[pick(7)]);
            // The second mark has no category, so comparisons also meet a mark whose category is
            // null.
            mark.SetCategory(m == 1 ? nullptr : &category);
        }
        for (int m = 0; m < 2; ++m) {
            CJBSSealedModule* module = m_transit.NewSealedModule(CDatabaseId(m + 1), /*add=*/true);
            module->SetName(m == 0 ? QStringLiteral("RM 40") : QStringLiteral("RM 20w"));
        }
        for (int r = 0; r < 20; ++r) {
            auto& cable = m_cables.emplace_back();
            cable.SetCable(cables);
            cable.SetJournalId(ids[pick(8)]);
            cable.SetDiameter(diameters[pick(7)]);
            cable.SetPlastic(pick(2) == 1);
            // Draws 0 to 2 pick a mark and 3 means none; the category and module below are drawn
            // in the same way, with one value left over for null.
            const int mark = pick(4);
            cable.SetMark(mark < 3 ? &m_marks[mark] : nullptr);
            const int category = pick(4);
            cable.SetCategory(category < 3 ? &m_categories[category] : nullptr);
            const int module = pick(3);
            CJBSSealedModule* holder
                = module < 2 ? m_transit.GetSealedObjects().GetModuleAt(module) : nullptr;
            // Row 5 gets no cable although one was made for it, so at least one such row exists
            // whatever the seed.
            m_rows.push_back(std::make_unique<CTransitCableUIItem>(
                &m_transit, holder, r == 5 ? nullptr : &cable));
        }
    }

    // The pointers stay owned by this object, so the result must not be used after it is gone.
    std::vector<const CTransitCableUIItem*> rows() const
    {
        std::vector<const CTransitCableUIItem*> all;
        for (const auto& row : m_rows)
            all.push_back(row.get());
        return all;
    }

private:
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }

    std::mt19937 m_random;
    CJBSTransit m_transit;
    // Deques, since emplace_back at their end leaves earlier elements where they are. Marks point
    // to categories, cables to marks and rows to cables; a growing vector would leave those
    // pointers dangling.
    std::deque<CJBSCategory> m_categories;
    std::deque<CJBSMark> m_marks;
    std::deque<CJBSProjectCablePipe> m_cables;
    // Declared last and so destroyed first, before the transit and the cables the rows point to.
    std::vector<std::unique_ptr<CTransitCableUIItem>> m_rows;
};

// A sort may misbehave if its comparison contradicts itself, so each row must equal itself,
// swapping two rows must flip the sign, and order and ties must carry over from a-b and b-c to
// a-c. Twenty rows give 8000 triples for each column and direction.
TEST(TransitCableRowsTest, EveryColumnAndDirectionOrdersRandomRowsConsistently)
{
    for (const bool cables : { true, false }) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const RandomRows random(cables, seed);
            const std::vector<const CTransitCableUIItem*> rows = random.rows();
            for (int column = 0; column <= 7; ++column) {
                for (int direction = 0; direction <= 1; ++direction) {
                    SCOPED_TRACE(testing::Message()
                        << (cables ? "cables" : "pipes") << ", seed " << seed << ", column "
                        << column << ", direction " << direction);
                    // The column sits above the low byte and the direction in it: column 3
                    // descending is 3 * 256 + 1 = 769.
                    const int param = (column << 8) | direction;
                    const auto compare
                        = [param](const CTransitCableUIItem* a, const CTransitCableUIItem* b) {
                              return sign(CompareRows(a, b, param));
                          };
                    for (const CTransitCableUIItem* a : rows) {
                        ASSERT_EQ(compare(a, a), 0);
                        for (const CTransitCableUIItem* b : rows) {
                            ASSERT_EQ(compare(a, b), -compare(b, a));
                            for (const CTransitCableUIItem* c : rows) {
                                if (compare(a, b) <= 0 && compare(b, c) <= 0) {
                                    ASSERT_LE(compare(a, c), 0);
                                }
                                if (compare(a, b) == 0 && compare(b, c) == 0) {
                                    ASSERT_EQ(compare(a, c), 0);
                                }
                            }
                        }
                    }
                    // The descending order is the ascending one reversed.
                    for (const CTransitCableUIItem* a : rows) {
                        for (const CTransitCableUIItem* b : rows) {
                            // The low byte is left at 0 here, which is the ascending direction.
                            const int ascending = sign(CompareRows(a, b, column << 8));
                            ASSERT_EQ(compare(a, b), direction == 1 ? -ascending : ascending);
                        }
                    }
                }
            }
        }
    }
}

TEST(TransitCableRowsTest, RowsOrderByWhatTheColumnShows)
{
    const RandomRows random(/*cables=*/false, 7);
    const std::vector<const CTransitCableUIItem*> rows = random.rows();
    // Tells only whether one text comes before another, so both orders are asked to get -1, 1 or
    // 0.
    const Cp1251Less before;
    for (const CTransitCableUIItem* a : rows) {
        for (const CTransitCableUIItem* b : rows) {
            if (!a->cable || !b->cable) {
                // A row without cable comes first.
                EXPECT_EQ(
                    sign(CompareRows(a, b, 0)), (a->cable != nullptr) - (b->cable != nullptr));
                continue;
            }
            const int journal = before(a->cable->GetJournalId(), b->cable->GetJournalId()) ? -1
                : before(b->cable->GetJournalId(), a->cable->GetJournalId())               ? 1
                                                                                           : 0;
            EXPECT_EQ(sign(CompareRows(a, b, JournalIdColumn << 8)), journal);
            const double d1 = a->cable->GetDiameter();
            const double d2 = b->cable->GetDiameter();
            EXPECT_EQ(sign(CompareRows(a, b, DiameterColumn << 8)), (d1 > d2) - (d1 < d2));
            // Plastic rows come first: a plastic one against one that is not gives 0 - 1 = -1.
            EXPECT_EQ(sign(CompareRows(a, b, TypeOrPlasticColumn << 8)),
                int(b->cable->IsPlastic()) - int(a->cable->IsPlastic()));
            // The status column does not order rows that have a cable; they count as ties.
            EXPECT_EQ(CompareRows(a, b, StatusColumn << 8), 0);
        }
    }
}

TEST(TransitCableRowsTest, TextsColoursAndTipsOfARow)
{
    CJBSTransit transit;
    CJBSSealedModule* placed = transit.NewSealedModule(CDatabaseId(1), /*add=*/true);
    // The position is what sets this module apart from the next one, which belongs to the transit
    // but has no place on the plan.
    placed->SetPosition(10, 10);
    CJBSSealedModule* unplaced = transit.NewSealedModule(CDatabaseId(2), /*add=*/true);
    CJBSProjectCablePipe cable;
    CJBSProjectCablePipe pipe;
    pipe.SetCable(false);
    const QColor white(255, 255, 255);
    // Text 20158 is a pattern whose gap takes a different word for a cable and for a pipe.
    const QString noModuleCable = StringTable::text(20158).arg(StringTable::text(24249));
    const QString noModulePipe = StringTable::text(20158).arg(StringTable::text(24273));
    struct Case {
        const char* what;
        CJBSProjectCablePipe* cable;
        double diameter;
        CJBSSealedModule* module;
        int modulesType;
        QColor colour;
        QString tip;
    };
    // A diameter of 3.0 passes while 2.9999985 is marked, so the limit is applied to the exact
    // value and not to the rounded text. With modules type 4 or 5 neither a missing module nor,
    // for type 5, a zero diameter is marked.
    const Case cases[] = {
        { "3.00 in a placed module", &cable, 3.0, placed, 0, white, QString() },
        { "2.9999985 in a placed module", &cable, 2.9999985, placed, 0, DiameterList::SuspectRowColour(),
            StringTable::text(40151) },
        { "0 in a placed module", &cable, 0.0, placed, 0, DiameterList::SuspectRowColour(),
            StringTable::text(40151) },
        { "in a module not placed", &cable, 12.5, unplaced, 0, DiameterList::SuspectRowColour(),
            StringTable::text(20157) },
        { "a cable in no module", &cable, 12.5, nullptr, 0, DiameterList::SuspectRowColour(), noModuleCable },
        { "a pipe in no module", &pipe, 12.5, nullptr, 0, DiameterList::SuspectRowColour(), noModulePipe },
        { "modules type 5, no diameter", &cable, 0.0, nullptr, 5, white, QString() },
        { "modules type 4, no module", &pipe, 12.5, nullptr, 4, white, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Transit and cables are shared by the cases, so type and diameter are set anew before
        // each row is looked at.
        transit.SetModulesType(c.modulesType);
        c.cable->SetDiameter(c.diameter);
        const CTransitCableUIItem row(&transit, c.module, c.cable);
        EXPECT_EQ(RowColour(row), c.colour);
        EXPECT_EQ(RowTip(row), c.tip);
    }

    EXPECT_EQ(DiameterText(0.0, /*unknownWhenZero=*/true), QStringLiteral("Неизвестен"));
    EXPECT_EQ(DiameterText(0.0, /*unknownWhenZero=*/false), QStringLiteral("0.00"));
    EXPECT_EQ(DiameterText(12.5, /*unknownWhenZero=*/true), QStringLiteral("12.50"));
    // Bit 1 is needed for a text: 2 and 4 alone give none. With it, bit 2 leads to 24252 and bit 4
    // to 24253, and bit 2 wins when both are set, as in 7.
    const struct {
        int flags;
        int text;
    } statuses[] = { { 3, 24252 }, { 2, 0 }, { 5, 24253 }, { 7, 24252 }, { 4, 0 }, { 0, 0 } };
    for (const auto& status : statuses) {
        CJBSProjectCablePipe imported;
        imported.SetImportFlags(status.flags);
        EXPECT_EQ(StatusTextId(imported), status.text) << "flags " << status.flags;
    }
}

} // namespace
