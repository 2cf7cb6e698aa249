#include "cad/graphic/CadLibrary.h"

#include "cad/storage/RFontRegistry.h"
#include "cad/storage/RLinetypeList.h"

void InitCadLibrary()
{
    RFontRegistry::Init();
    RMetricLinetypeList::Init();
    RImperialLinetypeList::Init();
}

void ShutdownCadLibrary()
{
    RFontRegistry::Clear();
}
