#include "model/CJBSInstallation.h"

void CJBSInstallation::ClearSecondary()
{
    m_secondaryClassId.SetNull();
    m_secondarySleeveId.SetNull();
    m_secondaryInstallationTypeId.SetNull();
    m_stripId.SetNull();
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
