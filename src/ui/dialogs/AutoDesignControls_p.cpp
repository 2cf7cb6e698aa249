#include "ui/dialogs/AutoDesignControls_p.h"

#include "fw/ControlId.h"
#include "fw/DialogUnits.h"
#include "platform/StringTable.h"

#include <QFontMetrics>
#include <QFontInfo>
#include <QLabel>
#include <QPalette>

namespace AutoDesignControls {

QWidget* placeWidget(QWidget* widget, int id, const QRect& rect)
{
    if (id > 0) {
        widget->setObjectName(QString::number(id));
        fw::setControlId(widget, id);
    }
    widget->setGeometry(fw::DialogUnits::of(widget->parentWidget()).MapDialogRect(rect));
    return widget;
}

QLabel* addWarning(QWidget* parent, int id, const QRect& rect)
{
    auto* warning = place(new QLabel(StringTable::text(id), parent), id, rect);
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    warning->setPalette(palette);
    warning->setWordWrap(true);
    // Wrapped into more lines than its rectangle holds, the text would spill over what lies
    // above and below it (the border of the tab that holds it).
    warning->setFont(fittingFont(warning->font(), warning->text(), warning->size()));
    warning->hide();
    return warning;
}

QFont fittingFont(QFont font, const QString& text, const QSize& box)
{
    // A font sized in points is lowered in pixels from the size it is drawn at.
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    const QRect room(QPoint(0, 0), box);
    while (font.pixelSize() > 8
        && !room.contains(
            QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, text), /*proper=*/false))
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace AutoDesignControls
