#ifndef KVX_UI_CONTROLS_CNOMOVEHEADERCTRL_H
#define KVX_UI_CONTROLS_CNOMOVEHEADERCTRL_H

#include <QHeaderView>

/// A list header whose columns cannot be dragged to another place: it withholds every mouse
/// move from the header and passes every other event on unchanged.
class CNoMoveHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CNoMoveHeaderCtrl(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

#endif
