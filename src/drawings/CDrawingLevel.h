#ifndef KVX_DRAWINGS_CDRAWINGLEVEL_H
#define KVX_DRAWINGS_CDRAWINGLEVEL_H

#include "drawings/CDrawingNote.h"

#include <map>
#include <string>

/// One column of note texts beside the frame view: notes whose heights do not collide, by
/// their area's bottom, one note per bottom. The level points at notes it does not own:
/// those of its section and, after merging, of other sections of the same processor.
class CDrawingLevel {
public:
    static constexpr double LeaderAngle = 20.0;

    /// Reach of the level's texts from the edge it was placed against, measured by `Place`.
    struct Offsets {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };

    /// Nothing when a note of that bottom is there already.
    void Add(CDrawingNote* note);
    /// Every note of `other` (null adds nothing).
    void AddAll(const CDrawingLevel* other);
    bool Conflicts(const CDrawingNote& note) const;
    /// With `split` 0 every note fits; otherwise the note must lie on the side of `split`
    /// that the level's first note lies on (a note at the split fits no level).
    bool Fits(const CDrawingNote& note, double split) const;
    /// Whether the level's first note begins left of `x`.
    bool StartsLeftOf(double x) const;
    double MaxTextWidth() const;
    /// Places the texts in ascending bottom at `pos` (their shelf 1.5 away from it, on the
    /// side's outer side), each rising along its leader at the leader angle from its anchor
    /// and at least one pitch above the previous one. With `measure` nothing is drawn and the
    /// offsets of the texts from `edge` and `top` are taken instead.
    void Place(CJBSPackingPlan& plan, double pos, double scale, const RVector& origin,
        NoteSide side, double edge, double top, bool circular, bool measure,
        const std::string& font);

    const Offsets& GetOffsets() const { return m_offsets; }
    const std::map<double, CDrawingNote*>& GetNotes() const { return m_notes; }

private:
    std::map<double, CDrawingNote*> m_notes;
    Offsets m_offsets;
};

#endif
