/*
 * Holds up to four pictures, recolours their grey palette entries from the widget's palette and
 * paints the one that fits the button's state, stretched over the whole widget. LoadBitmaps and
 * SetBitmaps both empty the array first and convert through ApplySysColors, so the colours are
 * fixed at that moment and do not follow a later palette change. The normal picture gives the size
 * hint and stands in for a state whose picture is null.
 */
#include "ui/controls/CTransparentBitmapButton.h"

#include <QImage>
#include <QPainter>

CTransparentBitmapButton::CTransparentBitmapButton(QWidget* parent)
    : QAbstractButton(parent)
{
}

QImage CTransparentBitmapButton::LoadSysColorBitmap(const QString& name, const QPalette& colours)
{
    return ApplySysColors(QImage(name), colours);
}

QImage CTransparentBitmapButton::ApplySysColors(QImage image, const QPalette& colours)
{
    if (image.isNull() || image.colorCount() == 0)
        return image;
    const struct {
        QRgb grey;
        QPalette::ColorRole role;
    } mapping[] = {{qRgb(0, 0, 0), QPalette::ButtonText},
                   {qRgb(128, 128, 128), QPalette::Dark},
                   {qRgb(192, 192, 192), QPalette::Button},
                   {qRgb(255, 255, 255), QPalette::Light}};
    QList<QRgb> table = image.colorTable();
    for (QRgb& entry : table) {
        for (const auto& map : mapping) {
            // The masks leave alpha out of the comparison, so an entry matches by its red, green
            // and blue alone.
            if ((entry & 0xFFFFFF) == (map.grey & 0xFFFFFF)) {
                entry = colours.color(map.role).rgb();
                // Without the break a replaced entry could match again: black turned into a white
                // button text would go on to become the light colour.
                break;
            }
        }
    }
    image.setColorTable(table);
    return image;
}

bool CTransparentBitmapButton::LoadBitmaps(const QString& normal, const QString& selected, const QString& focused,
                                           const QString& disabled)
{
    m_bitmaps = {};
    const auto load = [this](Picture picture, const QString& name) {
        m_bitmaps[picture] = QPixmap::fromImage(LoadSysColorBitmap(name, palette()));
        return !m_bitmaps[picture].isNull();
    };
    if (!load(Normal, normal))
        return false;
    bool complete = true;
    for (const auto& [picture, name] : {std::pair{Selected, selected}, std::pair{Focused, focused}}) {
        // A failure here leaves a null picture, which paintEvent() replaces by the normal one, so
        // loading goes on and only the result tells of it.
        if (!name.isEmpty() && !load(picture, name))
            complete = false;
    }
    if (!disabled.isEmpty() && !load(Disabled, disabled))
        return false;
    updateGeometry();
    update();
    return complete;
}

void CTransparentBitmapButton::SetBitmaps(const QImage& normal, const QImage& selected, const QImage& focused)
{
    m_bitmaps = {};
    m_bitmaps[Normal] = QPixmap::fromImage(ApplySysColors(normal, palette()));
    m_bitmaps[Selected] = QPixmap::fromImage(ApplySysColors(selected, palette()));
    m_bitmaps[Focused] = QPixmap::fromImage(ApplySysColors(focused, palette()));
    updateGeometry();
    update();
}

QSize CTransparentBitmapButton::sizeHint() const
{
    return m_bitmaps[Normal].isNull() ? QSize(16, 16) : m_bitmaps[Normal].size();
}

void CTransparentBitmapButton::paintEvent(QPaintEvent*)
{
    Picture picture = Normal;
    // The order sets the priority: disabled wins over pressed or checked, and those win over
    // focus.
    if (!isEnabled())
        picture = Disabled;
    else if (isDown() || isChecked())
        picture = Selected;
    else if (hasFocus())
        picture = Focused;
    const QPixmap& shown = m_bitmaps[picture].isNull() ? m_bitmaps[Normal] : m_bitmaps[picture];
    QPainter painter(this);
    painter.drawPixmap(rect(), shown);
}
