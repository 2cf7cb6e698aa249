/*
 * Opens the shared project list in export mode with the export template; CProjectsDlg does the
 * rest.
 */
#include "ui/dialogs/CExportProjectsDlg.h"

CExportProjectsDlg::CExportProjectsDlg(
    CDRNStorage* storage, TransitMapper& transits, const CJBSTransitUIConfig& newTransitDefaults)
    : CProjectsDlg(
        ExportMode, storage, transits, newTransitDefaults, QString(), CDatabaseId(), ExportTemplate)
{
}
