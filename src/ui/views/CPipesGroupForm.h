#ifndef KVX_UI_VIEWS_CPIPESGROUPFORM_H
#define KVX_UI_VIEWS_CPIPESGROUPFORM_H

#include "ui/views/CCablesPipesGroupForm.h"

/// The right-hand page of the project's pipes.
class CPipesGroupForm : public CCablesPipesGroupForm {
public:
    explicit CPipesGroupForm(CDRNStorage* storage)
        : CCablesPipesGroupForm(storage, false)
    {
    }
};

#endif
