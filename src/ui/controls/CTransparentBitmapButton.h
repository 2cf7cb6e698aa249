#ifndef KVX_UI_CONTROLS_CTRANSPARENTBITMAPBUTTON_H
#define KVX_UI_CONTROLS_CTRANSPARENTBITMAPBUTTON_H

#include <QAbstractButton>
#include <QPixmap>

#include <array>

/// A button drawn as one of four pictures (normal, pressed, focused, disabled) whose grey
/// tones take the current colours of buttons: in pictures of up to 256 colours black, dark
/// grey, light grey and white become the button text, shadow, face and light colours.
class CTransparentBitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CTransparentBitmapButton(QWidget* parent = nullptr);

    /// Replaces the four pictures by the image files named (empty: none). False at once when
    /// the normal picture, or a disabled one that is named, cannot be read; false after
    /// loading the rest when a named pressed or focused picture cannot be read.
    bool LoadBitmaps(const QString& normal, const QString& selected = QString(), const QString& focused = QString(),
                     const QString& disabled = QString());
    /// The same with pictures made by the caller (the disabled one from the normal one).
    void SetBitmaps(const QImage& normal, const QImage& selected, const QImage& focused);
    /// The image file `name` with its grey palette colours taken from `colours`; a null
    /// image when it cannot be read.
    static QImage LoadSysColorBitmap(const QString& name, const QPalette& colours);
    /// `image` with its grey palette colours taken from `colours`; images without a palette
    /// unchanged.
    static QImage ApplySysColors(QImage image, const QPalette& colours);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum Picture { Normal, Selected, Focused, Disabled };
    std::array<QPixmap, 4> m_bitmaps;
};

#endif
