#ifndef KVX_APP_CMDIUPDATECHILDWND_H
#define KVX_APP_CMDIUPDATECHILDWND_H

#include "fw/CMDIChildWnd.h"

/// A document window whose commands, when no active view, document, frame or the
/// application handles them, go to the windows three levels down inside it: first the one
/// with the focus, then each in window order. In a project window the tree lies there, so it
/// serves the project commands whichever page of the right pane has the focus.
class CMDIUpdateChildWnd : public fw::CMDIChildWnd {
    Q_OBJECT
public:
    CMDIUpdateChildWnd();

    bool OnCmdMsg(int id, fw::CmdCode code, fw::CCmdUI* ui) override;

protected:
    /// The windows directly inside `parent`; a page that a scroll area holds stands in the
    /// area's place, so that the levels below the frame are the same whether it scrolls or not.
    static QList<QWidget*> childWindows(const QWidget* parent);

private:
    /// The command targets three levels below the frame, in window order.
    QList<QWidget*> thirdLevelWindows() const;
};

#endif
