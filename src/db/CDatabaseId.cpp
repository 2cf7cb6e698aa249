/*
 * Orders record ids, null before valid.
 */
#include "db/CDatabaseId.h"

bool LessDatabaseId(const CDatabaseId& first, const CDatabaseId& second)
{
    // Two nulls yield false, keeping the ordering strict.
    if (!first.IsValid())
        return second.IsValid();
    return second.IsValid() && first.GetValue() < second.GetValue();
}
