#ifndef KVX_APP_CDRNSTATUSBAR_H
#define KVX_APP_CDRNSTATUSBAR_H

#include <QStatusBar>

class QLabel;

/// The main frame's status bar: the message area and, for the views that use it, a second
/// pane 100 pixels wide (10737).
class CDRNStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CDRNStatusBar();

    /// Shows the status bar, with the second pane when `show` is set and without it
    /// otherwise, and updates the toolbar buttons at once. Each view calls it when activated.
    void ShowExtraPane(bool show);
    QLabel* extraPane() const { return m_extraPane; }

private:
    QLabel* m_extraPane;
};

#endif
