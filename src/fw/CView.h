#ifndef KVX_FW_CVIEW_H
#define KVX_FW_CVIEW_H

#include "fw/CCmdTarget.h"

class QWidget;

namespace fw {

class CDocument;
class CFrameWnd;

/// The mix-in of every view: a widget that shows a document inside a frame. A view class
/// derives from its widget class first and from CView second, handing `this` to CView:
///
///     class CProjectTreeView : public QTreeWidget, public fw::CView {
///     public:
///         CProjectTreeView() : fw::CView(this) { addCommand(12743, [this] { OnNewTransit(); }); }
///     };
///
/// Commands reach the view first, then its document.
class CView : public CCmdTarget {
public:
    explicit CView(QWidget* self);
    /// Leaves the document, which closes when it loses its last view and deletes itself.
    ~CView() override;

    QWidget* widget() const { return m_self; }
    /// The view whose widget is `widget`; null for any other widget, and for a view whose
    /// destruction has begun.
    static CView* fromWidget(const QWidget* widget);
    /// The document shown; null before the view joins one and after it closed.
    CDocument* GetDocument() const { return m_pDocument; }
    /// The nearest frame above the view; null when there is none.
    CFrameWnd* GetParentFrame() const;

    /// Called once by the frame after the view and its document are ready.
    virtual void OnInitialUpdate() {}
    /// Called when the frame makes `activateView` its active view in place of `deactiveView`;
    /// `activate` tells whether this view is the one gaining activation.
    virtual void OnActivateView(bool activate, CView* activateView, CView* deactiveView);
    /// Whether the frame makes this view its active view when the view takes the keyboard
    /// focus. A view that only chooses what another view shows keeps that view active.
    virtual bool IsActivatedByFocus() const { return true; }

    /// The view's own handlers, then those of its document.
    bool OnCmdMsg(int id, CmdCode code, CCmdUI* ui) override;

private:
    friend class CDocument;

    QWidget* m_self;
    CDocument* m_pDocument = nullptr;
};

} // namespace fw

#endif
