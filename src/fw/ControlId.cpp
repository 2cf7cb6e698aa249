/*
 * Stores the id as a dynamic property, so that a widget of any class can carry one.
 */
#include "fw/ControlId.h"

#include <QVariant>
#include <QWidget>

namespace fw {

namespace {
const char* const controlIdProperty = "kvxControlId";
}

void setControlId(QWidget* widget, int id)
{
    widget->setProperty(controlIdProperty, id);
}

int controlId(const QWidget* widget)
{
    return widget->property(controlIdProperty).toInt();
}

QWidget* childWithControlId(const QWidget* parent, int id)
{
    // Layouts and other objects that are not widgets are children too; the cast skips them.
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && controlId(widget) == id)
            return widget;
    }
    return nullptr;
}

} // namespace fw
