#ifndef KVX_UI_VIEWS_CKVXPACKINGPLANVIEW_H
#define KVX_UI_VIEWS_CKVXPACKINGPLANVIEW_H

#include "ui/views/CPackingPlanView.h"

/// The packing-plan page of a project window: the packing-plan view whose tool changes
/// show at once on the page's toolbar and menu check marks.
class CKVXPackingPlanView : public CPackingPlanView {
    Q_OBJECT
public:
    explicit CKVXPackingPlanView(CDRNStorage* database);

    void SetMode(int id) override;
};

#endif
