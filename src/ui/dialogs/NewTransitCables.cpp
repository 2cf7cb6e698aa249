/*
 * Makes the requested number of cables or pipes in the transit's project, puts them into the
 * transit and fills them from one entry. They share its values, the journal id included.
 */
#include "ui/dialogs/NewTransitCables.h"

#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"

namespace NewTransitCables {

std::vector<CJBSProjectCablePipe*> Add(CDRNStorage* storage, CJBSTransit* transit, const Entry& entry)
{
    CJBSProject* project = transit ? transit->GetProject() : nullptr;
    // Without a transit or its project nothing is made, and a count below 1 also gives an empty
    // list.
    if (!project)
        return {};
    std::vector<CJBSProjectCablePipe*> added;
    for (int made = 0; made < entry.count; ++made) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        transit->AddCablePipe(cable);
        cable->SetCable(entry.cables);
        cable->SetJournalId(entry.journalId);
        cable->SetDiameter(entry.diameter);
        cable->SetPlastic(entry.plastic);
        CJBSCable_Serializator references(storage, project, cable);
        // The mark takes precedence: the entry's category is loaded only when no mark is given.
        // The kind selects which of the project's lists are used.
        if (entry.markId.IsValid())
            references.LoadMarkById(
                &project->GetCategories(entry.cables), &project->GetMarks(entry.cables), entry.markId);
        else if (entry.categoryId.IsValid())
            references.LoadCategoryById(&project->GetCategories(entry.cables), entry.categoryId);
        if (entry.cablesType)
            cable->SetCablesType(entry.cablesType);
        added.push_back(cable);
    }
    return added;
}

} // namespace NewTransitCables
