#ifndef KVX_UI_CONTROLS_CTOOLBARCOLUMNS_H
#define KVX_UI_CONTROLS_CTOOLBARCOLUMNS_H

#include <QToolBar>

/// A toolbar whose buttons can be stacked into one column, with borders of 5 pixels.
class CToolBarColumns : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBarColumns(QWidget* parent = nullptr);

    /// One button per row. A window lays out the toolbars of its top and bottom edges in
    /// rows, so a bar docked there moves to the window's right edge, beside the page it
    /// serves: what stands at the left (the project tree) stays put as bars show and hide.
    void ArrangeInColumn();
};

#endif
