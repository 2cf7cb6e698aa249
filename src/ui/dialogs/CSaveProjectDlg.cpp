/*
 * Fixes the project list to save mode and the layout with a name field; all behaviour is
 * inherited.
 */
#include "ui/dialogs/CSaveProjectDlg.h"

CSaveProjectDlg::CSaveProjectDlg(CDRNStorage* storage, TransitMapper& transits,
    const CJBSTransitUIConfig& newTransitDefaults, const QString& initialName,
    const CDatabaseId& projectId)
    : CProjectsDlg(
        SaveMode, storage, transits, newTransitDefaults, initialName, projectId, SaveTemplate)
{
}
