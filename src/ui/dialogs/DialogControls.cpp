#include "ui/dialogs/DialogControls.h"

#include "fw/ControlId.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace DialogControls {

void Name(std::initializer_list<Named> controls)
{
    for (const Named& control : controls) {
        if (!control.widget)
            continue;
        control.widget->setObjectName(QLatin1String(control.name));
        fw::setControlId(control.widget, control.id);
    }
}

void Identify(QWidget* control, int id)
{
    if (!control)
        return;
    control->setObjectName(QString::number(id));
    fw::setControlId(control, id);
}

void KeepItemsWhole(QComboBox* list)
{
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const auto fitItems = [list] { list->setMinimumWidth(list->sizeHint().width()); };
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, fitItems);
    QObject::connect(list->model(), &QAbstractItemModel::rowsRemoved, list, fitItems);
}

QDialogButtonBox* AddOkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    Name({ { buttons->button(QDialogButtonBox::Ok), "ok", 1 } });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace DialogControls
