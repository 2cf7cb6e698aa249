// Turns the data files of the built-in catalogue into constant C++ tables at build time:
//   kvx_catalogue_generator --data <folder> [--data <folder>...] --out <file.cpp>
//                           [--function <name>]
// Each table's file is taken from the first folder that has it. The generated file defines
// BuiltinCatalogue::generated(), or the free function <name> when one is given. A data file
// that breaks a rule of its table fails the run with "file:line: error: ...".

#include "catalogue/builtin/generator/CatalogueChecker.h"
#include "catalogue/builtin/generator/CatalogueEmitter.h"
#include "catalogue/builtin/generator/CatalogueReader.h"
#include "catalogue/builtin/generator/ContentChecker.h"
#include "catalogue/builtin/generator/Diagnostics.h"
#include "catalogue/builtin/generator/FixupChecker.h"
#include "catalogue/builtin/generator/SpreadChecker.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> dataFolders;
    std::string outPath;
    std::string function = "BuiltinCatalogue::generated";
    bool usage = argc % 2 == 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--data")
            dataFolders.push_back(argv[i + 1]);
        else if (option == "--out")
            outPath = argv[i + 1];
        else if (option == "--function")
            function = argv[i + 1];
        else
            usage = true;
    }
    if (usage || dataFolders.empty() || outPath.empty()) {
        std::cerr << "usage: kvx_catalogue_generator --data <folder> [--data <folder>...] "
                     "--out <file.cpp> [--function <name>]\n";
        return 2;
    }

    Diagnostics diagnostics;
    CatalogueData data;
    // Values are checked only in tables whose form and links hold.
    if (readCatalogue(dataFolders, data, diagnostics)
        && CatalogueChecker(data, diagnostics).check()) {
        FixupChecker(data, diagnostics).check();
        ContentChecker(data, diagnostics).check();
        SpreadChecker(data, diagnostics).check();
    }
    if (diagnostics.hasErrors()) {
        diagnostics.print(std::cerr);
        std::cerr << "kvx_catalogue_generator: the built-in catalogue was not generated\n";
        return 1;
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out << emitCatalogue(data, function);
    if (!out.flush()) {
        std::cerr << outPath << ":0: error: cannot write the generated catalogue\n";
        return 1;
    }
    return 0;
}
