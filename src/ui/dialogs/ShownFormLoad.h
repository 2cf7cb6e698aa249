#ifndef KVX_UI_DIALOGS_SHOWNFORMLOAD_H
#define KVX_UI_DIALOGS_SHOWNFORMLOAD_H

#include <functional>

class CDRNForm;
class CJBSObject;
class CJBSTransit;
class ProjectDocument;

/// Runs `fill`, which fills a page from `transit` as each time the page is shown. Showing a
/// page only shows the transit; where filling it changes what the transit keeps (a value the
/// catalogue gives where the transit has none, or none it still offers), the change is
/// marked in `document` as an edit is, so that it is saved, written and asked about at
/// closing like one. With a null transit or document `fill` just runs.
void FillShownPage(CJBSTransit* transit, ProjectDocument* document, const std::function<void()>& fill);
/// Fills `form` from `object` through FillShownPage when `object` is a transit.
void LoadShownForm(CDRNForm& form, CJBSObject* object, ProjectDocument* document);

#endif
