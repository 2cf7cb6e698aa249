#ifndef KVX_DRAWINGS_CDRAWINGNOTE_H
#define KVX_DRAWINGS_CDRAWINGNOTE_H

#include "cad/shapes/RVector.h"
#include "model/CFrameSectionCoords.h"

#include <QString>

#include <string>

class CJBSPackingPlan;
class CSpecTableProcessor;
class CVGPGraphic;

/// A rectangle of the packing plan (y upwards, so `top` lies above `bottom`).
struct NoteArea {
    double top = 0.0;
    double bottom = 0.0;
    double left = 0.0;
    double right = 0.0;

    double width() const { return right - left; }
    double height() const { return top - bottom; }
};

/// Which side of the frame view a column of notes stands on.
enum class NoteSide { Left, Right };

/// A position note of a drawing sheet: the number its item has in the specification table,
/// written beside the frame view on a shelf, with a leader to the item's place. The note
/// keeps its item's area in packing coordinates.
class CDrawingNote {
public:
    /// 0 a frame or sleeve, 1 stayplates, 2 sealed objects.
    enum Kind { KindWhole = 0, KindStayplate = 1, KindSealedObject = 2 };

    virtual ~CDrawingNote() = default;
    CDrawingNote(const CDrawingNote&) = delete;
    CDrawingNote& operator=(const CDrawingNote&) = delete;

    /// The text the note shows: position numbers from the specification table.
    virtual QString GetText() const = 0;

    int GetKind() const { return m_kind; }
    int GetNumber() const { return m_number; }
    const NoteArea& GetArea() const { return m_area; }
    void SetArea(const NoteArea& area) { m_area = area; }
    const CFrameSectionCoords& GetCoords() const { return m_coords; }

    /// Whether the heights of the two areas overlap by 2 or more; never for an `other`
    /// without width or height.
    bool Overlaps(const CDrawingNote& other) const;
    /// The area moved onto the frame drawing and mapped to the sheet (x · scale + origin),
    /// and in `anchor` the point the leader ends at. On a frame with sections the note's
    /// section becomes that of its area; an area in no section is returned as it is, the
    /// anchor unchanged.
    NoteArea ComputeAnchor(CJBSPackingPlan& plan, double scale, const RVector& origin,
        NoteSide side, bool circular, RVector& anchor);
    /// The width of the note's text in the stroke font "standard" at the note's height.
    double TextWidth() const;
    /// The rise from one note text to the next of a level.
    double LinePitch() const { return m_textHeight + 1.0 + 0.5; }
    /// The text at `textPoint` on "NOTES_LAYER", a shelf 1 below it reaching 1.5 beyond
    /// either end, and a leader from the shelf's end nearer the frame to `anchor`.
    void Draw(
        const RVector& textPoint, const RVector& anchor, const std::string& font, NoteSide side);

protected:
    CDrawingNote(int kind, const CFrameSectionCoords& coords, const NoteArea& area,
        CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight);
    void setNumber(int number) { m_number = number; }
    void setPlacement(int placement) { m_placement = placement; }

    NoteArea m_area;
    CSpecTableProcessor* m_table;

private:
    int m_kind;
    CFrameSectionCoords m_coords;
    CVGPGraphic* m_graphic;
    double m_textHeight;
    int m_number = 0;
    /// The corner the anchor keeps to: 0 none, 1, 2, 4 or 8 as the object's special
    /// position.
    int m_placement = 0;
};

#endif
