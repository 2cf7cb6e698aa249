/*
 * Takes frames away from transits that may no longer have them and reports the result. Both entry
 * points check their arguments before anything is dropped, let DropRefusedFrames do the removal
 * and pass its list to tellRefused, which relies on the document having a project.
 */
#include "ui/dialogs/FrameRuleAfterChange.h"

#include "fw/ProjectDocument.h"
#include "model/CJBSProject.h"
#include "persistence/RefusedFrames.h"

namespace {

/// Marks the transits that lost their frames modified and tells which and why; true when any.
bool tellRefused(ProjectDocument& document, const std::vector<RefusedFrame>& refused)
{
    if (refused.empty())
        return false;
    // The transits are marked before the message is shown; an empty list does neither.
    for (const RefusedFrame& frame : refused)
        document.SetModifiedAndRefresh(true, frame.transit);
    TellRefusedFrames(document.GetProject()->GetName(), refused);
    return true;
}

} // namespace

bool ApplyFrameRuleAfterChange(ProjectDocument* document, CDRNStorage* storage,
                               const std::vector<CJBSTransit*>& transits, bool incoming)
{
    if (!document || !document->GetProject() || !storage)
        return false;
    return tellRefused(*document, DropRefusedFrames(storage, transits, incoming));
}

bool ApplyFrameRuleAfterChange(ProjectDocument* document, CDRNStorage* storage)
{
    if (!document || !document->GetProject() || !storage)
        return false;
    return tellRefused(*document, DropRefusedFrames(storage, *document->GetProject()));
}
