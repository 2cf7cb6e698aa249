#ifndef KVX_UI_DIALOGS_CDELETEPROJECTDLG_H
#define KVX_UI_DIALOGS_CDELETEPROJECTDLG_H

#include "ui/dialogs/CProjectsDlg.h"

/// The project list that deletes the chosen stored projects.
class CDeleteProjectDlg : public CProjectsDlg {
    Q_OBJECT
public:
    CDeleteProjectDlg(CDRNStorage* storage, TransitMapper& transits,
        const CJBSTransitUIConfig& newTransitDefaults);
};

#endif
