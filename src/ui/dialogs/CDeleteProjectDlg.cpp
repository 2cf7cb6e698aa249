/*
 * Sets up the shared project list in delete mode, with an empty string and a default-constructed
 * id.
 */
#include "ui/dialogs/CDeleteProjectDlg.h"

CDeleteProjectDlg::CDeleteProjectDlg(
    CDRNStorage* storage, TransitMapper& transits, const CJBSTransitUIConfig& newTransitDefaults)
    : CProjectsDlg(
        DeleteMode, storage, transits, newTransitDefaults, QString(), CDatabaseId(), ListTemplate)
{
}
