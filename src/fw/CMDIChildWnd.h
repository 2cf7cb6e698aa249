#ifndef KVX_FW_CMDICHILDWND_H
#define KVX_FW_CMDICHILDWND_H

#include "fw/CFrameWnd.h"

#include <QPointer>

class QMdiSubWindow;

namespace fw {

class CMDIFrameWnd;

/// A document window inside the MDI area of a CMDIFrameWnd. It is a frame of its own (views,
/// toolbars, command routing); closing it closes its document, asking to save it, unless
/// another window shows the same document.
class CMDIChildWnd : public CFrameWnd {
    Q_OBJECT
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    /// Places the frame in the MDI area of `mdiFrame`, hidden, and builds it with `context`
    /// (LoadFrame()). False when building fails; the frame is then out of the area again.
    bool Create(CMDIFrameWnd* mdiFrame, const CCreateContext* context);
    CMDIFrameWnd* GetMDIFrame() const;
    /// The MDI area's window that holds the frame; null before Create().
    QMdiSubWindow* subWindow() const { return m_subWindow; }

    /// Shows the frame in its MDI area as asked and makes it the active child frame. Shown in
    /// its normal size, or restored from maximised or minimised, the frame takes its place
    /// within the client area (CMDIFrameWnd::normalPlaceOf()): never having had a normal size
    /// of its own, it would otherwise come back as small as its contents allow.
    void ActivateFrame(int showCommand = ShowDefault) override;
    /// The window title is the title of the active document.
    void OnUpdateFrameTitle() override;
    /// Takes the views off their documents and removes the frame from the MDI area; the
    /// frame is deleted once control returns to the event loop.
    void DestroyWindow() override;
    /// The frame gained (`activate`) or lost the active place in the MDI area; `activated` and
    /// `deactivated` are the two frames concerned (either may be null). This base tells the
    /// active view (CView::OnActivateView()).
    virtual void OnMDIActivate(bool activate, CMDIChildWnd* activated, CMDIChildWnd* deactivated);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState);
    /// Puts the frame, shown in its normal size, at its place within the client area.
    void takeNormalPlace();

    QPointer<CMDIFrameWnd> m_mdiFrame;
    /// Whether the frame was shown in its normal size: its place is then its own.
    bool m_hadNormalSize = false;
    /// The frame's parent while it is in the area: it lives as long as the frame.
    QMdiSubWindow* m_subWindow = nullptr;
};

} // namespace fw

#endif
