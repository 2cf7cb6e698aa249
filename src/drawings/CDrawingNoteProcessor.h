#ifndef KVX_DRAWINGS_CDRAWINGNOTEPROCESSOR_H
#define KVX_DRAWINGS_CDRAWINGNOTEPROCESSOR_H

#include "drawings/CBaseDrawingProcessor.h"
#include "drawings/CDrawingSection.h"

#include "cad/shapes/RVector.h"
#include "model/CFrameSectionCoords.h"
#include "reports/CDRNMapProcessor.h"

#include <map>
#include <memory>

class CDRNStorage;
class CJBSPackingPlan;
class CJBSTransit;
class CSpecTableProcessor;

/// The position notes of a transit's sheet: the numbers the specification table gave the
/// frame, the sleeve, the placed sealing modules, compression units (of frames whose units
/// are of type 2) and cover plates, and the stayplates, written in columns left and right of
/// the frame view with leaders to their items, on "NOTES_LAYER" of the processor's drawing.
///
/// With the transit's "notes in modules" option every frame section has its own notes and
/// touching modules of a row share one; without it, each item has one note, and the notes are
/// parted left and right by the middle of the openings.
///
/// Order of use, once the table was built for the transit: `BuildNotes`; reaches reset and
/// `PlaceNotes` measuring (scale 1, origin 0) to size the sheet; later reaches reset and
/// `PlaceNotes` drawing, at the frame view's final scale and origin; merge the drawing.
class CDrawingNoteProcessor : public CBaseDrawingProcessor {
public:
    /// How far the measured texts reach beyond the frame view's left and right edges (left
    /// negative) and above its top.
    struct Reaches {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };

    /// Opens its catalogue sets on `storage` and takes numbers from `table`; neither owned.
    CDrawingNoteProcessor(CDRNStorage* storage, CSpecTableProcessor* table, double textHeight);
    ~CDrawingNoteProcessor() override;

    /// Collects the notes of `transit` (sealed objects, sleeve, stayplates, frame) and lays
    /// them out; `centre` is the middle of the frame view, used for round openings and the
    /// sleeve. Nothing for null.
    void BuildNotes(CJBSTransit* transit, const RVector& centre);
    /// Places the notes against the frame view's `left` and `right` edges and `top`, in the
    /// view's units mapped to the sheet by `scale` and `origin`. Measuring draws nothing and
    /// widens the reaches instead. Nothing for null or when the frame's draft rows cannot be
    /// read.
    void PlaceNotes(CJBSTransit* transit, double left, double right, double top, double scale,
        const RVector& origin, bool measure);

    /// The first column of openings whose notes stand right of the frame view; the columns
    /// before it have theirs on the left. The middle column of a round opening goes left.
    static int FirstRightColumn(int columns, bool circular)
    {
        return columns / 2 + (circular ? 1 : 0);
    }

    const Reaches& GetReaches() const { return m_reaches; }
    void ResetReaches() { m_reaches = Reaches(); }
    const std::map<CFrameSectionCoords, std::unique_ptr<CDrawingSection>, lessSectionCoords>&
    GetSections() const
    {
        return m_sections;
    }

private:
    void clearSections();
    CDrawingSection& getOrCreateSection(const CFrameSectionCoords& coords);
    CDrawingSection* findSection(const CFrameSectionCoords& coords) const;
    void collectSealedObjectNotes(CJBSTransit& transit);
    void collectSleeveNote(CJBSTransit& transit, const RVector& centre);
    void collectStayplateNotes(CJBSTransit& transit);
    void collectFrameNote(CJBSTransit& transit, const RVector& centre);
    double placeColumn(int column, double pos, CJBSPackingPlan& plan, int rows, bool circular,
        double scale, const RVector& origin, NoteSide side, double edge, double top, bool measure);

    CDRNStorage* m_storage;
    CSpecTableProcessor* m_table;
    CDRNMapProcessor m_mapProcessor;
    double m_textHeight;
    Reaches m_reaches;
    std::map<CFrameSectionCoords, std::unique_ptr<CDrawingSection>, lessSectionCoords> m_sections;
};

#endif
