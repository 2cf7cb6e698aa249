/*
 * Fills the shared registries of fonts, linetypes, importers and exporters at start-up and empties
 * the font, importer and exporter ones at shut-down; DXF is the format registered here for reading
 * and writing.
 */
#include "cad/graphic/CadLibrary.h"

#include "cad/dxf/RDxfExporterFactory.h"
#include "cad/dxf/RDxfImporterFactory.h"
#include "cad/import_export/RExporterFactoryList.h"
#include "cad/import_export/RImporterFactoryList.h"
#include "cad/linetypes/RLinetypeList.h"
#include "cad/text/RFontRegistry.h"

void InitCadLibrary()
{
    RFontRegistry::Init();
    RMetricLinetypeList::Init();
    RImperialLinetypeList::Init();
    RImporterFactoryList::Register(std::make_shared<RDxfImporterFactory>());
    RExporterFactoryList::Register(std::make_shared<RDxfExporterFactory>());
}

void ShutdownCadLibrary()
{
    RFontRegistry::Clear();
    RImporterFactoryList::Clear();
    RExporterFactoryList::Clear();
}
