#include "model/CJBSProjectCablePipe.h"

#include "model/CJBSMark.h"

double CJBSProjectCablePipe::GetDiameter() const
{
    return m_mark ? m_mark->GetDiameter() : m_diameter;
}

void CJBSProjectCablePipe::CopyFrom(const CJBSProjectCablePipe* other)
{
    if (!other)
        return;
    SetId(other->GetId());
    m_diameter = other->GetDiameter();
    m_journalId = other->m_journalId;
    m_isCable = other->m_isCable;
    m_isPlastic = other->m_isPlastic;
    m_cablesType = other->m_cablesType;
    m_category = other->m_category;
    m_mark = other->m_mark;
}
