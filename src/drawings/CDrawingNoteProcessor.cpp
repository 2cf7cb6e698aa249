/*
 * Gathers the numbered notes of one transit into sections keyed by frame opening, then sets them
 * left and right of the frame view. Four collectors fill the shared section map, and the sections
 * are laid out once all of them have run. With notes in modules, sealed objects and stayplates go
 * to the section they lie in; otherwise everything is folded into section (0, 0). Placing works on
 * the map the last build left, so it needs that build first; a sheet places twice, to measure and
 * then to draw.
 */
#include "drawings/CDrawingNoteProcessor.h"

#include "drawings/FrameTechnicalInfo.h"

#include "catalogue/CSleeves.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CStayplateLayout.h"
#include "model/PlanRect.h"
#include "reports/ArticleMaps.h"

#include <cmath>

namespace {

/// A strip 2 high across a ring's wall left of `centre`, `q` above it, between the circles
/// of diameters `inner` and `outer`.
NoteArea ringWallArea(const RVector& centre, double q, double inner, double outer)
{
    NoteArea area;
    area.bottom = centre.GetY() + q;
    area.top = area.bottom + 2;
    // At height q a circle of radius r lies sqrt(r * r - q * q) from its centre line. For centre x
    // 0, inner 100, outer 120 and q 30, left is -sqrt(3600 - 900), about -52, and right is
    // -sqrt(2500 - 900) = -40. The absolute value keeps the root real when q exceeds a radius.
    area.left = centre.GetX() - std::sqrt(std::fabs(outer / 2 * (outer / 2) - q * q));
    area.right = centre.GetX() - std::sqrt(std::fabs(inner / 2 * (inner / 2) - q * q));
    return area;
}

/// Whether the draft's template is one of the two frames whose upper border is drawn narrow
/// (records 1008 and 1009 of the built-in drafts), letter case aside.
bool hasNarrowUpperBorder(const QString& dxfPath)
{
    const auto& drafts = BuiltinCatalogue::current().DraftCatalogue;
    for (int position : { 1008, 1009 }) {
        if (position < drafts.size()
            && dxfPath.compare(QString::fromUtf8(drafts[position].DxfPath), Qt::CaseInsensitive)
                == 0)
            return true;
    }
    return false;
}

} // namespace

CDrawingNoteProcessor::CDrawingNoteProcessor(
    CDRNStorage* storage, CSpecTableProcessor* table, double textHeight)
    : m_storage(storage)
    , m_table(table)
    , m_mapProcessor(storage)
    , m_textHeight(textHeight)
{
}

CDrawingNoteProcessor::~CDrawingNoteProcessor()
{
    clearSections();
}

void CDrawingNoteProcessor::clearSections()
{
    // Levels of one section may point at notes of another: every level goes before any
    // note.
    for (auto& [coords, section] : m_sections)
        section->Clear();
    m_sections.clear();
}

// The lookup inserts an empty pointer for a new opening and fills it at once, so the map holds no
// null sections and loops over it may dereference each entry.
CDrawingSection& CDrawingNoteProcessor::getOrCreateSection(const CFrameSectionCoords& coords)
{
    std::unique_ptr<CDrawingSection>& section = m_sections[coords];
    if (!section)
        section = std::make_unique<CDrawingSection>(coords, m_table, &m_graphic, m_textHeight);
    return *section;
}

// Looks up without inserting, so asking for an opening without notes leaves the map as it is; null
// means no collector put anything there.
CDrawingSection* CDrawingNoteProcessor::findSection(const CFrameSectionCoords& coords) const
{
    const auto found = m_sections.find(coords);
    return found == m_sections.end() ? nullptr : found->second.get();
}

void CDrawingNoteProcessor::BuildNotes(CJBSTransit* transit, const RVector& centre)
{
    // Clearing comes before the null check, so a build for no transit also drops the notes of the
    // previous one.
    clearSections();
    if (!transit)
        return;
    collectSealedObjectNotes(*transit);
    collectSleeveNote(*transit, centre);
    collectStayplateNotes(*transit);
    collectFrameNote(*transit, centre);
    if (m_sections.empty())
        return;
    if (transit->GetUIConfig().GetDrawNotesInModules()) {
        for (auto& [coords, section] : m_sections)
            section->Layout(0.0);
        return;
    }
    CJBSPackingPlan plan(transit, m_storage);
    double width = 0.0;
    double height = 0.0;
    plan.GetAperturesExtent(width, height);
    // Without notes in modules every collector used (0, 0), so the first section is the only one.
    // It gets half the openings' width, the line that parts left from right.
    m_sections.begin()->second->Layout(width * 0.5);
}

void CDrawingNoteProcessor::collectSealedObjectNotes(CJBSTransit& transit)
{
    CJBSSealedObjects& objects = transit.GetSealedObjects();
    if (objects.GetCount() == 0)
        return;
    CJBSPackingPlan plan(&transit, m_storage);
    double totalWidth = 0.0;
    double totalHeight = 0.0;
    plan.GetTotalPacking(totalWidth, totalHeight);
    double aperturesWidth = 0.0;
    double aperturesHeight = 0.0;
    plan.GetAperturesExtent(aperturesWidth, aperturesHeight);
    const RVector middle(aperturesWidth * 0.5, aperturesHeight * 0.5);
    const bool single = !transit.GetUIConfig().GetDrawNotesInModules();
    const bool unitsNoted = plan.GetComprUnitType() == 2;
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedObject* object = objects.GetAt(i);
        if (!object || !object->IsPlaced() || !object->IntersectsArea(totalWidth, totalHeight))
            continue;
        if (object->GetKind() == CJBSSealedObject::KindCompressionUnit && !unitsNoted)
            continue;
        const PlanRect rect = object->GetBoundingRect();
        CFrameSectionCoords coords;
        // The opening is looked up before the single-section case replaces it, so an object
        // outside every opening gets no note in either mode. A coordinate of -1 counts as no
        // opening even when the lookup succeeds.
        if (!plan.GetSectionOfRect(rect.left, rect.top, rect.right, rect.bottom, coords)
            || coords.column == -1 || coords.row == -1)
            continue;
        if (single)
            coords = CFrameSectionCoords(0, 0);
        getOrCreateSection(coords).AddSealedObject(object, single, middle);
    }
}

void CDrawingNoteProcessor::collectSleeveNote(CJBSTransit& transit, const RVector& centre)
{
    m_mapProcessor.SetTransit(&transit);
    ArticleMap sleeveArticles;
    m_mapProcessor.AddSleeveArticles(sleeveArticles);
    if (sleeveArticles.empty())
        return;
    const CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
    double min = 0.0;
    double max = 0.0;
    CSleeves sleeves(m_storage);
    if (!sleeves.OpenAllTypes() || !sleeves.GetExternalDiamMinMax(sleeve.GetTypeId(), min, max)
        || !(max > 0))
        return;
    // The strip starts a quarter of the outer diameter above the centre: diameters 100 and 120
    // give a height of 30. The sleeve's note belongs to section (0, 0) in both modes.
    getOrCreateSection(CFrameSectionCoords(0, 0))
        .AddSleeveNote(sleeve.GetSleeveId(), ringWallArea(centre, max * 0.25, min, max));
}

void CDrawingNoteProcessor::collectStayplateNotes(CJBSTransit& transit)
{
    CJBSPackingPlan plan(&transit, m_storage);
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    double totalWidth = 0.0;
    double totalHeight = 0.0;
    if (!plan.IsStayplateSupport() || !plan.GetSectionSize(sectionWidth, sectionHeight)
        || !plan.GetTotalPacking(totalWidth, totalHeight))
        return;
    CStayplateLayout layout(truncateToInt(totalWidth), truncateToInt(totalHeight),
        truncateToInt(sectionWidth), truncateToInt(sectionHeight));
    layout.AddSealedObjects(&transit.GetSealedObjects());
    m_mapProcessor.SetTransit(&transit);
    // Every line of the transit is of one kind, listed in one row of the table.
    const int key = m_mapProcessor.GetStayplateKind();
    const bool single = !transit.GetUIConfig().GetDrawNotesInModules();
    for (int i = 0; i < layout.GetLineCount(); ++i) {
        const PlanRect line = layout.GetLine(i);
        CFrameSectionCoords coords;
        if (!plan.GetSectionOfRect(line.left, line.top, line.right, line.bottom, coords)
            || coords.column == -1 || coords.row == -1)
            continue;
        if (single)
            coords = CFrameSectionCoords(0, 0);
        getOrCreateSection(coords).AddStayplate(key, line, single);
    }
    // In module mode this is null and the method ends here. In single mode null means that neither
    // a stayplate line nor an earlier collector made the section.
    CDrawingSection* section = single ? findSection(CFrameSectionCoords(0, 0)) : nullptr;
    if (!section)
        return;
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < layout.GetLineCount(); ++i) {
        const double distance = section->StayplateLineDistance(key, layout.GetLine(i));
        if (bestDistance > distance || bestDistance == 0) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best >= 0)
        section->AddStayplate(key, layout.GetLine(best), true);
}

// The draft's rows decide the shape: an aperture diameter makes the frame round, otherwise the
// note's area is the border above the packing. A failed read or a frame without positive sizes
// leaves no note.
void CDrawingNoteProcessor::collectFrameNote(CJBSTransit& transit, const RVector& centre)
{
    CTechnicalInfo info(m_storage);
    double externalX = 0.0;
    double externalY = 0.0;
    double diameterMin = 0.0;
    double diameterMax = 0.0;
    double packingX = 0.0;
    double packingY = 0.0;
    const CDatabaseId current;
    if (!OpenFrameTechnicalInfo(info, transit.GetSealedFrame())
        || !info.GetExternalXY(externalX, externalY, false, current)
        || !info.GetApertureDiamMinMax(diameterMin, diameterMax, current)
        || !info.GetTotalPackingXY(packingX, packingY, current))
        return;
    if (!((externalX > 0 && externalY > 0) || (diameterMin > 0 && diameterMax > 0)))
        return;
    CJBSPackingPlan plan(&transit, m_storage);
    int columns = 0;
    int rows = 0;
    plan.GetApertureCounts(columns, rows);
    NoteArea area;
    if (diameterMin != 0 || diameterMax != 0) {
        area = ringWallArea(centre, diameterMin * 0.25, diameterMin, diameterMax);
    } else {
        double totalX = 0.0;
        double totalY = 0.0;
        if (!plan.GetTotalPacking(totalX, totalY))
            return;
        // Unless the template draws it narrow, the border is half of what the outer height exceeds
        // the packing by. An outer height of 240 and a packing of 180 give 30, so the area lies
        // between heights 185 and 210; with the narrow border it ends at 190.
        const double border
            = hasNarrowUpperBorder(info.GetDxfPath(current)) ? 10 : (externalY - totalY) * 0.5;
        area = { totalY + border, totalY + 5, 0, totalX };
    }
    const bool single = !transit.GetUIConfig().GetDrawNotesInModules();
    // In module mode the note goes to the last row of the first column, where placeColumn joins it
    // with that column's other rows.
    const CFrameSectionCoords coords
        = single ? CFrameSectionCoords(0, 0) : CFrameSectionCoords(0, rows - 1);
    getOrCreateSection(coords).AddFrameNote(transit.GetSealedFrame().GetFrameId(), area);
}

void CDrawingNoteProcessor::PlaceNotes(CJBSTransit* transit, double left, double right, double top,
    double scale, const RVector& origin, bool measure)
{
    if (!transit)
        return;
    CJBSPackingPlan plan(transit, m_storage);
    int columns = 0;
    int rows = 0;
    plan.GetApertureCounts(columns, rows);
    CTechnicalInfo info(m_storage);
    if (!OpenFrameTechnicalInfo(info, transit->GetSealedFrame()))
        return;
    const bool circular = info.HasApertureDiam(CDatabaseId());
    // The edges become sheet coordinates here, while the unscaled ones are passed along as well:
    // left -10 at scale 0.5 and origin 100 becomes 95.
    const double leftX = left * scale + origin.GetX();
    const double rightX = right * scale + origin.GetX();
    if (transit->GetUIConfig().GetDrawNotesInModules()) {
        // Columns are placed from the middle outwards, since each starts at the position the one
        // before it returned. Of three columns, a frame that is not round sends 1 and 2 right and
        // 0 left; a round one sends 2 right, then 1 and 0 left.
        const int firstRight = FirstRightColumn(columns, circular);
        double pos = rightX;
        for (int column = firstRight; column < columns; ++column)
            pos = placeColumn(column, pos, plan, rows, circular, scale, origin, NoteSide::Right,
                right, top, measure);
        pos = leftX;
        for (int column = firstRight - 1; column >= 0; --column)
            pos = placeColumn(column, pos, plan, rows, circular, scale, origin, NoteSide::Left,
                left, top, measure);
    } else if (CDrawingSection* section = findSection(CFrameSectionCoords(0, 0))) {
        section->PlaceLevelsBothSides(
            plan, leftX, rightX, scale, origin, left, right, top, circular, measure, m_fontName);
    }
    if (!measure)
        return;
    // The reaches are not reset here, so the caller does it before a measuring run; otherwise an
    // earlier run's values stay in.
    for (const auto& [coords, section] : m_sections)
        section->AccumulateExtents(
            m_reaches.left, m_reaches.right, m_reaches.top, m_reaches.bottom);
}

// Treats the rows of one column as a single stack: the first row with notes takes in the levels of
// the later rows, and it alone is placed. The result is the position from which the next column
// outwards continues.
double CDrawingNoteProcessor::placeColumn(int column, double pos, CJBSPackingPlan& plan, int rows,
    bool circular, double scale, const RVector& origin, NoteSide side, double edge, double top,
    bool measure)
{
    CDrawingSection* first = nullptr;
    for (int row = 0; row < rows; ++row) {
        CDrawingSection* section = findSection(CFrameSectionCoords(column, row));
        if (!section)
            continue;
        if (!first)
            first = section;
        else if (side == NoteSide::Right)
            first->MergeLevelsFromFront(*section);
        else
            first->MergeLevelsFromBack(*section);
    }
    // A column without notes takes no room: the next one starts at the same position.
    if (!first)
        return pos;
    if (side == NoteSide::Right)
        return first->PlaceLevelsRight(
            plan, pos, scale, origin, edge, top, circular, measure, m_fontName);
    return first->PlaceLevelsLeft(
        plan, pos, scale, origin, edge, top, circular, measure, m_fontName);
}
