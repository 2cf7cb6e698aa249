// Reads one DXF file through the importer in a process of its own, as the hostile-file tests
// start it afresh for every file: its address space held to 1 GiB more than it starts with (the
// sanitizers reserve far more and go without the limit) and its processor time to a minute.
// Prints one line, "read refusal entities peakKb": what the importer answered, the entities
// read and the peak of its resident memory above its start. A read that ends the process
// prints nothing. Texts lay out in the shipped fonts, as the program lays them out.
//
//     kvx_dxf_bounded_read FILE

#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/text/RFontRegistry.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

/// A figure of this process's memory from /proc/self/status ("VmRSS", "VmHWM"), in KiB. The
/// peak is the kernel's figure for this program alone: the peak that getrusage reports is
/// carried over from the process that started it.
long statusKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long kb = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kb)
            return kb;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    long sizePages = 0;
    std::ifstream("/proc/self/statm") >> sizePages;
    const long startKb = statusKb("VmRSS");
#ifndef __SANITIZE_ADDRESS__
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
    const bool read = importer.ImportFile(argv[1], "R12", "standard");
    std::printf("%d %d %zu %ld\n", read ? 1 : 0, static_cast<int>(importer.GetRefusal()),
        document.QueryAllEntities(false, true, 0).size(), statusKb("VmHWM") - startKb);
    return 0;
}
