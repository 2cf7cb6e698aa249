#ifndef KVX_UI_CONTROLS_CCOLORCOMBOBOX_H
#define KVX_UI_CONTROLS_CCOLORCOMBOBOX_H

#include "ui/controls/ColorRef.h"

#include <QComboBox>
#include <QStyle>

#include <cstdint>
#include <map>

class QPainter;

/// A drop-down list whose items each have their own background colour, as the frame
/// properties use to draw unsuitable frame types on red. Every item carries an integer key as
/// its item data; the colour and the drawn text of an item are kept by key.
class CColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CColorComboBox(QWidget* parent = nullptr);

    /// Inserts `text` at `position` with `key` as its item data and stores `colour` and `text`
    /// under the key, replacing what the key held. The new item's index; -1 when `position`
    /// lies beyond the list (nothing is inserted or stored then).
    int AddItem(const QString& text, std::int32_t key, ColorRef colour, int position);
    /// The text stored under `key`; empty when it has none.
    QString GetItemText(std::int32_t key) const;
    /// Removes every item and forgets every key's colour and text.
    void ResetContent();

    /// Draws item `index` (-1: the empty field of a closed list) into `rect`: the highlight
    /// colour when `state` holds State_Selected, otherwise the key's colour (white for key -1,
    /// black for a key without colour), then the key's text 2 pixels right of the left edge.
    void DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::map<std::int32_t, ColorRef> m_colors;
    std::map<std::int32_t, QString> m_texts;
};

#endif
