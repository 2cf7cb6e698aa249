#ifndef KVX_DRAWINGS_CDRAWINGSECTION_H
#define KVX_DRAWINGS_CDRAWINGSECTION_H

#include "drawings/CDrawingLevel.h"
#include "drawings/CDrawingNote.h"

#include "db/CDatabaseId.h"
#include "model/CFrameSectionCoords.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CJBSPackingPlan;
class CJBSSealedObject;
class CSpecTableProcessor;
class CVGPGraphic;
struct PlanRect;

/// The notes of one frame section: it owns them, merges notes of touching sealed objects
/// (or, in single mode, keeps one note per item), and deals them into levels, columns of
/// texts that do not collide. Levels are the section's own; after the rows of a column were
/// merged into its first section, that section's levels also point at notes owned by the
/// other sections of the same processor, which live as long as it.
class CDrawingSection {
public:
    CDrawingSection(const CFrameSectionCoords& coords, CSpecTableProcessor* table,
        CVGPGraphic* graphic, double textHeight);
    ~CDrawingSection();
    CDrawingSection(const CDrawingSection&) = delete;
    CDrawingSection& operator=(const CDrawingSection&) = delete;

    void AddFrameNote(const CDatabaseId& frameId, const NoteArea& area);
    void AddSleeveNote(const CDatabaseId& sleeveId, const NoteArea& area);
    /// Single mode: one note per number, on the object farthest across from `centre`;
    /// otherwise the object joins a touching note of its row, or gets a note of its own.
    void AddSealedObject(CJBSSealedObject* object, bool single, const RVector& centre);
    /// Single mode: one note per stayplate number, on the line furthest left or highest.
    void AddStayplate(int stayplateKey, const PlanRect& line, bool single);
    /// The height of the stayplate note of `stayplateKey` above the line's middle (from 0
    /// when there is none).
    double StayplateLineDistance(int stayplateKey, const PlanRect& line);

    /// Sorts the notes by left, then bottom (only the first of equal keys takes part) and
    /// deals them into levels; `split` parts left from right notes in single mode, 0 for
    /// none.
    void Layout(double split);
    /// Adds the levels of `other` to this section's, the front ones first (right side) or
    /// the back ones first (left side); further levels are appended on that end.
    void MergeLevelsFromFront(const CDrawingSection& other);
    void MergeLevelsFromBack(const CDrawingSection& other);

    /// Places the levels from `pos` outwards, each one its widest text further; returns the
    /// outer position.
    double PlaceLevelsRight(CJBSPackingPlan& plan, double pos, double scale, const RVector& origin,
        double edge, double top, bool circular, bool measure, const std::string& font);
    double PlaceLevelsLeft(CJBSPackingPlan& plan, double pos, double scale, const RVector& origin,
        double edge, double top, bool circular, bool measure, const std::string& font);
    /// Single mode: each level goes left or right of the frame by where its first note lies.
    void PlaceLevelsBothSides(CJBSPackingPlan& plan, double leftX, double rightX, double scale,
        const RVector& origin, double left, double right, double top, bool circular, bool measure,
        const std::string& font);
    /// Widens the reaches by those its levels measured.
    void AccumulateExtents(double& left, double& right, double& top, double& bottom) const;

    /// Levels, then notes.
    void Clear();

    const std::vector<std::unique_ptr<CDrawingNote>>& GetNotes() const { return m_notes; }
    const std::deque<std::unique_ptr<CDrawingLevel>>& GetLevels() const { return m_levels; }

private:
    int countNotes(int number, RVector& centre, int kind) const;
    void updateNoteArea(int number, const NoteArea& area, int kind);
    void addSealedObjectMerged(CJBSSealedObject* object);
    void addSealedObjectSingle(CJBSSealedObject* object, const RVector& centre);
    void addStayplateSingle(int stayplateKey, const PlanRect& line);
    void mergeCascade(CDrawingNote* note);
    void addLevelFor(CDrawingNote* note);
    void addLevelFrom(const CDrawingLevel& level, bool front);

    CFrameSectionCoords m_coords;
    CSpecTableProcessor* m_table;
    CVGPGraphic* m_graphic;
    double m_textHeight;
    std::vector<std::unique_ptr<CDrawingNote>> m_notes;
    std::map<std::pair<double, double>, CDrawingNote*> m_order;
    std::deque<std::unique_ptr<CDrawingLevel>> m_levels;
};

#endif
