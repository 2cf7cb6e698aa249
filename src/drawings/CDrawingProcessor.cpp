/*
 * Builds the drawing of a transit from separate parts and merges them into one sheet, alone or in
 * a stack. Templates fill the front view, side views and sheet frame; the layout finds one scale
 * that fits views, notes and table into the drawing rectangle, and the merge collects the parts.
 * Init comes first in each build, because templates are added to what a view holds. Templates and
 * side views once read stay for later builds, while the transit index and the box of removed
 * sheets carry a stack along.
 */
#include "drawings/CDrawingProcessor.h"

#include "cad/document/RObject.h"
#include "cad/shapes/RVector.h"
#include "cad/text/RFontRegistry.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"


#include <algorithm>
#include <cmath>
#include <initializer_list>

CDrawingProcessor::CDrawingProcessor(CDRNStorage* storage)
    : m_storage(storage)
    , m_specTable(storage, 2.5)
    , m_frontView(storage, &m_specTable)
    , m_firstSideView(storage, &m_specTable)
    , m_secondSideView(storage, &m_specTable)
    , m_notes(storage, &m_specTable, 2.5)
{
}

CDrawingProcessor::~CDrawingProcessor()
{
    for (CBaseDrawingProcessor* part : std::initializer_list<CBaseDrawingProcessor*> { &m_frontView,
             &m_firstSideView, &m_secondSideView, &m_sheetFrame, &m_notes, this, &m_specTable })
        part->GetGraphic()->Clear();
}

RBoundingBox CDrawingProcessor::visibleBox(CVGPGraphic& graphic)
{
    return graphic.GetBoundingBox(true, false);
}

void CDrawingProcessor::Init(CJBSTransit* transit, const QString& font, bool clearAll)
{
    for (CBaseDrawingProcessor* part : std::initializer_list<CBaseDrawingProcessor*> {
             &m_frontView, &m_firstSideView, &m_secondSideView, &m_sheetFrame, &m_notes })
        part->GetGraphic()->Clear();
    // Without clearAll the merged sheets and the missing list carry over, which lets a stack grow.
    // The box of removed sheets is dropped with the merged drawing; if kept, it would lift a new
    // stack above sheets that are gone.
    if (clearAll) {
        m_graphic.Clear();
        m_takenOutBox = RBoundingBox();
        m_specTable.GetGraphic()->Clear();
        m_missing.clear();
        m_refused.clear();
    }
    m_notesPlaced = false;
    m_frontViewEmpty = true;
    // Set after the lists are emptied, so a font that cannot be found stays on record for this
    // build.
    SetFont(font.toStdString());
    m_transit = transit;
    if (transit)
        m_specTable.InitColumns(transit->GetUIConfig());
}

void CDrawingProcessor::NoteMissing(const std::string& what, RFileImporter::Refusal refusal)
{
    if (std::find(m_missing.begin(), m_missing.end(), what) != m_missing.end())
        return;
    m_missing.push_back(what);
    if (refusal != RFileImporter::Refusal::None)
        m_refused.emplace_back(what, refusal);
}

void CDrawingProcessor::SetFont(const std::string& font)
{
    if (!RFontRegistry::GetFont(font))
        NoteMissing(font);
    m_fontName = font;
    m_graphic.SetDimensionFont(font);
    for (CBaseDrawingProcessor* part : std::initializer_list<CBaseDrawingProcessor*> { &m_frontView,
             &m_firstSideView, &m_secondSideView, &m_sheetFrame, &m_specTable, &m_notes })
        part->SetFontName(font);
}

void CDrawingProcessor::DrawFrontView(const std::string& path)
{
    CVGPGraphic& front = *m_frontView.GetGraphic();
    front.SetDimensionFont(m_fontName);
    front.DeleteEntitiesByLayerPrefix("AM_DIM");
    RFileImporter::Refusal refusal = RFileImporter::Refusal::None;
    // Only the first part goes through the kept templates, because importTemplate stores the
    // view's whole drawing after the read. A sleeve added onto the frame is read directly;
    // otherwise the frame's entities would be kept under the sleeve's path.
    const bool read = m_frontViewEmpty ? importTemplate(m_frontView, path, &refusal)
                                       : m_frontView.ImportDxf(path, &refusal);
    m_frontViewEmpty = false;
    if (!read)
        NoteMissing(path, refusal);
}

bool CDrawingProcessor::LoadSheetFrame(const std::string& path, RFileImporter::Refusal* refusal)
{
    return importTemplate(m_sheetFrame, path, refusal);
}

bool CDrawingProcessor::importTemplate(
    CBaseDrawingProcessor& part, const std::string& path, RFileImporter::Refusal* refusal)
{
    CVGPGraphic& drawing = *part.GetGraphic();
    const std::pair<std::string, std::string> key { path, part.GetFontName() };
    const auto kept = m_templates.find(key);
    if (kept != m_templates.end() && drawing.CopyContent(*kept->second))
        return true;
    // A file that cannot be read, or a drawing that cannot be copied, is not kept: every build
    // that needs it reads it again (and notes it missing).
    if (!part.ImportDxf(path, refusal))
        return false;
    // The whole drawing is copied, so the part has to be empty on entry. When an entry exists but
    // could not be copied out, the fresh read serves this build and the entry stays.
    if (auto copy = std::make_unique<CVGPGraphic>();
        kept == m_templates.end() && copy->CopyContent(drawing))
        m_templates.emplace(key, std::move(copy));
    return true;
}

void CDrawingProcessor::drawSideView(
    CFrameDrawingProcessor& view, const std::string& path, bool mirror, int depth)
{
    CVGPGraphic& side = *view.GetGraphic();
    side.SetDimensionFont(m_fontName);
    side.DeleteEntitiesByLayerPrefix("AM_DIM");
    if (const CFrameDrawingProcessor* source = sideViewSource(path, mirror, depth))
        side.MergeDrawing(*source->GetGraphic(), std::string());
}

const CFrameDrawingProcessor* CDrawingProcessor::sideViewSource(
    const std::string& path, bool mirror, int depth)
{
    // Depths below 1 carry no label and share one entry: 0 and -3 both become 0.
    const int label = depth >= 1 ? depth : 0;
    // This inserts an empty pointer that is either filled at the end or erased on failure, so an
    // entry found here is ready to use.
    auto [entry, added] = m_sideViewSources.try_emplace({ path, mirror, label });
    if (!added)
        return entry->second.get();
    auto source = std::make_unique<CFrameDrawingProcessor>(m_storage, &m_specTable);
    const std::string templatePath = GetSideTemplatePath(path);
    RFileImporter::Refusal refusal = RFileImporter::Refusal::None;
    if (!source->ImportDxf(templatePath, &refusal)) {
        // Not kept: every build that needs the template notes it missing, and reads it again.
        m_sideViewSources.erase(entry);
        NoteMissing(templatePath, refusal);
        return nullptr;
    }
    if (label >= 1)
        source->GetGraphic()->LabelHorizontalDimensions("AM_DIM_EXT1", label);
    if (mirror)
        source->MirrorAboutYAxis();
    else
        source->AlignRightEdgeToOrigin();
    entry->second = std::move(source);
    return entry->second.get();
}

void CDrawingProcessor::DrawFirstSideView(const std::string& path, bool mirror)
{
    drawSideView(m_firstSideView, path, mirror, 0);
}

void CDrawingProcessor::DrawSecondSideView(const std::string& path, bool mirror, int depth)
{
    drawSideView(m_secondSideView, path, mirror, depth);
}

// For "frames/ab20x3.dxf" the steps give "frames/ab20x3", then "frames/ab20", then
// "frames/ab20_side.dxf". The "x" is looked for after the last separator, so folder names keep
// theirs; one with no digits behind it is removed alone.
std::string CDrawingProcessor::GetSideTemplatePath(const std::string& path)
{
    std::string side = path;
    for (std::size_t at = side.find(".dxf"); at != std::string::npos; at = side.find(".dxf", at))
        side.erase(at, 4);
    const std::size_t separator = side.find_last_of("/\\");
    if (separator == std::string::npos)
        return path;
    const std::size_t x = side.find('x', separator + 1);
    if (x != std::string::npos) {
        std::size_t end = x + 1;
        while (end < side.size() && side[end] >= '0' && side[end] <= '9')
            ++end;
        side.erase(x, end - x);
    }
    return side + "_side.dxf";
}

void CDrawingProcessor::ReserveSpecTableArea(RBoundingBox& rectangle, const RBoundingBox& views)
{
    const double viewsWidth = views.GetWidth();
    const double viewsHeight = views.GetHeight();
    if (!rectangle.IsValid() || !views.IsValid() || !(viewsWidth > 0) || !(viewsHeight > 0))
        return;
    const double tableHeight = m_specTable.GetTableHeight();
    const double tableWidth = m_specTable.GetTableWidth();
    const double width = rectangle.GetWidth();
    const double height = rectangle.GetHeight();
    // Each arrangement is rated by the scale at which the views still fit. A rectangle of 400 by
    // 280, views of 500 by 400 and a table of 150 by 60 give min(0.5, 0.7) = 0.5 beside and
    // min(0.55, 0.8) = 0.55 above. Above wins, as it also does on a tie, and the top comes down by
    // 60.
    const double beside = std::min((width - tableWidth) / viewsWidth, height / viewsHeight);
    const double above = std::min((height - tableHeight) / viewsHeight, width / viewsWidth);
    RVector minimum = rectangle.GetMinimum();
    RVector maximum = rectangle.GetMaximum();
    if (beside > above)
        maximum = maximum.Minus(RVector(tableWidth, 0));
    else
        maximum = maximum.Minus(RVector(0, tableHeight));
    // At a scale of 0.55 the factor is 0.45 * 2.5 = 1.125, which insets the sides by 11.25 and the
    // top and bottom by 5.625.
    const double margin = (1 - std::max(beside, above)) * 2.5;
    const RVector inset(10 * margin, 5 * margin);
    rectangle = RBoundingBox(minimum.Plus(inset), maximum.Minus(inset));
}

void CDrawingProcessor::LayoutSheet()
{
    // Counted before the early return, so the index still reaches the transit count, where
    // MergeParts resets it, when a sheet has no drawing rectangle.
    ++m_transitIndex;
    CVGPGraphic& sheet = *m_sheetFrame.GetGraphic();
    const int rectangleLayer = sheet.GetLayerId("_DRAWING_RECTANGLE");
    if (rectangleLayer == RObject::InvalidId || !m_transit)
        return;
    RBoundingBox rectangle = sheet.GetLayerBoundingBox(rectangleLayer);
    CJBSTransit& transit = *m_transit;
    const CJBSTransitUIConfig& options = transit.GetUIConfig();

    const RBoundingBox front = visibleBox(*m_frontView.GetGraphic());
    const RBoundingBox firstSide = visibleBox(*m_firstSideView.GetGraphic());
    const double firstWidth = firstSide.IsValid() ? firstSide.GetWidth() : 0.0;
    RVector viewsMin = front.GetMinimum();
    RVector viewsMax = front.GetMaximum().Plus(RVector(firstWidth, 0));

    // The table comes first: the notes take their numbers from it, and ReserveSpecTableArea its
    // size.
    m_specTable.BuildTable(&transit, rectangle.GetMaximum());
    // What the drawing area cannot hold is left out, not drawn over the title block below it.
    m_specTable.FitAbove(rectangle.GetMinimum().GetY());
    CDrawingNoteProcessor::Reaches reaches;
    const bool showTable = options.GetShowSpecTable();
    if (showTable) {
        m_notes.ResetReaches();
        m_notes.BuildNotes(&transit, front.GetCenter());
        m_notes.PlaceNotes(&transit, front.GetMinimum().GetX(), front.GetMaximum().GetX(),
            front.GetMaximum().GetY(), 1.0, RVector(0, 0, 0), true);
        reaches = m_notes.GetReaches();
    }
    viewsMin = viewsMin.Plus(RVector(reaches.left, reaches.bottom));
    viewsMax = viewsMax.Plus(RVector(reaches.right, reaches.top));

    const bool secondSideDrawn
        = !m_secondSideView.GetGraphic()->QueryAllEntities(false, false, 0).empty();
    const RBoundingBox secondSide = visibleBox(*m_secondSideView.GetGraphic());
    const double secondWidth = secondSideDrawn && secondSide.IsValid() ? secondSide.GetWidth() : 0.0;
    viewsMax = viewsMax.Plus(RVector(ViewGap + secondWidth, 0));
    const RBoundingBox views(viewsMin, viewsMax);

    // From here the order is fixed: the reduced rectangle yields scale and offset, and the packing
    // plan, title block, side views and notes all depend on them.
    ReserveSpecTableArea(rectangle, views);
    double scale = 1.0;
    RVector offset(0, 0, 0);
    m_frontView.FitIntoRectangle(rectangle, views, &scale, &offset);
    m_frontView.DrawPackingPlan(&transit, scale, offset);
    m_sheetFrame.FillTitleBlock(scale, &transit, &m_specTable);
    m_sheetFrame.ApplyLegendLanguage(options.GetShowLegend(), options.IsRussianLanguage());

    m_firstSideView.AlignLeftEdgeToOrigin();
    // Only the front view's own extent is scaled; the reach of the notes and the gap are sheet
    // sizes. A right edge at 400, a scale of 0.5 and a reach of 30 put the first side view 30 +
    // 200 + 7.75 = 237.75 right of the offset.
    const RVector firstPlace = offset.Plus(
        RVector(reaches.right + front.GetMaximum().GetX() * scale + ViewGap, 0, 0));
    m_frontView.PlaceFirstSideView(&m_firstSideView, &transit, scale, firstPlace);

    if (showTable) {
        m_notes.ResetReaches();
        m_notes.PlaceNotes(&transit, front.GetMinimum().GetX(), front.GetMaximum().GetX(), 0.0,
            scale, offset, false);
        m_frontView.GetGraphic()->MergeDrawing(*m_notes.GetGraphic(), std::string());
        // Tells MergeParts that the front view already carries the notes, which would otherwise be
        // merged twice.
        m_notesPlaced = true;
    }

    m_secondSideView.AlignLeftEdgeToOrigin();
    const RVector secondPlace = firstPlace.Plus(RVector(scale * firstWidth + ViewGap, 0, 0));
    m_frontView.PlaceSecondSideView(&m_secondSideView, &transit, scale, secondPlace);
}

void CDrawingProcessor::LayoutUnframed()
{
    m_frontView.DrawPackingPlan(m_transit, 1.0, RVector(0, 0, 0));
}

void CDrawingProcessor::MergeParts()
{
    CVGPGraphic& front = *m_frontView.GetGraphic();
    CVGPGraphic& sheet = *m_sheetFrame.GetGraphic();
    if (m_stacking) {
        // LayoutUnframed does not count transits, so an index of 0 is raised to the first pitch.
        double rise = std::max(1, m_transitIndex) * StackPitch;
        // A sheet taller than the pitch would reach into the next one: it goes up by as
        // much more as it needs to stand a gap above the sheets merged before it.
        const RBoundingBox below = mergedBox();
        RBoundingBox sheetBox = visibleBox(sheet);
        if (!sheetBox.IsValid())
            sheetBox = visibleBox(front);
        // With sheets 400 high starting at y = 0, the first stands from 350 to 750. The second
        // would rise by 700, but 750 + 10 asks for more, so it rises by 760.
        if (m_transitIndex > 1 && below.IsValid() && sheetBox.IsValid())
            rise = std::max(rise, below.GetMaximum().GetY() + StackGap - sheetBox.GetMinimum().GetY());
        const RVector offset(0, rise, 0);
        for (CBaseDrawingProcessor* part :
            std::initializer_list<CBaseDrawingProcessor*> { &m_frontView, &m_sheetFrame, &m_specTable, &m_notes })
            part->GetGraphic()->MoveAll(offset);
    }
    m_graphic.CopyDimensionSettings(front);
    m_graphic.MergeDrawing(front, std::string());
    m_graphic.MergeDrawing(sheet, "_");
    m_graphic.MergeDrawing(*m_specTable.GetGraphic(), std::string());
    if (!m_notesPlaced)
        m_graphic.MergeDrawing(*m_notes.GetGraphic(), std::string());
    if (!m_stacking) {
        const RBoundingBox box = visibleBox(m_graphic);
        if (box.IsValid())
            m_graphic.MoveAll(box.GetMinimum().Negate());
    }
    // After the last transit the count starts over, so the next run stacks from the first pitch
    // again.
    if (m_transitIndex == m_transitCount)
        m_transitIndex = 0;
}

RBoundingBox CDrawingProcessor::mergedBox()
{
    RBoundingBox box = visibleBox(m_graphic);
    if (!m_takenOutBox.IsValid())
        return box;
    if (box.IsValid())
        box.ExtendBy(m_takenOutBox);
    else
        box = m_takenOutBox;
    return box;
}

void CDrawingProcessor::TakeOutMergedSheets()
{
    // The box is saved before the deletion and includes the sheets removed earlier, so repeated
    // calls keep the top of the whole stack.
    m_takenOutBox = mergedBox();
    m_graphic.DeleteEntitiesWhere([](const REntity&) { return true; });
}

void CDrawingProcessor::ScaleToSize(int width, int height)
{
    const RBoundingBox box = visibleBox(m_graphic);
    const double boxWidth = std::fabs(box.GetMaximum().GetX() - box.GetMinimum().GetX());
    const double boxHeight = std::fabs(box.GetMaximum().GetY() - box.GetMinimum().GetY());
    if (!box.IsValid() || !(boxWidth > 0) || !(boxHeight > 0))
        return;
    // The smaller ratio keeps the proportions and both sides within the size: a box of 400 by 200
    // for 800 by 600 gives min(2, 3) = 2, which fills the width only.
    m_graphic.ScaleAll(std::min(width / boxWidth, height / boxHeight), RVector(0, 0, 0));
}
