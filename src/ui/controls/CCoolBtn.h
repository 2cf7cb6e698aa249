#ifndef KVX_UI_CONTROLS_CCOOLBTN_H
#define KVX_UI_CONTROLS_CCOOLBTN_H

#include <QToolButton>

class QMenu;

/// A push button with a drop-down part: once it has menu items, a click on the arrow at its
/// right opens a small menu of at most two alternative commands, and a click on the rest is
/// an ordinary click (`clicked`). Without menu items the whole button is the main part.
class CCoolBtn : public QToolButton {
    Q_OBJECT
public:
    /// The menu holds at most this many items.
    enum : int { MaxMenuItems = 2 };

    explicit CCoolBtn(QWidget* parent = nullptr);

    /// Appends an item of `commandId` and `text` to the menu while it holds fewer than
    /// MaxMenuItems items. 1 when the item was appended, 0 when not.
    int AddMenuItem(int commandId, const QString& text);
    /// Makes an item the menu's default item, shown in bold: `item` is its position when
    /// `byPosition`, otherwise its command id. False when there is no such item.
    bool SetDefaultMenuItem(int item, bool byPosition);
    /// The drop-down menu.
    QMenu* GetMenu() const { return m_menu; }

signals:
    /// The user chose the menu item of `commandId`.
    void menuCommand(int commandId);

private:
    QMenu* m_menu;
};

#endif
