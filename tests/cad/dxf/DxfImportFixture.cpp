/*
 * Turns DXF groups into a document by spelling them as text and running the importer over it in
 * memory; the queries then find the stored entities by type.
 */
#include "cad/dxf/DxfImportFixture.h"

#include "cad/ShippedFonts.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfImporter.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <sstream>

std::unique_ptr<RDocument> NewDxfDocument()
{
    return std::make_unique<RDocument>(
        std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
}

// The first import of the process installs the fonts and later ones reuse them; the importer
// itself lives no longer than this call.
DxfImport::DxfImport(const DxfGroups& groups, const std::string& fontName)
    : document(NewDxfDocument())
{
    // Texts lay out in the shipped fonts.
    static const bool fontsInstalled = (InstallShippedFonts(programFolder()), true);
    (void)fontsInstalled;
    RDxfImporter importer(document.get());
    std::istringstream stream(DxfText(groups));
    read = importer.ImportStream(stream, fontName);
}

std::vector<std::shared_ptr<REntity>> DxfImport::Entities(int type) const
{
    std::vector<std::shared_ptr<REntity>> found;
    for (int id : document->QueryAllEntities(false, true, type))
        found.push_back(document->QueryEntityDirect(id));
    return found;
}

std::shared_ptr<REntity> DxfImport::Only(int type) const
{
    const auto found = Entities(type);
    // The expectation puts the count and type into the test's report, and the throw then stops the
    // caller from going on without an entity.
    EXPECT_EQ(found.size(), 1u) << "entities of type " << type;
    if (found.size() != 1)
        throw std::runtime_error("not exactly one entity of the type");
    return found.front();
}

DxfGroups DxfEntities(const DxfGroups& entities)
{
    return DxfSection("ENTITIES", entities);
}
