#ifndef KVX_UI_VIEWS_CKVXDXFSPECIFICVIEW_H
#define KVX_UI_VIEWS_CKVXDXFSPECIFICVIEW_H

#include "ui/views/CDxfSpecificView.h"

/// The transit drawing page as a project window makes it.
class CKVXDxfSpecificView : public CDxfSpecificView {
public:
    using CDxfSpecificView::CDxfSpecificView;
};

#endif
