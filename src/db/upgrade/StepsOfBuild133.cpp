// The upgrade step of build 133: the names of a project's title block.
#include "db/schema/CDRNDbSchema.h"

#include <algorithm>
#include <iterator>

bool CDRNDbSchema::UpgradeFromBuild133()
{
    // Five roles, each with its label and the person's name. Files of earlier builds lack
    // the columns: projects stored before read empty names.
    static constexpr const char* columns[] = {
        "ProjectDeveloperLbl Text(255)",   "ProjectDeveloper Text(255)",   "ProjectTesterLbl Text(255)",
        "ProjectTester Text(255)",         "ProjectTControllerLbl Text(255)", "ProjectTController Text(255)",
        "ProjectNControllerLbl Text(255)", "ProjectNController Text(255)", "ProjectApproverLbl Text(255)",
        "ProjectApprover Text(255)",
    };
    return inTransaction([&] {
        return std::all_of(std::begin(columns), std::end(columns),
                           [&](const char* column) { return addColumn("Project", column); });
    });
}
