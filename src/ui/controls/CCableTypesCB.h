#ifndef KVX_UI_CONTROLS_CCABLETYPESCB_H
#define KVX_UI_CONTROLS_CCABLETYPESCB_H

#include "ui/controls/ElidingComboBox.h"

#include <QStyle>

#include <vector>

class CJBSCablesType;
class CJBSCablesTypes;
class QPainter;

/// The drop-down list in which the user picks a cable's type. Entry 0 is empty and stands
/// for no type; every other entry shows a swatch of its type's colour before the type's
/// name. The item data of an entry points to the project's cable type, which the box does
/// not own (0 for entry 0). It asks for the width of its longest name; a chosen name too long
/// for the width its layout gives shows cut short with «…», whole as the tooltip, and the open
/// list shows every name whole.
class CCableTypesCB : public ElidingComboBox {
    Q_OBJECT
public:
    /// Tab characters of a name advance to the next multiple of this many pixels.
    enum : int { TabStop = 50 };

    explicit CCableTypesCB(QWidget* parent = nullptr);

    /// Empties the box, then adds the empty entry and one entry per type of `types`, in the
    /// container's order (none for null); nothing is selected afterwards.
    void FillCablesTypes(const CJBSCablesTypes* types);
    /// The same with `types` in their order.
    void FillCablesTypes(const std::vector<CJBSCablesType*>& types);
    /// The type of entry `index`; null for entry 0 and for an index out of range.
    CJBSCablesType* GetCablesType(int index) const;
    /// The type of the selected entry; null for entry 0 and when nothing is selected.
    CJBSCablesType* GetSelectedCablesType() const;
    /// Selects the entry of `type`, or of a type with the same valid record id; entry 0 for
    /// null and for a type the box does not list.
    void SelectCablesType(const CJBSCablesType* type);

    /// Draws entry `index` (-1: the empty field of a closed box) into `rect`: the highlight
    /// colour behind a selected entry (its text in the inverse of the text colour), the
    /// window colour behind any other; then, past the swatch's place (an eighth of the width),
    /// the name (cut short with «…» where the rectangle ends first), and before it the swatch of the type's colour in a black frame, both grey
    /// for a disabled entry. Entry 0 shows no swatch and an entry without type a black one.
    void DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    int textRoom() const override;
    int fieldWidthFor(int item) const override;
};

#endif
