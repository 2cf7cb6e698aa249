#ifndef KVX_DRAWINGS_CDRAWINGPROCESSOR_H
#define KVX_DRAWINGS_CDRAWINGPROCESSOR_H

#include "drawings/CBaseDrawingProcessor.h"
#include "drawings/CDrawingNoteProcessor.h"
#include "drawings/CFrameBorderProcessor.h"
#include "drawings/CFrameDrawingProcessor.h"
#include "drawings/CSpecTableProcessor.h"

#include "cad/shapes/RBoundingBox.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class CDRNStorage;
class CJBSTransit;

/// The drawing of a transit, built from parts that each have a drawing of their own: the
/// frame's front view (with the packing plan, the placed side views and the notes), two side
/// views, the sheet frame with its title block, the specification table and the notes. The
/// processor's own drawing is the merged sheet.
///
/// One build: `Init`; `DrawFrontView` for the frame, then for the sleeve; the side views;
/// `LayoutSheet` (after the sheet frame was imported) or `LayoutUnframed`; `MergeParts`.
/// Several transits stack in the merged drawing when the stacking flag is set and the
/// merged drawing is not cleared between builds.
class CDrawingProcessor : public CBaseDrawingProcessor {
public:
    /// Stacked sheet i (from 1) stands i pitches up, and at least a gap above the sheet
    /// below it.
    static constexpr double StackPitch = 350.0;
    static constexpr double StackGap = 10.0;
    /// The gap between the views of a sheet.
    static constexpr double ViewGap = 7.75;

    /// Works on `storage`, which it does not own.
    explicit CDrawingProcessor(CDRNStorage* storage);
    ~CDrawingProcessor() override;

    /// Starts a build of `transit`: the per-build drawings are emptied, with `clearAll` the
    /// merged drawing and the table too; the font is set and the table's columns are
    /// prepared for the transit's options.
    void Init(CJBSTransit* transit, const QString& font, bool clearAll);
    /// The font of every part and of the merged drawing's dimensions.
    void SetFont(const std::string& font);

    /// Adds the template at `path` to the front view, after removing the dimensions the
    /// view holds ("AM_DIM…"): a sleeve drawn after the frame keeps only its own.
    void DrawFrontView(const std::string& path);
    /// Reads the sheet frame at `path` into the sheet frame's drawing, which `Init` emptied;
    /// false when it cannot be read, `refusal` (when given) then saying why the reader
    /// refused its drawing.
    bool LoadSheetFrame(const std::string& path, RFileImporter::Refusal* refusal = nullptr);
    /// Adds the side template of `path` to the first side view, mirrored or with its right
    /// edge at x = 0.
    void DrawFirstSideView(const std::string& path, bool mirror);
    /// The same for the second side view; a `depth` of 1 or more labels the horizontal
    /// dimensions of the first level with it.
    void DrawSecondSideView(const std::string& path, bool mirror, int depth);
    /// The side-view template the catalogue names after a front-view template: ".dxf"
    /// removed, the first "x" of the file name with the digits after it removed,
    /// "_side.dxf" appended. A path without folder stays as it is.
    static std::string GetSideTemplatePath(const std::string& path);

    /// Lays out a framed sheet of the current transit on the imported sheet frame: table,
    /// views and notes at one standard scale, packing plan and title block. Nothing is
    /// placed without the sheet frame's drawing rectangle.
    void LayoutSheet();
    /// Takes the table's room from `rectangle`, beside or above `views`, whichever leaves
    /// the larger scale, and the margin the dimension lines need at that scale.
    void ReserveSpecTableArea(RBoundingBox& rectangle, const RBoundingBox& views);
    /// The packing plan at 1:1 on the front view; nothing else.
    void LayoutUnframed();
    /// Merges the front view, the sheet frame (without its construction layers), the table
    /// and, unless the sheet layout merged them already, the notes into the merged drawing;
    /// stacked sheets go up by one pitch per transit, an unstacked one to the origin.
    void MergeParts();
    /// Scales the merged drawing to fit `width` by `height`.
    void ScaleToSize(int width, int height);
    /// Takes the merged sheets out of the merged drawing, which keeps its layers and
    /// settings, once they are written elsewhere: a file written sheet by sheet holds the
    /// drawing of one sheet at a time. The next stacked sheet still stands above them.
    void TakeOutMergedSheets();

    CFrameDrawingProcessor& GetFrontView() { return m_frontView; }
    CFrameDrawingProcessor& GetFirstSideView() { return m_firstSideView; }
    CFrameDrawingProcessor& GetSecondSideView() { return m_secondSideView; }
    CFrameBorderProcessor& GetSheetFrame() { return m_sheetFrame; }
    CSpecTableProcessor& GetSpecTable() { return m_specTable; }
    CDrawingNoteProcessor& GetNotes() { return m_notes; }

    CJBSTransit* GetTransit() const { return m_transit; }
    int GetTransitIndex() const { return m_transitIndex; }
    int GetTransitCount() const { return m_transitCount; }
    void SetTransitCount(int count) { m_transitCount = count; }
    bool IsStacking() const { return m_stacking; }
    void SetStacking(bool stacking) { m_stacking = stacking; }

    /// Records a file (a template or sheet frame) or font the drawing needed and could not
    /// read; such a drawing is incomplete and is not to be saved. A file whose drawing the
    /// reader refused is also kept with why (`GetRefused`).
    void NoteMissing(const std::string& what, RFileImporter::Refusal refusal = RFileImporter::Refusal::None);
    /// What the builds since the last `Init` with `clearAll` could not read, in order, once
    /// each.
    const std::vector<std::string>& GetMissing() const { return m_missing; }
    /// Of those, the files whose drawing the reader refused, with why, in order, once each.
    const std::vector<std::pair<std::string, RFileImporter::Refusal>>& GetRefused() const { return m_refused; }

private:
    void drawSideView(CFrameDrawingProcessor& view, const std::string& path, bool mirror, int depth);
    /// The side template of `path`, labelled with `depth` and mirrored or aligned, read at
    /// the first request of the processor's life; null when it cannot be read.
    const CFrameDrawingProcessor* sideViewSource(const std::string& path, bool mirror, int depth);
    /// Reads the template at `path` into the drawing of `part`, which `Init` emptied: the
    /// first read of the processor's life in the part's font is kept, and later builds take
    /// a copy of it. False when the file cannot be read; `refusal` as for `LoadSheetFrame`.
    bool importTemplate(
        CBaseDrawingProcessor& part, const std::string& path, RFileImporter::Refusal* refusal);
    /// The box of the drawing, frozen layers left out.
    static RBoundingBox visibleBox(CVGPGraphic& graphic);
    /// The visible box of the merged sheets, those taken out included.
    RBoundingBox mergedBox();

    CDRNStorage* m_storage;
    CSpecTableProcessor m_specTable;
    CFrameDrawingProcessor m_frontView;
    CFrameDrawingProcessor m_firstSideView;
    CFrameDrawingProcessor m_secondSideView;
    CFrameBorderProcessor m_sheetFrame;
    CDrawingNoteProcessor m_notes;
    CJBSTransit* m_transit = nullptr;
    int m_transitIndex = 0;
    int m_transitCount = 0;
    bool m_stacking = false;
    /// The sheet layout has merged the notes into the front view.
    bool m_notesPlaced = false;
    /// The visible box of the sheets taken out of the merged drawing since it was cleared.
    RBoundingBox m_takenOutBox;
    /// The side views prepared so far, by side template, mirroring and depth label: the
    /// builds of one drawing run read each template once.
    std::map<std::tuple<std::string, bool, int>, std::unique_ptr<CFrameDrawingProcessor>> m_sideViewSources;
    /// The templates of the first front-view part and the sheet frames read so far, by path
    /// and font, as their drawing was right after the read. A front-view part added onto a
    /// drawn one (the sleeve) is read at every build.
    std::map<std::pair<std::string, std::string>, std::unique_ptr<CVGPGraphic>> m_templates;
    /// The front view holds nothing since `Init`.
    bool m_frontViewEmpty = false;
    std::vector<std::string> m_missing;
    std::vector<std::pair<std::string, RFileImporter::Refusal>> m_refused;
};

#endif
