#ifndef KVX_UI_DIALOGS_CEXPORTPROJECTSDLG_H
#define KVX_UI_DIALOGS_CEXPORTPROJECTSDLG_H

#include "ui/dialogs/CProjectsDlg.h"

/// The project list that chooses stored projects and the folder to export them into.
class CExportProjectsDlg : public CProjectsDlg {
    Q_OBJECT
public:
    CExportProjectsDlg(CDRNStorage* storage, TransitMapper& transits,
        const CJBSTransitUIConfig& newTransitDefaults);
};

#endif
