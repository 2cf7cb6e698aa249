/*
 * Maps page types to shared Kind records and makes and configures the right pane's views through
 * them. Create notes the page type on the view's widget; Configure and HiddenId find the class
 * again from that note, so a view keeps its class whichever page it is configured for later.
 */
#include "app/RightPanePages.h"

#include "fw/CView.h"

#include <QVariant>
#include <QWidget>

#include <map>
#include <memory>

namespace RightPanePages {

namespace {

/// Page type whose class serves every page type without a class of its own.
const int defaultPage = 6;
/// The widget property naming the page type whose class made a view.
const char kindProperty[] = "rightPaneKind";

std::map<int, std::shared_ptr<const Kind>>& kinds()
{
    static std::map<int, std::shared_ptr<const Kind>> registered;
    return registered;
}

const Kind* kindOfPage(int page)
{
    const auto& all = kinds();
    auto found = all.find(page);
    if (found == all.end())
        found = all.find(defaultPage);
    return found == all.end() ? nullptr : found->second.get();
}

const Kind* kindOfView(const fw::CView* view)
{
    // A view without the property gets null, not the default class.
    const QVariant page = view ? view->widget()->property(kindProperty) : QVariant();
    return page.isValid() ? kindOfPage(page.toInt()) : nullptr;
}

} // namespace

void Register(std::initializer_list<int> pages, Kind kind)
{
    auto shared = std::make_shared<const Kind>(std::move(kind));
    for (const int page : pages)
        kinds()[page] = shared;
}

void RegisterOwnPage(int page, std::function<fw::CView*()> create)
{
    // The hidden id is the page itself, whatever page is shown instead, so the view is kept for
    // its own page.
    Register({ page },
        { [create = std::move(create)](int) { return create(); }, {},
            [page](const fw::CView*, int) { return page; } });
}

fw::CView* Create(int page)
{
    const Kind* kind = kindOfPage(page);
    fw::CView* view = kind && kind->create ? kind->create(page) : nullptr;
    if (!view)
        return nullptr;
    // Must come before Configure, which finds the class through this property.
    view->widget()->setProperty(kindProperty, page);
    Configure(view, page);
    return view;
}

void Configure(fw::CView* view, int page)
{
    const Kind* kind = kindOfView(view);
    if (kind && kind->configure)
        kind->configure(view, page);
}

int HiddenId(const fw::CView* view, int shownPage)
{
    const Kind* kind = kindOfView(view);
    return kind && kind->hiddenId ? kind->hiddenId(view, shownPage) : defaultPage;
}

} // namespace RightPanePages
