// One first run in a fresh process, for the benchmark of the database creation a first start
// pays. "first-start FOLDER" does the database part of a first start in the program folder
// FOLDER, which holds no database: the new database with the whole built-in catalogue, opened
// for the run. "plain REFERENCE PATH" reads the schema and rows of the database at REFERENCE
// and loads them plainly into a new file at PATH. Either prints the seconds the start or the
// load took, and exits with 1 when it failed. Reading the reference is not timed: the
// program's catalogue is built in, the plain load's rows are at hand likewise.
#include "PlainDatabaseLoad.h"

#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/DatabaseLifeCycle.h"

#include "SecondsOf.h"

#include <QString>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool done = false;
    double seconds = 0;
    if (argc == 3 && std::strcmp(argv[1], "first-start") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        seconds = secondsOf([&] {
            CDRNStorage storage;
            installCatalogueServices(storage);
            done = DatabaseLifeCycle(storage).start(folder).has_value();
        });
    } else if (argc == 4 && std::strcmp(argv[1], "plain") == 0) {
        DatabaseContents contents;
        done = readContents(QString::fromLocal8Bit(argv[2]), contents);
        const QString path = QString::fromLocal8Bit(argv[3]);
        seconds = secondsOf([&] { done = done && loadPlainly(contents, path); });
    }
    if (!done)
        return 1;
    std::printf("%.9f\n", seconds);
    return 0;
}
