/*
 * Gathers the notes of one frame section, deals them into columns called levels, and places those
 * beside the frame. The Add methods fill m_notes and may merge, drop or move notes already there.
 * Layout then sorts the notes and builds the levels, which hold plain pointers into m_notes, as
 * the sort map does. Merging with another section, placing and measuring work on those levels, so
 * they need Layout first. A note added or merged away after Layout calls for another Layout before
 * the levels are used again.
 */
#include "drawings/CDrawingSection.h"

#include "drawings/CFrameNote.h"
#include "drawings/CSealedObjectNote.h"
#include "drawings/CSleeveNote.h"
#include "drawings/CSpecTableProcessor.h"
#include "drawings/CStayplateNote.h"

#include "model/CJBSSealedObject.h"
#include "model/PlanRect.h"

#include <algorithm>
#include <cmath>

namespace {

NoteArea areaOf(const PlanRect& rect)
{
    return { double(rect.top), double(rect.bottom), double(rect.left), double(rect.right) };
}

// Half the width is added to left and half the height to bottom, so left and bottom must be the
// smaller edges. Left 100, right 300, bottom 50 and top 150 give (200, 100).
RVector centreOf(const NoteArea& area)
{
    return RVector(std::fabs(area.right - area.left) * 0.5 + area.left,
        std::fabs(area.top - area.bottom) * 0.5 + area.bottom);
}

} // namespace

CDrawingSection::CDrawingSection(const CFrameSectionCoords& coords, CSpecTableProcessor* table,
    CVGPGraphic* graphic, double textHeight)
    : m_coords(coords)
    , m_table(table)
    , m_graphic(graphic)
    , m_textHeight(textHeight)
{
}

CDrawingSection::~CDrawingSection()
{
    Clear();
}

void CDrawingSection::Clear()
{
    // The sort map and the levels point at notes without owning them, so they are emptied before
    // the notes are destroyed.
    m_order.clear();
    m_levels.clear();
    m_notes.clear();
}

void CDrawingSection::AddFrameNote(const CDatabaseId& frameId, const NoteArea& area)
{
    m_notes.push_back(
        std::make_unique<CFrameNote>(m_coords, frameId, area, m_table, m_graphic, m_textHeight));
}

void CDrawingSection::AddSleeveNote(const CDatabaseId& sleeveId, const NoteArea& area)
{
    m_notes.push_back(
        std::make_unique<CSleeveNote>(m_coords, sleeveId, area, m_table, m_graphic, m_textHeight));
}

void CDrawingSection::AddSealedObject(CJBSSealedObject* object, bool single, const RVector& centre)
{
    if (single)
        addSealedObjectSingle(object, centre);
    else
        addSealedObjectMerged(object);
}

void CDrawingSection::AddStayplate(int stayplateKey, const PlanRect& line, bool single)
{
    if (single) {
        addStayplateSingle(stayplateKey, line);
        return;
    }
    m_notes.push_back(std::make_unique<CStayplateNote>(
        m_coords, stayplateKey, line, m_table, m_graphic, m_textHeight));
}

double CDrawingSection::StayplateLineDistance(int stayplateKey, const PlanRect& line)
{
    // The lookup is made for the centre it writes, not for the count. With no matching note the
    // centre stays at 0, and the result is minus the line's middle. A note centred at height 500
    // and a line from 200 to 220 give 500 - 210 = 290.
    RVector centre(0, 0);
    countNotes(m_table->GetStayplatePosition(stayplateKey), centre, CDrawingNote::KindStayplate);
    return centre.GetY() - ((line.top - line.bottom) * 0.5 + line.bottom);
}

// Number and kind must both match, since different kinds may use the same number. `centre`
// receives the middle of the last match and is left untouched when there is none, so callers set
// it beforehand.
int CDrawingSection::countNotes(int number, RVector& centre, int kind) const
{
    int count = 0;
    for (const auto& note : m_notes) {
        if (note->GetKind() != kind || note->GetNumber() != number)
            continue;
        ++count;
        centre = centreOf(note->GetArea());
    }
    return count;
}

// Moves the first match and stops, or does nothing without one. countNotes reports the last match
// instead; the two mean the same note as long as a number and kind occur once, which is what the
// single-mode methods work towards.
void CDrawingSection::updateNoteArea(int number, const NoteArea& area, int kind)
{
    for (const auto& note : m_notes) {
        if (note->GetKind() == kind && note->GetNumber() == number) {
            note->SetArea(area);
            return;
        }
    }
}

void CDrawingSection::addSealedObjectMerged(CJBSSealedObject* object)
{
    // The candidate is built first because TryMerge compares two notes. If an existing note takes
    // it in, the candidate is destroyed on return; otherwise it moves into m_notes.
    auto candidate
        = std::make_unique<CSealedObjectNote>(m_coords, object, m_table, m_graphic, m_textHeight);
    for (const auto& note : m_notes) {
        // The kind check must come before the cast below, which is unchecked and valid for sealed
        // object notes alone.
        if (note->GetKind() != CDrawingNote::KindSealedObject)
            continue;
        if (static_cast<CSealedObjectNote*>(note.get())->TryMerge(candidate.get())) {
            // The cascade may erase elements of m_notes, which invalidates this loop's iterators,
            // so the method has to return straight after it.
            mergeCascade(note.get());
            return;
        }
    }
    m_notes.push_back(std::move(candidate));
}

// A note that has grown may now touch another one. Say A and B lie apart and a new object touches
// both: A takes the object in, then B takes A in, A is erased and the search goes on with B. Each
// pass removes one note, so the loop ends.
void CDrawingSection::mergeCascade(CDrawingNote* note)
{
    auto* merged = static_cast<CSealedObjectNote*>(note);
    for (;;) {
        const auto taker
            = std::find_if(m_notes.begin(), m_notes.end(), [merged](const auto& other) {
                  // A note never takes itself in: it would list its objects twice.
                  return other.get() != merged && other->GetKind() == CDrawingNote::KindSealedObject
                      && static_cast<CSealedObjectNote*>(other.get())->TryMerge(merged);
              });
        if (taker == m_notes.end())
            return;
        // The taker's address is read before the erase, which shifts the vector and invalidates
        // the iterator. The note itself lives on the heap and does not move.
        auto* next = static_cast<CSealedObjectNote*>(taker->get());
        std::erase_if(m_notes, [merged](const auto& other) { return other.get() == merged; });
        merged = next;
    }
}

void CDrawingSection::addSealedObjectSingle(CJBSSealedObject* object, const RVector& centre)
{
    const int number = m_table->GetSealedObjectPosition(object);
    RVector noted(0, 0);
    if (countNotes(number, noted, CDrawingNote::KindSealedObject) == 0) {
        m_notes.push_back(std::make_unique<CSealedObjectNote>(
            m_coords, object, m_table, m_graphic, m_textHeight));
        return;
    }
    const PlanRect bounds = object->GetBoundingRect();
    double width = 0.0;
    double height = 0.0;
    object->GetExternalSize(width, height);
    // The object's middle is its left edge plus half its external width. With the openings' middle
    // at 500 and the present note at 300, an object with left 750 and width 100 lies at 800; its
    // distance of 300 beats 200, so the note moves there. On a tie the note stays.
    const double objectX = bounds.left + width * 0.5;
    // Each item keeps one note, on its object farthest from the middle of the openings.
    if (std::fabs(centre.GetX() - objectX) > std::fabs(centre.GetX() - noted.GetX()))
        updateNoteArea(number, areaOf(bounds), CDrawingNote::KindSealedObject);
}

void CDrawingSection::addStayplateSingle(int stayplateKey, const PlanRect& line)
{
    const int number = m_table->GetStayplatePosition(stayplateKey);
    RVector noted(0, 0);
    if (countNotes(number, noted, CDrawingNote::KindStayplate) == 0) {
        m_notes.push_back(std::make_unique<CStayplateNote>(
            m_coords, stayplateKey, line, m_table, m_graphic, m_textHeight));
        return;
    }
    // Either test alone moves the note. With the note at (400, 300), a line centred at (250, 200)
    // wins by lying further left, and one at (450, 350) wins by lying higher.
    const RVector lineCentre = centreOf(areaOf(line));
    if (noted.GetX() > std::fabs(lineCentre.GetX()) || std::fabs(lineCentre.GetY()) > noted.GetY())
        updateNoteArea(number, areaOf(line), CDrawingNote::KindStayplate);
}

void CDrawingSection::Layout(double split)
{
    m_order.clear();
    for (const auto& note : m_notes)
        m_order.emplace(std::make_pair(note->GetArea().left, note->GetArea().bottom), note.get());
    // This also drops whatever was merged in from other sections, so such merges have to be
    // repeated after each Layout.
    m_levels.clear();
    for (const auto& [key, note] : m_order) {
        if (m_levels.empty()) {
            addLevelFor(note);
            continue;
        }
        // Only the newest level is still open. Once a note has started another level, later notes
        // are not tried against the earlier ones, which keeps the levels in the sorted order.
        CDrawingLevel& last = *m_levels.back();
        if (!last.Conflicts(*note) && last.Fits(*note, split))
            last.Add(note);
        else
            addLevelFor(note);
    }
}

// The first note of a level goes in without the conflict and fit tests, so a note that suits no
// level still gets placed.
void CDrawingSection::addLevelFor(CDrawingNote* note)
{
    m_levels.push_back(std::make_unique<CDrawingLevel>());
    m_levels.back()->Add(note);
}

void CDrawingSection::addLevelFrom(const CDrawingLevel& level, bool front)
{
    // The level is copied so that each section can clear its own levels independently; the notes
    // listed in it are shared, not copied.
    auto copy = std::make_unique<CDrawingLevel>();
    copy->AddAll(&level);
    if (front)
        m_levels.push_front(std::move(copy));
    else
        m_levels.push_back(std::move(copy));
}

// Levels pair up by their nearness to the frame: PlaceLevelsRight starts at the front, so the
// front levels of both sections share a column.
void CDrawingSection::MergeLevelsFromFront(const CDrawingSection& other)
{
    std::size_t own = 0;
    for (const auto& level : other.m_levels) {
        if (own < m_levels.size())
            m_levels[own++]->AddAll(level.get());
        else
            addLevelFrom(*level, false);
    }
}

// PlaceLevelsLeft starts at the back, so here the last levels of both sections are paired first,
// then those before them.
void CDrawingSection::MergeLevelsFromBack(const CDrawingSection& other)
{
    std::size_t own = 0;
    for (auto level = other.m_levels.rbegin(); level != other.m_levels.rend(); ++level) {
        if (own < m_levels.size())
            m_levels[m_levels.size() - 1 - own++]->AddAll(level->get());
        else
            addLevelFrom(**level, true);
    }
}

double CDrawingSection::PlaceLevelsRight(CJBSPackingPlan& plan, double pos, double scale,
    const RVector& origin, double edge, double top, bool circular, bool measure,
    const std::string& font)
{
    for (const auto& level : m_levels) {
        // The position moves on before the level is placed, so Place receives the far edge of the
        // column. Starting at 100 with widths 30 and 20, the levels get 130 and 150, and 150 is
        // returned. Without levels the position comes back unchanged.
        pos += level->MaxTextWidth();
        level->Place(plan, pos, scale, origin, NoteSide::Right, edge, top, circular, measure, font);
    }
    return pos;
}

double CDrawingSection::PlaceLevelsLeft(CJBSPackingPlan& plan, double pos, double scale,
    const RVector& origin, double edge, double top, bool circular, bool measure,
    const std::string& font)
{
    // Going backwards puts the last level, whose notes lie furthest right, nearest to the starting
    // position. From 100, a last level 20 wide is placed at 80 and the one before it, 30 wide, at
    // 50.
    for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level) {
        pos -= (*level)->MaxTextWidth();
        (*level)->Place(
            plan, pos, scale, origin, NoteSide::Left, edge, top, circular, measure, font);
    }
    return pos;
}

void CDrawingSection::PlaceLevelsBothSides(CJBSPackingPlan& plan, double leftX, double rightX,
    double scale, const RVector& origin, double left, double right, double top, bool circular,
    bool measure, const std::string& font)
{
    const double middle = (right - left) * 0.5 + left;
    for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level) {
        const double width = (*level)->MaxTextWidth();
        // Each side keeps its own running position, so a level on the left takes no room on the
        // right. Both positions are passed by value, and the caller does not see where they end.
        if ((*level)->StartsLeftOf(middle)) {
            leftX -= width;
            (*level)->Place(
                plan, leftX, scale, origin, NoteSide::Left, left, top, circular, measure, font);
        } else {
            rightX += width;
            (*level)->Place(
                plan, rightX, scale, origin, NoteSide::Right, right, top, circular, measure, font);
        }
    }
}

// The values are widened in place, so the caller must set them beforehand, and several sections
// can be gathered by passing the same variables on. A section without levels changes nothing.
void CDrawingSection::AccumulateExtents(
    double& left, double& right, double& top, double& bottom) const
{
    for (const auto& level : m_levels) {
        const CDrawingLevel::Offsets& offsets = level->GetOffsets();
        left = std::min(left, offsets.left);
        right = std::max(right, offsets.right);
        top = std::max(top, offsets.top);
        bottom = std::min(bottom, offsets.bottom);
    }
}
