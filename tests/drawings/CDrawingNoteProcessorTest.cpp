/*
 * Checks how the numbered notes beside a transit's frame are merged, worded, sorted into levels
 * and drawn. The first tests put hand-made modules straight into sections, so areas and texts are
 * known exactly; the last takes a designed transit through building, measuring and drawing. Every
 * test that reads note texts fills the specification table first, since those texts are the
 * table's position numbers.
 */
#include "DesignedTransitFixture.h"
#include "DrawingTexts.h"

#include "drawings/CDrawingLevel.h"
#include "drawings/CDrawingNoteProcessor.h"
#include "drawings/CDrawingSection.h"
#include "drawings/CSpecTableProcessor.h"

#include "cad/document/REntity.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const std::string notesLayer = "NOTES_LAYER";

// Sections get plain pointers to the table, the graphic and the modules; as fixture members these
// outlive the sections, which are locals of a test body.
class CDrawingNoteProcessorTest : public DesignedTransitFixture {
protected:
    /// A table that numbers module 27 as 3 and module 33 as 5, as the row generator would.
    void numberModules()
    {
        // With no frame the table has no rows of its own, so numbering starts at the first call
        // below: strips 1 and 2, module 27 gets 3, the cover plate 4 and module 33 gets 5. Adding
        // or moving a call shifts the expected texts.
        CJBSTransit& bare = *m_project.NewTransit();
        bare.GetUIConfig().SetShowSpecTable(true);
        m_table.InitColumns(bare.GetUIConfig());
        m_table.BuildTable(&bare, RVector(185, 0));
        m_table.OnStrip(QStringLiteral("Лента A"), 1.2);
        m_table.OnStrip(QStringLiteral("Лента B"), 2.4);
        m_table.OnModule(CDatabaseId(27), QStringLiteral("Модуль 27"), 2, 1.1);
        m_table.OnCoverPlate(CDatabaseId(4), QStringLiteral("Заглушка"), 1);
        m_table.OnModule(CDatabaseId(33), QStringLiteral("Модуль 33"), 1, 0.6);
    }
    /// A placed module of `moduleId`, 20 wide and 30 high, with its upper-left corner at
    /// (`x`, `y`).
    CJBSSealedObject* module(long moduleId, double x, double y)
    {
        // The vector holds owning pointers, so an address handed out earlier stays valid when a
        // later call makes the vector grow.
        auto& object = m_objects.emplace_back(
            std::make_unique<CJBSSealedObject>(CJBSSealedObject::KindModule));
        object->SetComponentId(CDatabaseId(moduleId));
        object->SetExternalSize(20, 30);
        // Heights run upwards and the position is the top edge: y = 90 with height 30 covers 90
        // down to 60.
        object->SetPosition(x, y);
        return object.get();
    }
    CDrawingSection section()
    {
        return CDrawingSection(CFrameSectionCoords(1, 0), &m_table, &m_graphic, 2.5);
    }

    CSpecTableProcessor m_table { s_storage, 2.5 };
    CVGPGraphic m_graphic;
    std::vector<std::unique_ptr<CJBSSealedObject>> m_objects;
};

// Three touching modules of a row make one note whatever order they come in; its text lists
// their numbers unless all are of one component.
TEST_F(CDrawingNoteProcessorTest, TouchingModulesOfARowShareOneNote)
{
    numberModules();
    // At a width of 20 the modules cover 40..60, 60..80 and 80..100, so neighbours share an edge
    // exactly and the joint area is 40..100.
    std::array<CJBSSealedObject*, 3> row { module(27, 40, 90), module(27, 60, 90),
        module(33, 80, 90) };
    // Must start sorted: next_permutation stops after the last ordering, so only from 0, 1, 2 does
    // the loop see all six.
    std::array<int, 3> order { 0, 1, 2 };
    do {
        // A new section for each order, because notes gather in a section and would carry over
        // into the next pass.
        CDrawingSection notes(CFrameSectionCoords(1, 0), &m_table, &m_graphic, 2.5);
        for (int i : order)
            notes.AddSealedObject(row[i], false, RVector(0, 0));
        ASSERT_EQ(notes.GetNotes().size(), 1u) << order[0] << order[1] << order[2];
        const CDrawingNote& note = *notes.GetNotes().front();
        EXPECT_DOUBLE_EQ(note.GetArea().left, 40);
        EXPECT_DOUBLE_EQ(note.GetArea().right, 100);
        EXPECT_DOUBLE_EQ(note.GetArea().top, 90);
        EXPECT_DOUBLE_EQ(note.GetArea().bottom, 60);
        // The wording is checked for the left-to-right order alone; the other orders are held to
        // the note count and the area.
        if (order == std::array<int, 3> { 0, 1, 2 }) {
            EXPECT_EQ(note.GetText(), QStringLiteral("3,3,5"));
        }
    } while (std::next_permutation(order.begin(), order.end()));

    CDrawingSection same(CFrameSectionCoords(0, 0), &m_table, &m_graphic, 2.5);
    for (double x : { 0, 20, 40 })
        same.AddSealedObject(module(27, x, 30), false, RVector(0, 0));
    // Not touching: a gap of 1, and a module of the next row.
    same.AddSealedObject(module(27, 61, 30), false, RVector(0, 0));
    // Covers 60 down to 30 and so meets the top edge of the row below, yet stays a note of its
    // own: touching joins modules only within a row.
    same.AddSealedObject(module(33, 0, 60), false, RVector(0, 0));
    ASSERT_EQ(same.GetNotes().size(), 3u);
    EXPECT_EQ(same.GetNotes()[0]->GetText(), QStringLiteral("3"));
    EXPECT_EQ(same.GetNotes()[1]->GetText(), QStringLiteral("3"));
    EXPECT_EQ(same.GetNotes()[2]->GetText(), QStringLiteral("5"));
}

// Single mode keeps one note per item, on its object farthest from the middle.
TEST_F(CDrawingNoteProcessorTest, SingleModeKeepsOneNotePerItemFarthestFromTheMiddle)
{
    numberModules();
    CDrawingSection notes(CFrameSectionCoords(0, 0), &m_table, &m_graphic, 2.5);
    const RVector middle(100, 60);
    // All four share y, so only x decides. From the middle at 100 the left edges lie 10, 30, 90
    // and 40 away, so x = 10 wins. It comes third: it has to replace an earlier choice and then
    // hold against the last module.
    for (double x : { 90, 130, 10, 60 })
        notes.AddSealedObject(module(27, x, 120), true, middle);
    notes.AddSealedObject(module(33, 100, 30), true, middle);
    ASSERT_EQ(notes.GetNotes().size(), 2u);
    EXPECT_DOUBLE_EQ(notes.GetNotes()[0]->GetArea().left, 10);
    EXPECT_EQ(notes.GetNotes()[0]->GetText(), QStringLiteral("3"));
    EXPECT_EQ(notes.GetNotes()[1]->GetText(), QStringLiteral("5"));
}

// Notes of equal left and bottom are laid out once; overlapping heights open a new level,
// and in single mode a note at the split fits no level.
TEST_F(CDrawingNoteProcessorTest, LayoutPlacesEqualKeysOnceAndSplitsConflicts)
{
    numberModules();
    CDrawingSection notes = section();
    // The areas read top, bottom, left, right. This one and the sleeve's differ in top and right
    // but share bottom 125 and left 0, so of the five notes added four are placed.
    notes.AddFrameNote(CDatabaseId(7), NoteArea { 130, 125, 0, 200 });
    notes.AddSleeveNote(CDatabaseId(2), NoteArea { 140, 125, 0, 50 });
    // The heights are 120..90, 100..70 and 30..0. The first two overlap between 90 and 100 and
    // cannot share a level; the third is clear of both.
    notes.AddSealedObject(module(27, 0, 120), false, RVector(0, 0));
    notes.AddSealedObject(module(33, 0, 100), false, RVector(0, 0));
    notes.AddSealedObject(module(33, 0, 30), false, RVector(0, 0));
    notes.Layout(0.0);
    std::size_t placed = 0;
    for (const auto& level : notes.GetLevels())
        placed += level->GetNotes().size();
    EXPECT_EQ(placed, 4u) << "the sleeve note shares the frame note's left and bottom";
    ASSERT_EQ(notes.GetLevels().size(), 2u) << "modules at 90..120 and 70..100 overlap";

    CDrawingSection parted = section();
    parted.AddSealedObject(module(27, 0, 30), true, RVector(100, 0));
    // Its heights 90..60 are clear of the other note's 30..0, so the second level comes from the
    // split at 100 and not from an overlap.
    parted.AddSealedObject(module(33, 100, 90), true, RVector(100, 0));
    parted.Layout(100.0);
    EXPECT_EQ(parted.GetLevels().size(), 2u) << "a note whose left is the split fits no level";
}

TEST(CDrawingNoteColumnsTest, RoundOpeningsPutTheMiddleColumnLeft)
{
    struct Case {
        int columns;
        bool circular;
        int firstRight;
    };
    // The rectangular results are half the columns, rounded down, and a round opening adds one: 3
    // columns give 1 or 2, and 4 give 2 or 3.
    const Case cases[] = { { 3, true, 2 }, { 3, false, 1 }, { 4, false, 2 }, { 4, true, 3 },
        { 1, true, 1 }, { 1, false, 0 }, { 0, false, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(CDrawingNoteProcessor::FirstRightColumn(c.columns, c.circular), c.firstRight)
            << c.columns << (c.circular ? " round" : " rectangular");
}

// On a designed transit: measuring draws nothing and gives the reaches; drawing puts the
// first level's texts its widest text plus 1.5 right of the frame's right edge, on
// "NOTES_LAYER", with a shelf and a leader per note. Compression units of a frame whose
// units are not of type 2 have no note.
TEST_F(CDrawingNoteProcessorTest, DesignedTransitNotesInModules)
{
    CJBSTransit& transit = designTransit(QStringLiteral("Ввод 9"), QStringLiteral("VA"), 9, 2);
    transit.GetUIConfig().SetShowSpecTable(true);
    transit.GetUIConfig().SetDrawNotesInModules(true);
    m_table.InitColumns(transit.GetUIConfig());
    // Built for the same transit before the notes, which take their numbers from it.
    m_table.BuildTable(&transit, RVector(600, 300));

    CJBSPackingPlan plan(&transit, s_storage);
    double width = 0.0;
    double height = 0.0;
    ASSERT_TRUE(plan.GetAperturesExtent(width, height));
    int columns = 0;
    int rows = 0;
    ASSERT_TRUE(plan.GetApertureCounts(columns, rows));
    // Frame edges chosen for this test: 20 beyond the apertures on either side and 30 above them.
    // The expected text column is worked out from the right one.
    const double left = -20;
    const double right = width + 20;
    const double top = height + 30;

    CDrawingNoteProcessor notes(s_storage, &m_table, 2.5);
    notes.SetFontName("standard");
    notes.BuildNotes(&transit, RVector(width / 2, height / 2));
    ASSERT_FALSE(notes.GetSections().empty());
    ASSERT_EQ(plan.GetComprUnitType(), 1);
    // Guards the loop below: without a compression unit among the objects, finding no 0 in the
    // notes would prove nothing.
    const bool hasUnit = [&transit] {
        for (int i = 0; i < transit.GetSealedObjects().GetCount(); ++i) {
            if (transit.GetSealedObjects().GetAt(i)->GetKind()
                == CJBSSealedObject::KindCompressionUnit)
                return true;
        }
        return false;
    }();
    EXPECT_TRUE(hasUnit);
    for (const auto& [coords, section] : notes.GetSections()) {
        for (const auto& note : section->GetNotes()) {
            // A compression unit is not listed on a frame whose units are not of type 2: a note
            // of one would show 0.
            EXPECT_FALSE(note->GetText().split(QLatin1Char(',')).contains(QStringLiteral("0")))
                << note->GetText().toStdString();
            // Needed beside the check above, since an empty text has no part "0" and would pass
            // it.
            EXPECT_FALSE(note->GetText().isEmpty());
        }
    }
    notes.ResetReaches();
    notes.PlaceNotes(&transit, left, right, top, 1.0, RVector(0, 0), true);
    // The last argument of the call above asks for measuring only, so the graphic must still be
    // empty while the reaches are already set.
    EXPECT_TRUE(notes.GetGraphic()->QueryAllEntities(false, false, 0).empty());
    EXPECT_GT(notes.GetReaches().right, 0.0);
    EXPECT_GT(notes.GetReaches().top, 0.0);
    EXPECT_LE(notes.GetReaches().left, 0.0);

    notes.ResetReaches();
    notes.PlaceNotes(&transit, left, right, top, 1.0, RVector(0, 0), false);
    const auto texts = textsOnLayer(*notes.GetGraphic(), notesLayer);
    std::size_t noteCount = 0;
    for (const auto& [coords, section] : notes.GetSections())
        noteCount += section->GetNotes().size();
    ASSERT_FALSE(texts.empty());
    // Fewer texts than notes are allowed, because notes with equal left and bottom are laid out
    // once.
    EXPECT_LE(texts.size(), noteCount);
    // Two lines for each text, its shelf and its leader: 5 texts need 10 lines.
    EXPECT_EQ(linesOnLayer(*notes.GetGraphic(), notesLayer), 2 * static_cast<int>(texts.size()));

    const int firstRight = CDrawingNoteProcessor::FirstRightColumn(columns, false);
    const CDrawingSection* rightSection = nullptr;
    // A row may have no section in this column, so the first one found from row 0 on is taken.
    for (int row = 0; row < rows && !rightSection; ++row) {
        const auto found = notes.GetSections().find(CFrameSectionCoords(firstRight, row));
        if (found != notes.GetSections().end())
            rightSection = found->second.get();
    }
    ASSERT_NE(rightSection, nullptr);
    ASSERT_FALSE(rightSection->GetLevels().empty());
    const CDrawingLevel& firstLevel = *rightSection->GetLevels().front();
    const double column = right + firstLevel.MaxTextWidth() + 1.5;
    const auto inColumn = std::count_if(texts.begin(), texts.end(),
        [column](const DrawingText& t) { return std::fabs(t.x - column) < 1e-9; });
    // Equality works both ways: each note of the first level stands in this column, and no text of
    // another level or section does.
    EXPECT_EQ(static_cast<std::size_t>(inColumn), firstLevel.GetNotes().size());

    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // The frame view's objects drawn beside the notes, for a person to look at.
    CVGPGraphic sheet;
    sheet.MergeDrawing(*notes.GetGraphic(), std::string());
    for (int i = 0; i < objects.GetCount(); ++i) {
        const PlanRect r = objects.GetAt(i)->GetBoundingRect();
        CJBSPackingPlan::FrameRect rect { double(r.top), double(r.bottom), double(r.left),
            double(r.right) };
        CJBSPackingPlan::FrameRect cutOut;
        int edges = 0;
        CFrameSectionCoords coords;
        // Has to come before AdjustToFrame, which needs the section's coordinates to fit the
        // rectangle to the frame.
        plan.GetSectionOfRect(r.left, r.top, r.right, r.bottom, coords);
        plan.AdjustToFrame(coords, rect, cutOut, edges);
        sheet.AddLine(RVector(rect.left, rect.top), RVector(rect.right, rect.top));
        sheet.AddLine(RVector(rect.right, rect.top), RVector(rect.right, rect.bottom));
        sheet.AddLine(RVector(rect.right, rect.bottom), RVector(rect.left, rect.bottom));
        sheet.AddLine(RVector(rect.left, rect.bottom), RVector(rect.left, rect.top));
    }
    snapshotDrawing(sheet, QStringLiteral("notes-in-modules"), 1000, 800);
}

} // namespace
