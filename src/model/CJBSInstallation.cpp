/*
 * Clears an installation in nested steps, each wider one calling the next narrower.
 */
#include "model/CJBSInstallation.h"

void CJBSInstallation::ClearSecondaryDerived()
{
    m_secondaryClassId.SetNull();
    m_secondarySleeveId.SetNull();
    m_secondaryInstallationTypeId.SetNull();
    m_secondMirrored = false;
}

void CJBSInstallation::ClearSecondary()
{
    ClearSecondaryDerived();
    m_stripId.SetNull();
    // The depth returns to 100 here, not to the 0 of a new object.
    ResetDepth();
}

void CJBSInstallation::Clear()
{
    m_classCombinationId.SetNull();
    m_sleeveCombinationId.SetNull();
    ClearSecondary();
}

void CJBSInstallation::Reset()
{
    m_mainInstallationTypeId.SetNull();
    m_firstMirrored = false;
    Clear();
}
