#ifndef KVX_UI_VIEWS_CKVXSPECIFICVIEW_H
#define KVX_UI_VIEWS_CKVXSPECIFICVIEW_H

#include "ui/views/CSpecificView.h"

/// The specification page of a transit or of the project as a project window makes it.
class CKVXSpecificView : public CSpecificView {
public:
    using CSpecificView::CSpecificView;
};

#endif
