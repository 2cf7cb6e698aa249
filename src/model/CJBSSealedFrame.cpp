/*
 * Keeps a transit's frame choices and sizes, and has the owner validate itself when the material
 * really changes. Clearing and copying both go through SetMaterialId, so validation can run midway
 * through them, before the sizes are updated.
 */
#include "model/CJBSSealedFrame.h"

#include "model/CJBSTransit.h"

namespace {

constexpr double minimumSize = 1e-6;

} // namespace

bool CJBSSealedFrame::SetMaterialId(CDatabaseId id)
{
    if (id.IsEqual(m_materialId))
        return true;
    // The new id is stored before Validate runs and is not rolled back here if that returns false.
    m_materialId = id;
    return m_owner ? m_owner->Validate() : true;
}

void CJBSSealedFrame::GetSize(double& width, double& height) const
{
    width = m_width;
    height = m_height;
}

void CJBSSealedFrame::SetSize(double width, double height)
{
    m_width = width;
    m_height = height;
}

void CJBSSealedFrame::GetSectionSize(double& width, double& height) const
{
    width = m_sectionWidth;
    height = m_sectionHeight;
}

void CJBSSealedFrame::SetSectionSize(double width, double height)
{
    m_sectionWidth = width;
    m_sectionHeight = height;
}

bool CJBSSealedFrame::IsComplete() const
{
    return IsDefined() && m_width >= minimumSize && m_height >= minimumSize
        && m_sectionWidth >= minimumSize && m_sectionHeight >= minimumSize;
}

void CJBSSealedFrame::Reset()
{
    m_classId.SetNull();
    ClearFrame();
}

bool CJBSSealedFrame::ClearFrame()
{
    m_frameId.SetNull();
    m_draftInfoId.SetNull();
    // Frame and draft are already null at this point, but the old sizes are still in place if the
    // owner validates.
    const bool result = SetMaterialId(CDatabaseId());
    SetSize(0.0, 0.0);
    SetSectionSize(0.0, 0.0);
    return result;
}

void CJBSSealedFrame::CopyFrom(const CJBSSealedFrame& other)
{
    m_classId = other.m_classId;
    m_frameId = other.m_frameId;
    m_draftInfoId = other.m_draftInfoId;
    // With an equal material no validation follows, even if class, frame or sizes differ.
    SetMaterialId(other.m_materialId);
    SetSize(other.m_width, other.m_height);
    SetSectionSize(other.m_sectionWidth, other.m_sectionHeight);
}
