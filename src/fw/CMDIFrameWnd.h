#ifndef KVX_FW_CMDIFRAMEWND_H
#define KVX_FW_CMDIFRAMEWND_H

#include "fw/CFrameWnd.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace fw {

class CMDIChildWnd;

/// The main frame of a multiple-document program: document windows (CMDIChildWnd) live in
/// its MDI area. Commands go first to the active child frame (its active view, document,
/// the child frame, the application), then to this frame. The menu bar shows the menu of
/// the active document (CDocument::GetDefaultMenu()) or, without one, the frame's default
/// menu; it changes when another child frame becomes active and on OnUpdateFrameMenu().
///
/// A child frame shown in its normal size lies within the client area: the first time, where
/// one of a few cascaded windows would, later where it was, moved and shrunk into the area as
/// it is then.
///
/// Commands: new window on the active document (IdWindowNew), cascade (IdWindowCascade),
/// tile side by side (IdWindowTile), both within the client area.
class CMDIFrameWnd : public CFrameWnd {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* mdiArea() const { return m_mdiArea; }
    /// The active child frame; null when none.
    CMDIChildWnd* MDIGetActive() const;
    /// Makes `child` the active child frame.
    void MDIActivate(CMDIChildWnd* child);
    /// The child frames, in the order they were created.
    QList<CMDIChildWnd*> childFrames() const;

    /// The active child frame's document; null when none.
    CDocument* GetActiveDocument() override;
    bool OnCmdMsg(int id, CmdCode code, CCmdUI* ui) override;
    /// Also updates the toolbars of the active child frame.
    void OnIdleUpdateCmdUI() override;

    /// The menu shown while no document gives one; owned by the frame.
    void SetDefaultMenu(std::unique_ptr<CMenu> menu);
    /// Shows the active document's menu, or the default menu.
    void OnUpdateFrameMenu();

    /// Where `child` goes in its normal size: the place `kept` it had, moved and shrunk into
    /// the client area; without one, the place of a window shown in its normal size for the
    /// first time (MdiArrangement::firstNormalPlace()), by its order among the child frames.
    /// Empty while the client area is.
    QRect normalPlaceOf(const CMDIChildWnd* child, const std::optional<QRect>& kept) const;

private:
    void onSubWindowActivated();
    void OnWindowNew();
    /// Tiles (`tile`) or cascades the shown child frames within the client area.
    void arrangeChildren(bool tile);
    /// How far cascaded windows stand apart: the height of `window`'s title bar and frame.
    static int cascadeStep(const QMdiSubWindow* window);

    QMdiArea* m_mdiArea;
    std::unique_ptr<CMenu> m_defaultMenu;
    QPointer<CMDIChildWnd> m_lastActive;
};

} // namespace fw

#endif
