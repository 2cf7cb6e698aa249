#ifndef KVX_UI_DIALOGS_CSAVEPROJECTDLG_H
#define KVX_UI_DIALOGS_CSAVEPROJECTDLG_H

#include "ui/dialogs/CProjectsDlg.h"

/// The project list that chooses the name under which the project `projectId` (null for a
/// project never stored) is saved.
class CSaveProjectDlg : public CProjectsDlg {
    Q_OBJECT
public:
    CSaveProjectDlg(CDRNStorage* storage, TransitMapper& transits,
        const CJBSTransitUIConfig& newTransitDefaults, const QString& initialName,
        const CDatabaseId& projectId);
};

#endif
