#ifndef KVX_UI_VIEWS_CCABLESGROUPFORM_H
#define KVX_UI_VIEWS_CCABLESGROUPFORM_H

#include "ui/views/CCablesPipesGroupForm.h"

/// The right-hand page of the project's cables.
class CCablesGroupForm : public CCablesPipesGroupForm {
public:
    explicit CCablesGroupForm(CDRNStorage* storage)
        : CCablesPipesGroupForm(storage, true)
    {
    }
};

#endif
