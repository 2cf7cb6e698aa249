// The upgrade step of build 132: the design institute of a project.
#include "db/schema/CDRNDbSchema.h"

bool CDRNDbSchema::UpgradeFromBuild132()
{
    // Files of earlier builds lack the column: projects stored before read an empty institute.
    return inTransaction([&] { return addColumn("Project", "ProjectInstitute Text(255)"); });
}
