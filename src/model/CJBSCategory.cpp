/*
 * Withholds a category's name until it has a record id.
 */
#include "model/CJBSCategory.h"

QString CJBSCategory::GetName() const
{
    return HasId() ? m_name : QString();
}
