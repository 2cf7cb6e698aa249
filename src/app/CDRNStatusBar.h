#ifndef KVX_APP_CDRNSTATUSBAR_H
#define KVX_APP_CDRNSTATUSBAR_H

#include <QStatusBar>

class QLabel;

/// The main frame's status bar: the message area and, for the views that use it, a second
/// pane 100 pixels wide (10737). The message area shows the text the active page puts there;
/// a status tip (a menu item or button under the mouse) stands there only while it is given.
class CDRNStatusBar : public QStatusBar {
    Q_OBJECT
public:
    CDRNStatusBar();

    /// Shows the status bar, with the second pane when `show` is set and without it
    /// otherwise, and updates the toolbar buttons at once. Each view calls it when activated.
    void ShowExtraPane(bool show);
    QLabel* extraPane() const { return m_extraPane; }

    /// Shows the status tip `tip` over the page's text; an empty tip (the mouse left the
    /// item, the menu closed) brings the page's text back.
    void ShowStatusTip(const QString& tip);

private:
    QLabel* m_extraPane;
    /// The text the pages put last, which status tips only cover.
    QString m_pageText;
    bool m_showingTip = false;
};

#endif
