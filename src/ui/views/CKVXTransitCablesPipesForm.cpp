/*
 * Passes the cables-or-pipes choice and the storage to the base form.
 */
#include "ui/views/CKVXTransitCablesPipesForm.h"

CKVXTransitCablesPipesForm::CKVXTransitCablesPipesForm(bool cables, CDRNStorage* storage)
    : CTransitCablesPipes(cables, storage)
{
}
