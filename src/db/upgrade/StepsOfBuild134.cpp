// The upgrade step of build 134: the frame classes' flags.
#include "db/schema/CDRNDbSchema.h"

#include "db/schema/CatalogueServices.h"

bool CDRNDbSchema::UpgradeFromBuild134()
{
    // The round seals of one plastic pipe became classes for plastic pipes only: the class
    // rows are written again from the catalogue.
    return inTransaction([&] { return m_catalogue->SyncClasses(); });
}
