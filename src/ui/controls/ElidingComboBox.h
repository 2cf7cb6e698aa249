#ifndef KVX_UI_CONTROLS_ELIDINGCOMBOBOX_H
#define KVX_UI_CONTROLS_ELIDINGCOMBOBOX_H

#include <QComboBox>

/// A drop-down list that asks its layout for the width of its longest item but takes less
/// where the layout has less to give, down to `minimumCharacters` average characters. A chosen
/// item too long for the field shows cut short with an ellipsis, and whole as the list's
/// tooltip; the open list is as wide as its longest item.
class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(int minimumCharacters, QWidget* parent = nullptr);

    /// Wide enough for the longest item.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    /// The room for text in the field: the field less the chosen item's icon.
    virtual int textRoom() const;
    /// The width of field that shows item `item` whole: its text and icon.
    virtual int fieldWidthFor(int item) const;
    /// The tooltip gives the chosen item's text whole when the field shows it cut short.
    void updateToolTip();
};

#endif
