#include "ui/dialogs/DialogControls.h"

#include "fw/ControlId.h"
#include "platform/StringTable.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace DialogControls {

namespace {

constexpr int RequiredFieldText = 300;

/// Puts a list that resized itself back into its layout's place at once. A list that follows
/// its items resizes itself to its size hint a moment after they change, and the relayout
/// that gives it its column's width again comes only with a later event: in between the list
/// shows narrower than its column, as on a page's first showing.
class KeepsLayoutPlace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The layout's own placing finds it active and does nothing more.
        if (event->type() == QEvent::Resize) {
            QWidget* parent = static_cast<QWidget*>(watched)->parentWidget();
            if (parent && parent->layout())
                parent->layout()->activate();
        }
        return false;
    }
};

} // namespace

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
    list->installEventFilter(new KeepsLayoutPlace(list));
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

void MarkRequired(QLineEdit* field)
{
    field->setPlaceholderText(StringTable::text(RequiredFieldText));
}

void ShowSharedFlag(QCheckBox* box, std::optional<bool> flag)
{
    box->setTristate(!flag);
    box->setCheckState(!flag ? Qt::PartiallyChecked : *flag ? Qt::Checked : Qt::Unchecked);
}

std::optional<bool> SharedFlag(const QCheckBox* box)
{
    if (box->checkState() == Qt::PartiallyChecked)
        return std::nullopt;
    return box->isChecked();
}

} // namespace DialogControls
