// Reads arbitrary bytes as a DXF file (drawings come from outside: templates, sheet frames,
// files of other programs) through the DXF library's parser into the importer, then builds
// the boxes of what was read, as loading a drawing for display does, and writes what was read
// as DXF again, in both versions, so that the writer meets whatever a file can hold. The fonts
// are registered as the program registers them, so that texts, dimensions and attributes are
// laid out.
#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfExporter.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/graphic/CadLibrary.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

/// A file of this process in the temporary folder, for the writer.
std::string exportPath()
{
    return "/tmp/kvx-dxf-fuzz-" + std::to_string(getpid()) + ".dxf";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The program's folder, with the fonts and linetypes the build copies beside it.
    setenv("KVX_HOME", KVX_PROGRAM_FOLDER, 0);
    InitCadLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    RDxfImporter importer(&document);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    if (!importer.ImportStream(stream, "standard"))
        return 0;
    document.GetBoundingBox(false, false);
    const std::string path = exportPath();
    for (const char* format : { "", "R12" }) {
        RDxfExporter exporter(&document);
        exporter.ExportFile(path, format, false);
    }
    std::remove(path.c_str());
    return 0;
}
