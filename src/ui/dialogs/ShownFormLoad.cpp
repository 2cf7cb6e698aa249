/*
 * Compares the transit's state text before and after a page is filled, and marks the document as
 * modified only when the two differ.
 */
#include "ui/dialogs/ShownFormLoad.h"

#include "fw/CDRNForm.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSTransit.h"
#include "xml/state/TransitStateText.h"

void FillShownPage(CJBSTransit* transit, ProjectDocument* document, const std::function<void()>& fill)
{
    if (!transit || !document) {
        fill();
        return;
    }
    const QByteArray before = TransitStateText(*transit);
    fill();
    if (TransitStateText(*transit) != before)
        document->SetModifiedAndRefresh(true, transit);
}

void LoadShownForm(CDRNForm& form, CJBSObject* object, ProjectDocument* document)
{
    // The cast gives null for an object that is not a transit, and the form is then loaded without
    // the comparison.
    FillShownPage(dynamic_cast<CJBSTransit*>(object), document, [&] { form.LoadFromModel(object); });
}
