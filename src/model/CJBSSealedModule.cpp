/*
 * Implements a module that lists cables by pointer, tests them against a diameter range and turns
 * in quarter steps. Setting or clearing the position and Rotate end by validating the owner
 * transit, if there is one; SetRotation and the cable edits make no such call here. The states 0,
 * 1, 2 and 4 are not turn counts, so quarterTurns translates them.
 */
#include "model/CJBSSealedModule.h"

#include "model/CJBSTransit.h"

namespace {

constexpr double diameterFitTolerance = 1e-6;

/// How many quarter turns a rotation state stands for; 0 for an unknown state.
int quarterTurns(int state)
{
    switch (state) {
    case CJBSSealedModule::RotationQuarter:
        return 1;
    case CJBSSealedModule::RotationHalf:
        return 2;
    case CJBSSealedModule::RotationThreeQuarters:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void CJBSSealedModule::revalidateOwner() const
{
    if (m_owner)
        m_owner->Validate();
}

void CJBSSealedModule::SetPosition(double x, double y)
{
    CJBSSealedObject::SetPosition(x, y);
    revalidateOwner();
}

void CJBSSealedModule::ClearPosition()
{
    CJBSSealedObject::ClearPosition();
    revalidateOwner();
}

bool CJBSSealedModule::IsKept() const
{
    return IsSelected() || !IsEmpty();
}

void CJBSSealedModule::GetDiameterRange(double& minimum, double& maximum) const
{
    minimum = m_minDiameter;
    maximum = m_maxDiameter;
}

void CJBSSealedModule::SetDiameterRange(double minimum, double maximum)
{
    m_minDiameter = minimum;
    m_maxDiameter = maximum;
}

void CJBSSealedModule::AddCable(CJBSProjectCablePipe* cable)
{
    if (cable)
        m_cables.Add(cable);
}

void CJBSSealedModule::RemoveCable(CJBSProjectCablePipe* cable)
{
    const int index = m_cables.IndexOf(cable);
    // The end index is exclusive, so one entry goes; a cable listed twice stays in the list once.
    if (index >= 0)
        m_cables.RemoveRange(index, index + 1, /*bDelete=*/false);
}

bool CJBSSealedModule::ContainsCable(const CJBSProjectCablePipe* cable) const
{
    return m_cables.IndexOf(cable) >= 0;
}

bool CJBSSealedModule::Fits(double diameter, double reservePercent) const
{
    // The reserve affects only the upper bound. With a range of 10 to 20 and 10 percent reserve, a
    // diameter of 18 needs 19.8 and fits, while 18.5 needs 20.35 and does not.
    return diameter > m_minDiameter - diameterFitTolerance
        && m_maxDiameter + diameterFitTolerance > (reservePercent / 100 + 1) * diameter;
}

void CJBSSealedModule::CollectUnfitCables(CJBSContainer<CJBSProjectCablePipe>& list) const
{
    const int count = m_cables.GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (cable && !Fits(cable->GetDiameter(), 0.0))
            list.Add(cable);
    }
}

CJBSCablesType* CJBSSealedModule::GetFirstCableType() const
{
    const int count = m_cables.GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = m_cables.GetAt(i);
        if (cable && cable->IsCable() && cable->GetCablesType())
            return cable->GetCablesType();
    }
    return nullptr;
}

void CJBSSealedModule::Rotate()
{
    double width = 0.0;
    double height = 0.0;
    // Must be read before turnQuarter, because the shifts below use the sides of the old state: 60
    // by 40 in state 2 moves the corner by 20 in both x and y.
    GetExternalSize(width, height);
    double x = 0.0;
    double y = 0.0;
    GetPosition(x, y);
    switch (m_rotation) {
    case RotationNone:
        m_rotation = RotationQuarter;
        break;
    case RotationQuarter:
        m_rotation = RotationHalf;
        x += width - height;
        break;
    case RotationHalf:
        m_rotation = RotationThreeQuarters;
        x += width - height;
        y += width - height;
        break;
    case RotationThreeQuarters:
        m_rotation = RotationNone;
        y += width - height;
        break;
    default:
        break;
    }
    // Shifting the corner of an unplaced module would give it a position it never had.
    if (IsPlaced())
        CJBSSealedObject::SetPosition(x, y);
    // The corner was set through the base class, which bypasses this class's validating override,
    // so the owner is validated once, after both corner and orientation have changed.
    turnQuarter();
    revalidateOwner();
}

void CJBSSealedModule::SetRotation(int state, bool apply)
{
    m_rotation = state;
    if (!apply)
        return;
    // The previous state is not undone first, and the corner is not shifted as in Rotate. State 4
    // gives three turns.
    for (int turns = quarterTurns(state); turns > 0; --turns)
        turnQuarter();
}

bool CJBSSealedModule::IsQuarterTurned() const
{
    return m_rotation == RotationQuarter || m_rotation == RotationThreeQuarters;
}
