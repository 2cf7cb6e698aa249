#ifndef KVX_UI_CONTROLS_CFILTEREDITBROWSE_H
#define KVX_UI_CONTROLS_CFILTEREDITBROWSE_H

#include <QLineEdit>

class QAction;

/// A search text field with a button at its end. While the field holds a search (clear
/// mode) the button shows a cross and clears the search; otherwise it shows a magnifier and
/// does nothing.
class CFilterEditBrowse : public QLineEdit {
    Q_OBJECT
public:
    explicit CFilterEditBrowse(QWidget* parent = nullptr);

    /// Clear mode exactly when the text is not empty (`textEmpty` clear); the button is
    /// enabled and shows the cross in clear mode, else the magnifier.
    void SetClearMode(bool textEmpty);
    bool IsClearMode() const { return m_clearMode; }
    /// The button at the end of the field.
    QAction* GetBrowseButton() const { return m_button; }

    /// The button was pressed: in clear mode `clearRequested`, then clear mode off.
    void OnBrowse();

signals:
    void clearRequested();

private:
    QAction* m_button;
    bool m_clearMode = false;
};

#endif
