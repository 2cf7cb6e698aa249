// The upgrade step of build 135: the frames' cable counts.
#include "db/schema/CDRNDbSchema.h"

#include "db/schema/CatalogueServices.h"

bool CDRNDbSchema::UpgradeFromBuild135()
{
    // The frames of the round seals of one cable or pipe took many cables: the frame rows are
    // written again from the catalogue.
    return inTransaction([&] { return m_catalogue->SyncAllFrameRows(); });
}
