#ifndef KVX_FW_CCREATECONTEXT_H
#define KVX_FW_CCREATECONTEXT_H

#include <functional>

class QWidget;

namespace fw {

class CDocument;
class CView;

/// Makes a new view (without a parent); the frame or splitter places it.
using ViewFactory = std::function<CView*()>;

/// What a frame needs to create its views: the kind of view and the document it shows.
struct CCreateContext {
    ViewFactory m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;

    /// Creates a view of m_pNewViewClass as a child of `parent` with control id `id` and joins
    /// it to m_pCurrentDoc (when set). Null when there is no view class or it made none.
    CView* CreateView(QWidget* parent, int id) const;
};

} // namespace fw

#endif
