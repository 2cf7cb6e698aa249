#ifndef KVX_UI_CONTROLS_CCOMBOCOMPLETION_H
#define KVX_UI_CONTROLS_CCOMBOCOMPLETION_H

#include <QComboBox>

/// An editable combo box that completes what the user types to the first entry of its list
/// that begins with it, letter case ignored, and selects the completed remainder so that
/// typing on replaces it. Deleting characters (Backspace, Delete) never completes again;
/// the next character typed does. Enter or the Right arrow with the caret (or the completed
/// part) at the end of the text accepts the first entry that begins with the text: it
/// becomes the current entry and then entryAccepted() is emitted. The owner fills the list.
class CComboCompletion : public QComboBox {
    Q_OBJECT
public:
    explicit CComboCompletion(QWidget* parent = nullptr);

    /// The first entry whose text begins with `text`, letter case ignored; -1 when none.
    int FindPrefix(const QString& text) const;

signals:
    /// An entry was accepted with Enter or Right; it is the current entry.
    void entryAccepted();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Sees a key press before the box hands it to its edit.
    void PreTranslateKey(const QKeyEvent& key);
    /// Completes the text the user has just changed.
    void OnEditUpdate(const QString& text);

    /// Whether the next change of the text is completed.
    bool m_completeOnNextEdit = true;
};

#endif
