#ifndef KVX_FW_CFRAMEWND_H
#define KVX_FW_CFRAMEWND_H

#include "fw/CCmdTarget.h"
#include "fw/CommandIds.h"

#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <vector>

class QAction;
class QShortcut;
class QToolBar;

namespace fw {

class CDocument;
class CMenu;
class CView;
struct CCreateContext;

/// A frame window: a main window holding views, with a menu bar built from a CMenu, toolbars
/// of command buttons and the active view. Commands from its menu, shortcuts and toolbars
/// are routed through OnCmdMsg(): the active view (then its document), the frame, the
/// application. Before a command runs, its update handlers are asked; a disabled command
/// does not run. Menu items are updated just before their popup opens, toolbar buttons by
/// the application's idle processing.
///
/// Commands: show or hide the control bar registered under IdViewToolbar or IdViewStatusBar.
class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    /// How ActivateFrame() shows the frame.
    enum ShowCommand { ShowDefault = -1, ShowHide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

    explicit CFrameWnd(QWidget* parent = nullptr);
    /// Takes the frame's views off their documents first.
    ~CFrameWnd() override;

    /// Builds the frame: OnCreate() with `context`. False when it fails.
    bool LoadFrame(const CCreateContext* context = nullptr);
    /// Creation of the frame's contents; 0 on success, -1 on failure. This base creates the
    /// client through OnCreateClient().
    virtual int OnCreate(const CCreateContext* context);
    /// Creates the frame's views. This base creates one view of the context's view class as
    /// the central widget (none without a context). False when a view cannot be created.
    virtual bool OnCreateClient(const CCreateContext* context);

    CView* GetActiveView() const;
    /// Makes `view` the active view; with `notify`, the old and new view get OnActivateView()
    /// and the new one the focus, unless a FocusStays of this frame lives.
    virtual void SetActiveView(CView* view, bool notify = true);
    /// While it lives, the views that `frame` makes active leave the keyboard focus where it
    /// is: a list a person moves through with the keys keeps it while the page of the chosen
    /// row shows. Nothing for a null frame.
    class FocusStays {
    public:
        explicit FocusStays(CFrameWnd* frame);
        ~FocusStays();
        FocusStays(const FocusStays&) = delete;
        FocusStays& operator=(const FocusStays&) = delete;

    private:
        QPointer<CFrameWnd> m_frame;
    };
    /// The document of the active view (or of the frame's first view); null when none.
    virtual CDocument* GetActiveDocument();
    /// Shows and activates the frame.
    virtual void ActivateFrame(int showCommand = ShowDefault);
    /// Makes the first pane's view active when none is, runs OnInitialUpdate() of every view
    /// of the frame and, with `makeVisible`, activates the frame.
    void InitialUpdateFrame(bool makeVisible);
    /// Shows the document's title where the frame shows titles. This base shows none.
    virtual void OnUpdateFrameTitle() {}
    /// Destroys the frame: its views leave their documents and the frame disappears.
    virtual void DestroyWindow();
    bool isDestroyed() const { return m_destroyed; }
    /// The views inside this frame (not inside frames nested in it), in widget order.
    QList<CView*> views() const;

    /// Active view (and its document), the frame, the application.
    bool OnCmdMsg(int id, CmdCode code, CCmdUI* ui) override;
    /// Runs command `id` from this frame unless its update handlers disable it. True when a
    /// target handled it.
    bool routeCommand(int id);
    /// Updates one command item: its update handler decides; without one the item is
    /// enabled exactly when a command handler exists.
    void updateCommandUi(QAction* action);
    /// Updates the buttons of the frame's toolbars.
    virtual void OnIdleUpdateCmdUI();

    /// Shows `menu` (not owned; null for none) in the menu bar and makes the shortcuts that
    /// its item texts name run their commands.
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    /// A shown toolbar at the top with one button per command id (0 gives a separator); the
    /// owner gives the buttons their icons and tips. `bar` is the toolbar to fill, taken over
    /// by the frame; null for a plain one.
    QToolBar* createToolBar(const QString& title, const std::vector<int>& commandIds, QToolBar* bar = nullptr);
    /// Registers `bar` as the control bar that the show/hide command `id` toggles.
    void setControlBar(int id, QWidget* bar);

protected:
    /// Closing the window: for the application's main window every modified document is
    /// asked about and every document closed; for another frame its document closes with
    /// it (asking to save) unless another frame shows it.
    virtual void OnClose();
    void closeEvent(QCloseEvent* event) override;

private:
    void onFocusChanged(QWidget* old, QWidget* now);
    void detachViews();
    bool toggleControlBar(int id);
    void updateControlBarCheck(CCmdUI* ui);

    QPointer<QWidget> m_activeView;
    // Dropped first in the destructor: children closed while the frame is torn down
    // move the focus, and the slot must not reach a half-destroyed frame.
    QMetaObject::Connection m_focusConnection;
    QPointer<CMenu> m_menu;
    QList<QShortcut*> m_shortcuts;
    QList<QPointer<QToolBar>> m_toolBars;
    QMap<int, QPointer<QWidget>> m_controlBars;
    bool m_destroyed = false;
    bool m_inCloseEvent = false;
    int m_focusStays = 0;
};

} // namespace fw

#endif
