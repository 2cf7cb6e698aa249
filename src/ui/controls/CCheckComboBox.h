#ifndef KVX_UI_CONTROLS_CCHECKCOMBOBOX_H
#define KVX_UI_CONTROLS_CCHECKCOMBOBOX_H

#include <QComboBox>
#include <QString>

#include <map>

/// A drop-down list whose items each carry a check box. In the open list a click or the space
/// bar toggles an item and a right click ticks every item (or clears them all when all are
/// ticked), without closing the list; each toggle emits checksChanged() once. Typed
/// characters select the first item that starts with them, letter case counting. The closed
/// box shows the texts of the ticked items joined by "; "; with none ticked, the placeholder
/// text (greyed) while the list has items.
///
/// The owner fills it with InsertItem(); to refill it, the owner removes the items (clear())
/// and calls ResetContent().
class CCheckComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CCheckComboBox(QWidget* parent = nullptr);

    /// Inserts `text` at `index`, not ticked, with the owner's object (never dereferenced or
    /// freed), and enables the box.
    void InsertItem(int index, const QString& text, void* object);
    /// Forgets the items' objects, empties the text shown and disables the box; the items
    /// themselves are removed by the owner.
    void ResetContent();
    /// Ticks or clears item `index`: 0, or -1 when there is no such item.
    int SetItemChecked(int index, bool ticked);
    /// Non-zero when item `index` is ticked.
    unsigned IsItemChecked(int index) const;
    /// Ticks or clears every item.
    void SetCheckAll(bool ticked);
    /// The owner's object of item `index`; null when none was given.
    void* GetItemObject(int index) const;
    /// The text shown is rebuilt at its next use.
    void ClearState();

    /// The texts of the ticked items, in item order, joined by "; ".
    QString GetWindowText();
    /// Copies GetWindowText() into `buffer` of `size` characters, cut to fit with its
    /// terminating zero; the length of the whole text. Nothing is copied into a null buffer,
    /// and 0 is returned for it.
    int GetWindowText(char16_t* buffer, int size);
    int GetWindowTextLength();
    /// What the closed box shows: GetWindowText(), or the placeholder text while no item is
    /// ticked and the list has items.
    QString DisplayedText();

    void showPopup() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// An item was toggled in the open list (index -1: all at once).
    void checksChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildDisplayText();
    bool showsPlaceholder();
    void toggle(int index);
    void TypeAheadSelect(QChar character);

    std::map<int, void*> m_mapItemObjects;
    QString m_strText;
    QString m_strTyped;
    bool m_bTextValid = false;
};

#endif
