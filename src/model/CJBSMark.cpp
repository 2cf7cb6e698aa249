/*
 * Builds a mark's names; without a record id the full name is just a blank and the veins.
 */
#include "model/CJBSMark.h"

QString CJBSMark::GetName() const
{
    return HasId() ? m_name : QString();
}

QString CJBSMark::GetFullName() const
{
    return GetName() + QLatin1Char(' ') + m_veins;
}
