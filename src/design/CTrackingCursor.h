#ifndef KVX_DESIGN_CTRACKINGCURSOR_H
#define KVX_DESIGN_CTRACKINGCURSOR_H

#include "db/CDatabaseId.h"
#include "model/CJBSContainer.h"
#include "model/PlanRect.h"

#include <vector>

class CJBSSealedObject;
class CJBSTransit;

/// The objects of a packing plan that the editor moves or places, with the outlines of where
/// they would go. Plan coordinates throughout: whole millimetres, y up. The cursor decides
/// where objects snap, whether a placement is allowed and which objects it displaces; the
/// view draws the outlines over its sheet and turns the answers into cursor shapes.
///
/// Objects already in the transit are not owned. New objects that are not in the transit
/// yet belong to the cursor until `CommitPlacement` hands them to the transit; `Remove`,
/// `Release`, `Clear` and a new transit delete them.
class CTrackingCursor {
public:
    CTrackingCursor() = default;
    virtual ~CTrackingCursor();
    CTrackingCursor(const CTrackingCursor&) = delete;
    CTrackingCursor& operator=(const CTrackingCursor&) = delete;

    /// Another transit than the current one empties the three lists first (its objects are
    /// not released). `margin` is how far outlines may reach beyond the packing area.
    void SetGeometry(CJBSTransit* transit, int sectionWidth, int sectionHeight, int marginX,
        int marginY, int packingWidth, int packingHeight);

    /// A transit is set and some object is tracked.
    bool HasSelection() const;
    bool Contains(const CJBSSealedObject* object) const;
    CJBSSealedObject* GetFirstObject() const;
    /// The first outline; the null rectangle when there is none.
    PlanRect GetFirstOutline() const;
    bool ContainsComprUnit() const;
    bool AllOutlinesEmpty() const;
    bool IsPlacementValid() const { return m_valid; }
    /// Exactly one tracked object, a module whose width and height differ.
    bool CanRotate() const;
    /// The component id shared by every tracked object; the null id when they differ or
    /// nothing is tracked.
    CDatabaseId GetCommonComponentId() const;
    const std::vector<CJBSSealedObject*>& GetObjects() const { return m_objects; }
    const std::vector<CJBSSealedObject*>& GetOverlapped() const { return m_overlapped; }
    /// The outlines to draw, one per tracked object; empty while nothing is shown.
    const std::vector<PlanRect>& GetOutlines() const { return m_outlines; }

    /// Tracks `object` with its bounding rectangle as outline (null while unplaced).
    void Add(CJBSSealedObject* object);
    /// Stops tracking `object` and drops the outline equal to its bounding rectangle.
    void Remove(CJBSSealedObject* object);
    /// Stops tracking every object with a special position.
    void DropSpecialObjects();
    /// Unplaced tracked objects are offered to the transit for removal (cover plates and
    /// modules that are not kept go); new objects the transit does not hold are deleted.
    /// The tracked list is then empty; the outlines stay.
    void Release();
    /// Empties every list, removing nothing from the transit.
    void Clear();
    /// The next `TrackTo` fixes the grab offset from its point.
    void ResetGrab() { m_grabPending = true; }
    void EraseOutlines() { m_outlines.clear(); }
    /// Outlines rebuilt from the tracked objects' own bounding rectangles, after a refused
    /// drop.
    void SnapBack();

    /// The first object, in container order, whose outline holds the point; with
    /// `nonSpecialOnly` objects with a special position are passed over.
    CJBSSealedObject* FindObjectAt(int x, int y, bool nonSpecialOnly) const;
    /// Appends the ordinary objects (no compression unit, no special position) lying wholly
    /// inside the band spanned by anchor (left, top) and corner (right, bottom), whichever
    /// way it was dragged.
    void FindObjectsInBand(
        int left, int top, int right, int bottom, CJBSContainer<CJBSSealedObject>& found) const;

    /// Moves the preview to the pointer (x, y); true when the placement there is allowed.
    bool TrackTo(int x, int y);
    /// Computes the outlines and the overlapped objects for the pointer at (x, y).
    void ComputePreview(int x, int y);
    /// Adds to `totalArea` the overlaps of `outline` with the placed objects; false when the
    /// outline covers a compression unit or a special-position object, or any object while
    /// new objects are being placed.
    bool CollectOverlaps(const PlanRect& outline, double& totalArea);
    /// Whether one of `objects`, moved by (dx, dy), meets a tracked object.
    bool SwapCollides(const std::vector<CJBSSealedObject*>& objects, int dx, int dy) const;
    /// Turns the first tracked object a quarter, else three quarters, where it lies; true when
    /// one of them may be placed there. Otherwise the object keeps its turn.
    bool RotatePreview();
    /// Unplaces the ordinary objects under every outline, removing those that are not kept
    /// modules.
    void ClearUnderOutlines();
    /// Puts every tracked object at its outline (adding new ones to the transit) and moves
    /// the overlapped objects into the place the first moved object left; appends to
    /// `changed` the old and new rectangles. True when nothing moved.
    bool CommitPlacement(std::vector<PlanRect>* changed = nullptr);

    /// The section cell holding the centre of `rect`.
    PlanRect GetSectionCell(const PlanRect& rect) const;
    /// A rectangle of height `height` in the section column of x whose top is y + height,
    /// held below the packing height.
    PlanRect GetComprUnitRectInColumn(int x, int y, int height) const;

private:
    /// Whether `outline` leaves the packing area with its margin or crosses a section
    /// boundary.
    bool isOutsideOrCrossing(const PlanRect& outline) const;
    /// Whether a compression unit may not move from `current` to `outline`.
    bool isComprUnitMoveRefused(const PlanRect& current, const PlanRect& outline) const;
    /// The grid every tracked object snaps to, in x and y.
    void gridStep(int& stepX, int& stepY) const;
    bool allOfKind(int kind) const;
    bool isHeldByTransit(const CJBSSealedObject* object) const;
    bool isOwned(const CJBSSealedObject* object) const;
    void deleteOwnedObjects();

    CJBSTransit* m_transit = nullptr;
    std::vector<CJBSSealedObject*> m_objects;
    std::vector<CJBSSealedObject*> m_overlapped;
    /// The tracked objects the transit does not hold yet.
    std::vector<CJBSSealedObject*> m_owned;
    std::vector<PlanRect> m_outlines;
    int m_marginX = 0;
    int m_marginY = 0;
    int m_packingWidth = 0;
    int m_packingHeight = 0;
    int m_sectionWidth = 0;
    int m_sectionHeight = 0;
    bool m_valid = false;
    int m_grabX = 0;
    int m_grabY = 0;
    bool m_grabPending = false;
};

#endif
