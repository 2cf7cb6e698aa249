/*
 * Decides which cable types go together, by equal ids or by a list of compatible types created on
 * first use. The module check builds on the pairwise one.
 */
#include "model/CJBSCablesType.h"

#include "model/CJBSCablesTypes.h"
#include "model/CJBSSealedModule.h"

CJBSCablesType::CJBSCablesType() = default;

CJBSCablesType::~CJBSCablesType()
{
    ClearCompatible();
}

QString CJBSCablesType::GetName() const
{
    return HasId() ? m_name : QString();
}

void CJBSCablesType::AddCompatible(CJBSCablesType* type)
{
    EnsureCompatibleList();
    m_compatible->Add(type);
}

void CJBSCablesType::EnsureCompatibleList()
{
    if (!m_compatible)
        m_compatible = std::make_unique<CJBSCablesTypes>();
}

void CJBSCablesType::ClearCompatible()
{
    if (!m_compatible)
        return;
    // The list only refers to the types, so they are let go without being deleted.
    m_compatible->RemoveAll(/*bDelete=*/false);
    m_compatible.reset();
}

bool CJBSCablesType::IsCompatibleWith(const CJBSCablesType* other) const
{
    if (!other || other == this || other->GetId().IsEqual(GetId()))
        return true;
    // Only this type's own list is searched, so asking the other way round may give a different
    // answer.
    return m_compatible && m_compatible->FindById(other->GetId()) != nullptr;
}

bool CJBSCablesType::IsCompatibleWithModule(const CJBSSealedModule* module) const
{
    // A null module counts as empty and so as compatible; pipes and cables without a type are
    // passed over.
    const int count = module ? module->GetCables().GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = module->GetCables().GetAt(i);
        const CJBSCablesType* type = cable && cable->IsCable() ? cable->GetCablesType() : nullptr;
        if (type && !type->GetId().IsEqual(GetId()) && !IsCompatibleWith(type))
            return false;
    }
    return true;
}
