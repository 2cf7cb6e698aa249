// The upgrade step of build 132: the design institute of a project.
#include "db/schema/CDRNDbSchema.h"

bool CDRNDbSchema::UpgradeFromBuild132()
{
    return inTransaction([&] {
        // Projects stored before read an empty institute. A file that has the column already
        // changes nothing.
        execute(QStringLiteral("alter table Project add column ProjectInstitute Text(255)"));
        return true;
    });
}
