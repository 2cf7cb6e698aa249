// Reads one DXF file through the importer in a process of its own, as the hostile-file tests
// start it afresh for every file: its address space held to 1 GiB more than it starts with (the
// sanitizers reserve far more and go without the limit) and its processor time to a minute.
// Prints one line, "read refusal entities peakKb": what the importer answered, the entities
// read and the peak of its resident memory during the read, above what was resident before it.
// A read that ends the process prints nothing; where the kernel cannot tell the peak, it fails
// saying so. Texts lay out in the shipped fonts, as the program lays them out.
//
//     kvx_dxf_bounded_read FILE

#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/text/RFontRegistry.h"
#include "support/PeakMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
#ifndef __SANITIZE_ADDRESS__
    long sizePages = 0;
    std::ifstream("/proc/self/statm") >> sizePages;
    const rlim_t space = static_cast<rlim_t>(sizePages) * sysconf(_SC_PAGESIZE) + (rlim_t(1) << 30);
    const rlimit spaceBound { space, space };
    setrlimit(RLIMIT_AS, &spaceBound);
#endif
    const rlimit timeBound { 60, 60 };
    setrlimit(RLIMIT_CPU, &timeBound);

    setenv("KVX_HOME", KVX_RESOURCES_DIR, 1);
    RFontRegistry::Init();
    RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    RDxfImporter importer(&document);
    bool read = false;
    const qint64 peak = peakResidentOf([&] { read = importer.ImportFile(argv[1], "R12", "standard"); });
    if (peak < 0) {
        std::fprintf(stderr, "the kernel does not tell the peak of the resident memory\n");
        return 1;
    }
    std::printf("%d %d %zu %lld\n", read ? 1 : 0, static_cast<int>(importer.GetRefusal()),
        document.QueryAllEntities(false, true, 0).size(), static_cast<long long>(peak / 1024));
    return 0;
}
