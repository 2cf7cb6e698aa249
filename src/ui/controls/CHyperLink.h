#ifndef KVX_UI_CONTROLS_CHYPERLINK_H
#define KVX_UI_CONTROLS_CHYPERLINK_H

#include <QColor>
#include <QLabel>
#include <QString>

/// A text that behaves as a link: blue until opened, purple once opened, red and underlined
/// while the mouse is over it, with a hand cursor and the target as its tooltip. A click
/// opens the target (an address, or a file with its program) through the desktop; a target
/// that cannot be opened is reported with one message. The label is kept as large as its
/// text, keeping the edge its alignment names.
class CHyperLink : public QLabel {
    Q_OBJECT
public:
    /// The link shows `text`; an empty text shows the target, set later with SetTarget().
    explicit CHyperLink(const QString& text = QString(), QWidget* parent = nullptr);

    /// The target; an empty target is the text shown. The text, when empty, becomes the target.
    void SetTarget(const QString& target);
    const QString& GetTarget() const { return m_strTarget; }
    /// Shows the link as opened.
    void MarkOpened();
    /// Asks the desktop to open `target`: false when it cannot (a file that does not exist
    /// counts as one).
    static bool OpenTarget(const QString& target);
    /// The colour the text is drawn in now.
    QColor GetTextColor() const;
    bool IsHot() const { return m_bHot; }
    bool WasOpened() const { return m_bWasOpened; }

    /// Resizes the label to its text in the underlined font, keeping its left, right or
    /// centre as its horizontal alignment says, and its top or vertical centre.
    void FitToText();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showState();

    const QColor m_clrNormal{0, 0, 238};
    const QColor m_clrVisited{85, 26, 139};
    const QColor m_clrHot{255, 0, 0};
    bool m_bHot = false;
    bool m_bWasOpened = false;
    QString m_strTarget;
};

#endif
