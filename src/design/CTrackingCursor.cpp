/*
 * Turns pointer positions into snapped outlines for the tracked objects, decides whether they may
 * be dropped there, and writes the result into the transit. `SetGeometry` and `Add` set the stage;
 * `TrackTo` fixes the grab offset and calls `ComputePreview`, which refills `m_outlines`,
 * `m_overlapped` and `m_valid`; `CommitPlacement` then reads the first two. Outlines are paired
 * with `m_objects` by index, and the first object leads: its shift is applied to the placed
 * objects behind it. `m_owned` lists the objects the cursor must delete, and an object leaves it
 * when the transit takes it over.
 */
#include "design/CTrackingCursor.h"

#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"

#include <algorithm>
#include <cmath>

namespace {

/// Overlaps this small are taken for touching edges.
const double overlapTolerance = 1e-5;

// With a step of 5, 13 becomes 10 and -13 becomes -10. A step of zero or less returns the value as
// it is, which also avoids a division by zero.
int snapDown(int value, int step)
{
    // Integer division truncates toward zero, so a point in the negative margin snaps
    // toward the packing area.
    return step > 0 ? value / step * step : value;
}

PlanRect moved(const PlanRect& rect, int dx, int dy)
{
    return { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

// Widened to double before the multiplication, so the product of two large sides cannot overflow
// an int.
double area(const PlanRect& rect)
{
    return static_cast<double>(rect.width()) * rect.height();
}

} // namespace

CTrackingCursor::~CTrackingCursor()
{
    deleteOwnedObjects();
}

void CTrackingCursor::deleteOwnedObjects()
{
    for (CJBSSealedObject* object : m_owned)
        delete object;
    m_owned.clear();
}

bool CTrackingCursor::isOwned(const CJBSSealedObject* object) const
{
    return std::find(m_owned.begin(), m_owned.end(), object) != m_owned.end();
}

void CTrackingCursor::SetGeometry(CJBSTransit* transit, int sectionWidth, int sectionHeight,
    int marginX, int marginY, int packingWidth, int packingHeight)
{
    // Compared before `m_transit` is overwritten. With the same transit the tracked objects stay
    // and only the measures change.
    if (transit != m_transit)
        Clear();
    m_transit = transit;
    m_sectionWidth = sectionWidth;
    m_sectionHeight = sectionHeight;
    m_marginX = marginX;
    m_marginY = marginY;
    m_packingWidth = packingWidth;
    m_packingHeight = packingHeight;
}

bool CTrackingCursor::HasSelection() const
{
    return m_transit && !m_objects.empty();
}

bool CTrackingCursor::Contains(const CJBSSealedObject* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

CJBSSealedObject* CTrackingCursor::GetFirstObject() const
{
    return m_objects.empty() ? nullptr : m_objects.front();
}

PlanRect CTrackingCursor::GetFirstOutline() const
{
    return m_outlines.empty() ? PlanRect() : m_outlines.front();
}

bool CTrackingCursor::ContainsComprUnit() const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [](const CJBSSealedObject* object) {
        return object && object->GetKind() == CJBSSealedObject::KindCompressionUnit;
    });
}

// Also true when there are no outlines at all.
bool CTrackingCursor::AllOutlinesEmpty() const
{
    return std::all_of(m_outlines.begin(), m_outlines.end(),
        [](const PlanRect& outline) { return outline.isNull(); });
}

bool CTrackingCursor::CanRotate() const
{
    if (m_objects.size() != 1 || !m_objects.front()
        || m_objects.front()->GetKind() != CJBSSealedObject::KindModule)
        return false;
    double width = 0.0;
    double height = 0.0;
    m_objects.front()->GetExternalSize(width, height);
    // A module with equal sides keeps its outline when turned a quarter, so there is nothing to
    // try; the tolerance absorbs rounding in the sizes.
    return std::fabs(width - height) > 1e-6;
}

// A null entry anywhere in the list gives the null id too.
CDatabaseId CTrackingCursor::GetCommonComponentId() const
{
    if (m_objects.empty() || !m_objects.front())
        return CDatabaseId();
    const CDatabaseId id = m_objects.front()->GetComponentId();
    for (const CJBSSealedObject* object : m_objects) {
        if (!object || object->GetComponentId() != id)
            return CDatabaseId();
    }
    return id;
}

// Ownership is settled here, by whether the transit holds the object at this moment. Without a
// transit every object counts as new, so `SetGeometry` has to come before adding objects that a
// transit holds.
void CTrackingCursor::Add(CJBSSealedObject* object)
{
    if (!object)
        return;
    // The `isOwned` test keeps an object from entering `m_owned` twice, which would delete it
    // twice.
    if (!isHeldByTransit(object) && !isOwned(object))
        m_owned.push_back(object);
    m_objects.push_back(object);
    m_outlines.push_back(object->GetBoundingRect());
}

void CTrackingCursor::Remove(CJBSSealedObject* object)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end())
        return;
    // The outline is found by value, not by index, and has to be looked up while the object still
    // exists, since an owned one is deleted below.
    const auto outline = std::find(m_outlines.begin(), m_outlines.end(), object->GetBoundingRect());
    if (outline != m_outlines.end())
        m_outlines.erase(outline);
    m_objects.erase(found);
    if (isOwned(object)) {
        std::erase(m_owned, object);
        delete object;
    }
}

void CTrackingCursor::DropSpecialObjects()
{
    // Collected first, because `Remove` erases from `m_objects` and would invalidate the iterators
    // of a loop running over it.
    std::vector<CJBSSealedObject*> special;
    for (CJBSSealedObject* object : m_objects) {
        if (object && object->HasSpecialPos())
            special.push_back(object);
    }
    for (CJBSSealedObject* object : special)
        Remove(object);
}

void CTrackingCursor::Release()
{
    for (CJBSSealedObject* object : m_objects) {
        // Owned objects are left out here; `deleteOwnedObjects` disposes of them below.
        if (object && !object->IsPlaced() && !isOwned(object) && m_transit)
            m_transit->RemoveObjectIfFree(object);
    }
    m_objects.clear();
    deleteOwnedObjects();
}

void CTrackingCursor::Clear()
{
    m_objects.clear();
    deleteOwnedObjects();
    m_overlapped.clear();
    m_outlines.clear();
}

// A null entry still gets a null outline, so that outlines and objects keep matching indexes.
void CTrackingCursor::SnapBack()
{
    m_outlines.clear();
    for (const CJBSSealedObject* object : m_objects)
        m_outlines.push_back(object ? object->GetBoundingRect() : PlanRect());
}

CJBSSealedObject* CTrackingCursor::FindObjectAt(int x, int y, bool nonSpecialOnly) const
{
    if (!m_transit)
        return nullptr;
    return m_transit->GetSealedObjects().FindObjectAtPoint(x, y, nonSpecialOnly, /*specialOnly=*/false);
}

// Dragging from (100, 200) to (40, 50) matches the last case and gives left 40, top 200, right
// 100, bottom 50: the query always has the smaller x on the left and the larger y on top.
void CTrackingCursor::FindObjectsInBand(
    int left, int top, int right, int bottom, CJBSContainer<CJBSSealedObject>& found) const
{
    if (!m_transit)
        return;
    // The band's corners may come in any of the four drag directions; a band of zero width
    // or height answers two of them and is queried twice, which finds the same objects again.
    std::vector<PlanRect> queries;
    if (right >= left && bottom >= top)
        queries.push_back({ left, bottom, right, top });
    if (right >= left && bottom < top)
        queries.push_back({ left, top, right, bottom });
    if (left >= right && bottom >= top)
        queries.push_back({ right, bottom, left, top });
    if (left >= right && bottom < top)
        queries.push_back({ right, top, left, bottom });
    for (const PlanRect& query : queries) {
        CJBSContainer<CJBSSealedObject> inside;
        m_transit->GetSealedObjects().CollectObjectsInRect(query, /*nonSpecialOnly=*/true, inside,
            /*specialOnly=*/false);
        for (int i = 0; i < inside.GetCount(); ++i) {
            // `found` is not emptied here, so this test also keeps out objects the caller had
            // already put in.
            if (found.IndexOf(inside.GetAt(i)) < 0)
                found.Add(inside.GetAt(i));
        }
    }
}

bool CTrackingCursor::TrackTo(int x, int y)
{
    // The offset keeps the leader under the same spot of the pointer. Grabbed at (130, 280) with
    // its left top at (100, 300), it gives (30, -20); a pointer at (182, 283) then puts the corner
    // at (152, 303), which snaps to (150, 300) on a grid of 5. For an unplaced leader
    // `ComputePreview` replaces the offset.
    if (m_grabPending && GetFirstObject()) {
        const PlanRect leader = GetFirstObject()->GetBoundingRect();
        m_grabX = x - leader.left;
        m_grabY = y - leader.top;
        m_grabPending = false;
    }
    ComputePreview(x, y);
    return m_valid;
}

void CTrackingCursor::ComputePreview(int x, int y)
{
    // Refused until proven otherwise, so each early return below leaves the placement invalid.
    m_valid = false;
    m_overlapped.clear();
    if (!m_transit || m_objects.empty()) {
        m_outlines.clear();
        return;
    }
    const CJBSSealedObject* leader = m_objects.front();
    if (!leader) {
        m_outlines.clear();
        return;
    }
    if (leader->GetBoundingRect().isNull()) {
        // New objects: the pointer holds the centre of their row.
        double width = 0.0;
        double height = 0.0;
        leader->GetExternalSize(width, height);
        // The row is measured with the leader's size: three objects 100 wide and 60 high give
        // (150, -30), so the row starts 150 left of the pointer and its top lies 30 above it.
        m_grabX = static_cast<int>(static_cast<double>(m_objects.size()) * width * 0.5);
        m_grabY = static_cast<int>(-height * 0.5);
    }
    int stepX = 5;
    int stepY = 5;
    gridStep(stepX, stepY);
    const int anchorX = snapDown(x - m_grabX, stepX);
    const int anchorY = snapDown(y - m_grabY, stepY);

    m_outlines.clear();
    bool refused = false;
    double overlapArea = 0.0;
    int dx = 0;
    int dy = 0;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        const CJBSSealedObject* object = m_objects[i];
        if (!object) {
            m_outlines.clear();
            return;
        }
        const PlanRect current = object->GetBoundingRect();
        PlanRect outline;
        // Placed followers keep their position relative to the leader by taking its snapped shift.
        // The leader and unplaced objects are laid out from the anchor instead, side by side by
        // index.
        if (!current.isNull() && i > 0) {
            outline = moved(current, dx, dy);
        } else {
            double width = 0.0;
            double height = 0.0;
            object->GetExternalSize(width, height);
            const int w = static_cast<int>(width);
            const int index = static_cast<int>(i);
            outline = { anchorX + index * w, anchorY, anchorX + (index + 1) * w,
                anchorY - static_cast<int>(height) };
        }
        // A refusal does not end the loop, because the remaining objects still need outlines to be
        // drawn.
        if (isOutsideOrCrossing(outline))
            refused = true;
        // Cover plates skip the overlap test, so they may lie over other objects and displace
        // none.
        if (object->GetKind() != CJBSSealedObject::KindCoverPlate
            && !CollectOverlaps(outline, overlapArea))
            refused = true;
        if (object->GetKind() == CJBSSealedObject::KindCompressionUnit
            && isComprUnitMoveRefused(current, outline))
            refused = true;
        m_outlines.push_back(outline);
        // The leader has to come first: the followers' outlines above use this shift.
        if (i == 0) {
            dx = outline.left - current.left;
            dy = outline.top - current.top;
        }
    }
    if (refused)
        return;

    // Each displaced object counts once with its full area, while `overlapArea` sums what the
    // outlines cover of it. A 100 by 50 object half covered gives 5000 against 2500 and is
    // refused; two outlines covering a half each add up to 5000 and pass.
    double coveredArea = 0.0;
    for (const CJBSSealedObject* object : m_overlapped)
        coveredArea += area(object->GetBoundingRect());
    // Valid when every displaced object lies wholly under the outlines.
    m_valid = std::fabs(coveredArea - overlapArea) <= overlapTolerance;

    // Tracked objects found under the outlines are leaving those places themselves, so they must
    // not be displaced as well.
    std::vector<CJBSSealedObject*> ownPlaces;
    std::erase_if(m_overlapped, [&](CJBSSealedObject* object) {
        if (!Contains(object))
            return false;
        ownPlaces.push_back(object);
        return true;
    });
    // Overlapping nothing but own old places is allowed even in part, such as a module 100 wide
    // moved by 5, which the area test has just refused.
    if (m_overlapped.empty())
        m_valid = true;
    else if (!ownPlaces.empty() && SwapCollides(ownPlaces, -dx, -dy))
        m_valid = false;
}

// Needs a transit, which `ComputePreview` checks before calling. An object under two outlines is
// listed once, but both overlaps go into the sum.
bool CTrackingCursor::CollectOverlaps(const PlanRect& outline, double& totalArea)
{
    const bool placingNew = GetFirstObject() && GetFirstObject()->GetBoundingRect().isNull();
    const CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CJBSSealedObject* object = objects.GetAt(i);
        if (!object || !object->IsPlaced() || object->GetBoundingRect().isNull())
            continue;
        const double overlap = PlanRectOverlapArea(object->GetBoundingRect(), outline);
        if (overlap <= overlapTolerance)
            continue;
        if (object->GetKind() == CJBSSealedObject::KindCompressionUnit || object->HasSpecialPos())
            return false;
        // New objects have no old place to give in exchange, so nothing can be displaced for them.
        if (placingNew) {
            m_overlapped.clear();
            return false;
        }
        totalArea += overlap;
        if (std::find(m_overlapped.begin(), m_overlapped.end(), object) == m_overlapped.end())
            m_overlapped.push_back(object);
    }
    return true;
}

// Take modules 100 wide at x 0 and 100, dragged together by 100 onto a third at 200. Swapping
// would send the third back to 100, where the first one goes. The second, whose own place is
// covered, shifted back to 0 meets the first, and the swap is refused.
bool CTrackingCursor::SwapCollides(
    const std::vector<CJBSSealedObject*>& objects, int dx, int dy) const
{
    for (const CJBSSealedObject* object : objects) {
        const PlanRect shifted = moved(object->GetBoundingRect(), dx, dy);
        for (const CJBSSealedObject* tracked : m_objects) {
            if (tracked && PlanRectIntersect(shifted, tracked->GetBoundingRect()))
                return true;
        }
    }
    return false;
}

bool CTrackingCursor::RotatePreview()
{
    auto* module = dynamic_cast<CJBSSealedModule*>(GetFirstObject());
    if (!module)
        return false;
    // The rectangle is read anew after each turn. Tracking to its own corner right after
    // `ResetGrab` makes the offset zero for a placed module, so it is tested where it lies.
    const auto tryHere = [&] {
        const PlanRect here = module->GetBoundingRect();
        ResetGrab();
        return TrackTo(here.left, here.top);
    };
    module->Rotate();
    if (tryHere())
        return true;
    module->Rotate();
    module->Rotate();
    if (tryHere())
        return true;
    // The fourth quarter turn restores the starting position; `SnapBack` replaces the outline left
    // by the failed attempts.
    module->Rotate();
    SnapBack();
    return false;
}

void CTrackingCursor::ClearUnderOutlines()
{
    if (!m_transit)
        return;
    for (const PlanRect& outline : m_outlines) {
        if (!outline.isNull())
            m_transit->RemoveObjectsInRect(outline);
    }
}

// Takes the outlines as they stand without consulting `m_valid`, so `IsPlacementValid` is for the
// caller to ask beforehand.
bool CTrackingCursor::CommitPlacement(std::vector<PlanRect>* changed)
{
    if (!m_transit)
        return true;
    bool nothingMoved = true;
    int swapX = 0;
    int swapY = 0;
    // The outlines may have been erased while objects are still tracked; objects without one are
    // left alone.
    const std::size_t count = std::min(m_objects.size(), m_outlines.size());
    for (std::size_t i = 0; i < count; ++i) {
        CJBSSealedObject* object = m_objects[i];
        const PlanRect& outline = m_outlines[i];
        m_transit->AddSealedObjectIfMissing(object);
        // The transit has the object now; left in `m_owned`, it would be deleted by the next
        // `Clear` or `Release`.
        std::erase(m_owned, object);
        const PlanRect old = object->GetBoundingRect();
        object->SetPosition(outline.left, outline.top);
        if (changed) {
            if (!old.isNull())
                changed->push_back(old);
            changed->push_back(outline);
        }
        if (outline == old)
            continue;
        nothingMoved = false;
        // The first real move sets the way back: a module going from left 0 to 300 gives -300,
        // which carries the displaced object from 300 to 0.
        if (swapX == 0 && swapY == 0) {
            swapX = old.left - outline.left;
            swapY = old.top - outline.top;
        }
    }
    for (CJBSSealedObject* object : m_overlapped) {
        const PlanRect old = object->GetBoundingRect();
        object->SetPosition(old.left + swapX, old.top + swapY);
        if (changed) {
            changed->push_back(old);
            changed->push_back(object->GetBoundingRect());
        }
    }
    m_transit->Validate();
    return nothingMoved;
}

// With sections of 400 by 300, a rectangle centred on (500, 150) lies in column 1, row 0, giving
// left 400, top 300, right 800, bottom 0.
PlanRect CTrackingCursor::GetSectionCell(const PlanRect& rect) const
{
    if (m_sectionWidth <= 0 || m_sectionHeight <= 0)
        return PlanRect();
    const int column = (rect.left + rect.right) / 2 / m_sectionWidth;
    const int row = (rect.top + rect.bottom) / 2 / m_sectionHeight;
    return { m_sectionWidth * column, m_sectionHeight * (row + 1), m_sectionWidth * (column + 1),
        m_sectionHeight * row };
}

PlanRect CTrackingCursor::GetComprUnitRectInColumn(int x, int y, int height) const
{
    if (m_sectionWidth <= 0)
        return PlanRect();
    const int column = x / m_sectionWidth;
    // With a packing height of 900, y 850 and height 100 give top 900 and bottom 800: the unit
    // slides down rather than shrinking.
    const int top = std::min(y + height, m_packingHeight);
    return { m_sectionWidth * column, top, m_sectionWidth * (column + 1), top - height };
}

// Reaching the margin's edge exactly is still inside: with a width of 1000 and a margin of 50, a
// right edge at 1050 passes and 1055 does not.
bool CTrackingCursor::isOutsideOrCrossing(const PlanRect& outline) const
{
    const int xLow = std::min(outline.left, outline.right);
    const int xHigh = std::max(outline.left, outline.right);
    const int yLow = std::min(outline.top, outline.bottom);
    const int yHigh = std::max(outline.top, outline.bottom);
    if (xLow < -m_marginX || xHigh > m_packingWidth + m_marginX || yLow < -m_marginY
        || yHigh > m_packingHeight + m_marginY)
        return true;
    return m_transit->CrossesSectionBoundary(outline);
}

// A compression unit may move only up or down within its own section row. With a section height of
// 300, a bottom at 350 gives the row from 300 to 600.
bool CTrackingCursor::isComprUnitMoveRefused(const PlanRect& current, const PlanRect& outline) const
{
    const int rowBase = snapDown(current.bottom, m_sectionHeight);
    const int rowTop = rowBase + m_sectionHeight;
    return outline.left != current.left || outline.top > m_packingHeight || outline.bottom < 0
        || outline.top > rowTop || outline.bottom < rowBase;
}

// A mixed selection falls to the last case, the 5 by 5 grid.
void CTrackingCursor::gridStep(int& stepX, int& stepY) const
{
    if (allOfKind(CJBSSealedObject::KindCoverPlate)) {
        stepX = 10;
        stepY = 10;
    } else if (allOfKind(CJBSSealedObject::KindCompressionUnit)) {
        stepX = 10;
        stepY = 5;
    } else {
        stepX = 5;
        stepY = 5;
    }
}

// True for an empty list, but `ComputePreview` asks for the grid only once an object is tracked.
bool CTrackingCursor::allOfKind(int kind) const
{
    return std::all_of(m_objects.begin(), m_objects.end(),
        [kind](const CJBSSealedObject* object) { return object && object->GetKind() == kind; });
}

bool CTrackingCursor::isHeldByTransit(const CJBSSealedObject* object) const
{
    return m_transit && m_transit->GetSealedObjects().IndexOf(object) >= 0;
}
