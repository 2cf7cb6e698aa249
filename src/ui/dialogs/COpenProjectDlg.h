#ifndef KVX_UI_DIALOGS_COPENPROJECTDLG_H
#define KVX_UI_DIALOGS_COPENPROJECTDLG_H

#include "ui/dialogs/CProjectsDlg.h"

/// The project list that chooses stored projects to open.
class COpenProjectDlg : public CProjectsDlg {
    Q_OBJECT
public:
    COpenProjectDlg(CDRNStorage* storage, TransitMapper& transits,
        const CJBSTransitUIConfig& newTransitDefaults);
};

#endif
