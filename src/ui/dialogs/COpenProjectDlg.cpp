/*
 * Fixes the base project dialog to OpenMode and ListTemplate, adding no behaviour of its own.
 */
#include "ui/dialogs/COpenProjectDlg.h"

COpenProjectDlg::COpenProjectDlg(
    CDRNStorage* storage, TransitMapper& transits, const CJBSTransitUIConfig& newTransitDefaults)
    : CProjectsDlg(
        OpenMode, storage, transits, newTransitDefaults, QString(), CDatabaseId(), ListTemplate)
{
}
