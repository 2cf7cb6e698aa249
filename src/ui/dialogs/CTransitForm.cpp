#include "ui/dialogs/CTransitForm.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"

ProjectDocument* CTransitForm::GetProjectDocument() const
{
    return dynamic_cast<ProjectDocument*>(GetDocument());
}
