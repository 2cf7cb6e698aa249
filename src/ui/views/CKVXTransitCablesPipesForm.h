#ifndef KVX_UI_VIEWS_CKVXTRANSITCABLESPIPESFORM_H
#define KVX_UI_VIEWS_CKVXTRANSITCABLESPIPESFORM_H

#include "ui/dialogs/CTransitCablesPipes.h"

/// The page of a transit's cables, or of its pipes, in a project window: the transit cables
/// and pipes form over the application's database, as the page switch makes it.
class CKVXTransitCablesPipesForm : public CTransitCablesPipes {
    Q_OBJECT
public:
    CKVXTransitCablesPipesForm(bool cables, CDRNStorage* storage);
};

#endif
