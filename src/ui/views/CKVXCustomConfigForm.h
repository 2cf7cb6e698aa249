#ifndef KVX_UI_VIEWS_CKVXCUSTOMCONFIGFORM_H
#define KVX_UI_VIEWS_CKVXCUSTOMCONFIGFORM_H

#include "ui/views/CTransitConfigForm.h"

/// The components page of a transit in a project window: the transit configuration form
/// over the application's database, as the page switch makes it for its page type.
class CKVXCustomConfigForm : public CTransitConfigForm {
    Q_OBJECT
public:
    explicit CKVXCustomConfigForm(CDRNStorage* storage);
};

#endif
