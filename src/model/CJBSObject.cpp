/*
 * Supplies the default kind, which derived classes can override.
 */
#include "model/CJBSObject.h"

int CJBSObject::GetKind() const
{
    return KindObject;
}
