/*
 * Hands the storage on to the transit configuration form, adding nothing.
 */
#include "ui/views/CKVXCustomConfigForm.h"

CKVXCustomConfigForm::CKVXCustomConfigForm(CDRNStorage* storage)
    : CTransitConfigForm(storage)
{
}
