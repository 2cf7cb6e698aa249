/*
 * Puts the objects with fixed places into the plan: modules in its four corners and compression
 * units at the top of its apertures; it also creates cover plates. Ids and sizes come from
 * catalogue rows, and the results go into the transit's sealed objects, which the section fill
 * reads to find its floor and ceiling. Corner modules have to be placed before
 * PlaceCompressionUnits runs, because a unit is lowered beneath a corner object it finds. A
 * position is an object's upper-left corner, with y growing upwards.
 */
#include "design/CJBSPackingPlan.h"

#include "catalogue/CSealingModules.h"
#include "catalogue/CTechnicalInfo.h"
#include "db/CDRNStorage.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <cmath>

namespace {

/// How far inside an aperture's upper-left corner its compression unit is looked for.
constexpr int unitProbe = 5;

/// Whether a compression unit or a cover plate lies in the packing plan.
bool hasPlacedUnitOrPlate(const CJBSSealedObjects& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        // An object can be in the list without being placed; such a one does not count.
        if (object && object->IsPlaced()
            && (object->GetKind() == CJBSSealedObject::KindCompressionUnit
                || object->GetKind() == CJBSSealedObject::KindCoverPlate))
            return true;
    }
    return false;
}

// The fraction is dropped: a height of 59.9 gives 59.
int externalHeight(const CJBSSealedObject& object)
{
    double width = 0.0;
    double height = 0.0;
    object.GetExternalSize(width, height);
    return static_cast<int>(height);
}

} // namespace

// Gives each corner a new module of the first special-position type in the catalogue.
// withoutComprUnit decides the height from which the upper corners hang: the packing height
// without the compression unit, or else the total packing height. No corner is touched when the
// frame, the module's row or size, or the draft row is not to be had.
void CJBSPackingPlan::PlaceSpecialPositionModules(bool withoutComprUnit)
{
    if (!hasDefinedFrame())
        return;
    const CatalogueRun run(*this);
    CSealingModules* fillers = fillerModules(/*noSpecial=*/false);
    CDatabaseId cornerId;
    double moduleWidth = 0.0;
    double moduleHeight = 0.0;
    if (!fillers || !fillers->FindFirstAtSpecialPos(cornerId)
        || !fillers->GetExternalXY(moduleWidth, moduleHeight, CDatabaseId()))
        return;
    CTechnicalInfo* draft = draftRows();
    if (!draft)
        return;
    double width = 0.0;
    double height = 0.0;
    long openings = 0;
    if (withoutComprUnit)
        draft->GetPackingXY(width, height, /*withComprUnit=*/false, CDatabaseId());
    else
        draft->GetTotalPackingXY(width, height, CDatabaseId());
    draft->GetFrameOpenings(openings, CDatabaseId());

    // With a plan 120 x 120 and a module 60 x 60, the upper-right module goes to (60, 120) and the
    // lower-right one to (60, 60), so that its bottom rests on 0.
    const int left = 0;
    const int right = static_cast<int>(width - moduleWidth);
    const int top = static_cast<int>(height);
    const int lowerTop = static_cast<int>(moduleHeight);
    // In a single aperture two 60 mm corner modules meet at its middle; the upper-right one
    // is looked for beside that edge, so that it does not take the upper-left one for its own.
    const int upperRightShift = moduleWidth == 60.0 && openings == 1 ? 5 : 0;
    const struct {
        int specialPos;
        int x, y;
        int testX;
    } corners[] = {
        { CJBSSealedObject::SpecialPosUpperLeft, left, top, left },
        { CJBSSealedObject::SpecialPosUpperRight, right, top, right + upperRightShift },
        { CJBSSealedObject::SpecialPosLowerRight, right, lowerTop, right },
        { CJBSSealedObject::SpecialPosLowerLeft, left, lowerTop, left },
    };
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (const auto& corner : corners) {
        // The special object found in the corner goes first, even if makeModule then yields
        // nothing and the corner gets no new module.
        m_transit->RemoveSealedObject(
            objects.FindObjectAtPoint(corner.testX, corner.y, /*nonSpecialOnly=*/false,
                /*specialOnly=*/true),
            /*unplaceOnly=*/true);
        CJBSSealedModule* module = makeModule(cornerId, *fillers, /*add=*/true);
        if (!module)
            continue;
        module->SetPosition(corner.x, corner.y);
        module->SetSpecialPos(corner.specialPos);
        // This has to follow SetPosition, since what overlaps depends on where the new module
        // lies.
        m_transit->RemoveModulesOverlapping(module);
    }
}

void CJBSPackingPlan::PlaceCompressionUnits()
{
    // Four zeros stand for the whole plan, not for an empty rectangle.
    PlaceComprUnitsInRect(0, 0, 0, 0);
}

// Adds a unit in each aperture whose probe point lies in the rectangle, borders included; top is
// the larger y. A unit or cover plate already placed anywhere in the plan, even outside the
// rectangle, ends the call at once, so a repeated call does not double the units.
void CJBSPackingPlan::PlaceComprUnitsInRect(int left, int top, int right, int bottom)
{
    if (!hasDefinedFrame() || hasPlacedUnitOrPlate(m_transit->GetSealedObjects()))
        return;
    const CatalogueRun run(*this);
    CTechnicalInfo* draft = draftRows();
    const CDatabaseId current;
    if (!draft || draft->GetComprUnitType(current) == 0)
        return;
    long columns = 0;
    long rows = 0;
    double packingX = 0.0;
    double packingY = 0.0;
    double unitWidth = 0.0;
    double unitHeight = 0.0;
    draft->GetApertureNumXY(columns, rows, current);
    draft->GetPackingXY(packingX, packingY, /*withComprUnit=*/true, current);
    draft->GetExternalXY(unitWidth, unitHeight, /*withComprUnit=*/true, current);
    const CDatabaseId unitId = draft->GetComprUnitId(current);
    const QString image = draft->GetComprUnitPackPlnImg(current);
    const double weight = draft->GetComprUnitWeight(current);

    const bool wholePlan = left == 0 && top == 0 && right == 0 && bottom == 0;
    CJBSSealedObjects& objects = m_transit->GetSealedObjects();
    for (long column = 0; column < columns; ++column) {
        // Rows count from the bottom, so row * packingY is the upper edge of an aperture. With a
        // packing of 120 x 120, column 1 and row 2 give (120, 240) and the probe (125, 235).
        for (long row = rows; row >= 1; --row) {
            const int x = static_cast<int>(column * packingX);
            int y = static_cast<int>(row * packingY);
            const int probeX = x + unitProbe;
            const int probeY = y - unitProbe;
            if (!wholePlan
                && !(left <= probeX && probeX <= right && bottom <= probeY && probeY <= top))
                continue;
            const CJBSSealedObject* corner
                = objects.FindObjectAtPoint(probeX, probeY, false, false);
            // The right end of the unit is probed only when nothing lies at the left end. A corner
            // object 60 high then brings a y of 240 down to 180.
            if (!corner) {
                corner = objects.FindObjectAtPoint(
                    x + static_cast<int>(unitWidth) - unitProbe, probeY, false, false);
            }
            // The unit goes below a corner object at the top of the aperture.
            if (corner && corner->GetSpecialPos() > 0)
                y -= externalHeight(*corner);
            // Modules are cleared only once the unit has been added; without one they keep their
            // places.
            if (const CJBSSealedObject* unit = m_transit->AddCompressionUnit(
                    unitId, unitWidth, unitHeight, x, y, weight, image, 0))
                m_transit->RemoveModulesInRect(unit->GetBoundingRect());
        }
    }
    m_transit->Validate();
}

// Adds a single unit at the given point. Unlike PlaceComprUnitsInRect, it neither looks for units
// already placed nor clears modules from under the new one. The section estimate calls it before
// each section's fill, so that GetSectionCeiling can find the unit and stop the modules at its
// lower edge.
CJBSSealedObject* CJBSPackingPlan::AddCompressionUnitAt(double x, double y, int specialPos)
{
    if (!m_transit)
        return nullptr;
    const CJBSSealedFrame& frame = m_transit->GetSealedFrame();
    if (!frame.HasClassId() && !frame.GetFrameId().IsValid())
        return nullptr;
    CTechnicalInfo* draft = draftRows();
    const CDatabaseId current;
    if (!draft || draft->GetComprUnitType(current) == 0)
        return nullptr;
    double width = 0.0;
    double height = 0.0;
    draft->GetExternalXY(width, height, /*withComprUnit=*/true, current);
    // A special position changes the unit's id and image; size and weight are read the same way in
    // both cases.
    const bool special = specialPos != 0;
    const CDatabaseId unitId
        = special ? draft->GetSpecialComprUnitId(current) : draft->GetComprUnitId(current);
    const QString image = special ? draft->GetSpComprUnitPackPlnImg(current)
                                  : draft->GetComprUnitPackPlnImg(current);
    return m_transit->AddCompressionUnit(
        unitId, width, height, x, y, draft->GetComprUnitWeight(current), image, specialPos);
}

// Finds the draft row through a recordset of its own, by the draft info id of the frame. The
// result is null without a defined frame, a matching row or a valid plate id.
CJBSSealedObject* CJBSPackingPlan::NewCoverPlate(bool append)
{
    if (!hasDefinedFrame())
        return nullptr;
    CTechnicalInfo draft(m_database);
    const CDatabaseId current;
    if (!OpenTechnicalInfo(draft)
        || !draft.FindByDraftInfoId(m_transit->GetSealedFrame().GetDraftInfoId()))
        return nullptr;
    const CDatabaseId plateId = draft.GetCoverPlateId(current);
    // Checked before the allocation, so no object is created for a draft without a cover plate.
    if (!plateId.IsValid())
        return nullptr;
    double width = 0.0;
    double height = 0.0;
    draft.GetCoverPlateExternalXY(width, height, current);
    auto* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    m_transit->SetupSealedObject(
        append, draft.GetCoverPlatePackPlnImg(current), width, height, plate);
    plate->SetComponentId(plateId);
    return plate;
}

// Gives a default-constructed id when the catalogue is not available or has no row for a special
// position, so callers have to check the result.
CDatabaseId CJBSPackingPlan::GetSpecialPositionModuleId()
{
    CSealingModules* fillers = fillerModules(/*noSpecial=*/true);
    CDatabaseId id;
    if (!fillers || !fillers->FindFirstAtSpecialPos(id))
        return CDatabaseId();
    return id;
}
