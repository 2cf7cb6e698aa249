#ifndef KVX_APP_RIGHTPANEPAGES_H
#define KVX_APP_RIGHTPANEPAGES_H

#include <functional>
#include <initializer_list>

namespace fw {
class CView;
}

/// The pages that the right pane of a project window can show, by page type (1 project
/// settings, 2 transit settings, 6 packing plan, ...). Each page class registers itself once
/// at start-up for the page types it serves; page type 6 also serves every type that no
/// class registered.
namespace RightPanePages {

/// How one page class is made and kept.
struct Kind {
    /// Makes a view of the class for page `page`, without parent.
    std::function<fw::CView*(int page)> create;
    /// Sets the class's per-page field on a view for page `page` (for example the project
    /// flag of the specification view); empty when the class has none.
    std::function<void(fw::CView* view, int page)> configure;
    /// The control id a view of the class keeps while hidden, given the page shown in its
    /// place; 0 means the view is never reused.
    std::function<int(const fw::CView* view, int shownPage)> hiddenId;
};

/// Makes `kind` the class of `pages`, in place of one registered before.
void Register(std::initializer_list<int> pages, Kind kind);
/// Makes the views of `create` the class of page `page` alone, each kept for it while
/// hidden.
void RegisterOwnPage(int page, std::function<fw::CView*()> create);
/// A new view for `page` with its per-page field set; null when no class serves it.
fw::CView* Create(int page);
/// Sets the per-page field of `view` (made by Create) for `page`.
void Configure(fw::CView* view, int page);
/// The control id `view` keeps while hidden in favour of `shownPage`; 6 for a view that
/// Create did not make.
int HiddenId(const fw::CView* view, int shownPage);

} // namespace RightPanePages

#endif
