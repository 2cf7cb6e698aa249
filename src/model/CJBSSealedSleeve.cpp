/*
 * Resets a sleeve through its own setters, leaving the draft alone.
 */
#include "model/CJBSSealedSleeve.h"

void CJBSSealedSleeve::Clear()
{
    SetTypeId(CDatabaseId());
    SetMaterialId(CDatabaseId());
    SetSealKit(false);
    SetSleeveId(CDatabaseId());
    SetWeight(0.0);
}
