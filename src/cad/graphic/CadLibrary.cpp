#include "cad/graphic/CadLibrary.h"

#include "cad/linetypes/RLinetypeList.h"
#include "cad/text/RFontRegistry.h"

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
