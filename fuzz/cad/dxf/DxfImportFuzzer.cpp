// Reads arbitrary bytes as a DXF file (drawings come from outside: templates, sheet frames,
// files of other programs) through the DXF library's parser into the importer, then builds
// the boxes of what was read, as loading a drawing for display does.
#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfImporter.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    RDxfImporter importer(&document);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    if (importer.ImportStream(stream, "standard"))
        document.GetBoundingBox(false, false);
    return 0;
}
