/*
 * Creates controls already tagged with their ids, and labels tied to them; the Qt parent passed in
 * owns each new control, so callers do not delete it.
 */
#include "ui/views/FormControls.h"

#include "fw/ControlId.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace FormControls {

void identify(QWidget* widget, int id)
{
    widget->setObjectName(QString::number(id));
    fw::setControlId(widget, id);
}

QFrame* etchedLine(QWidget* parent, int id)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Sets only the control id; unlike identify, it leaves the object name empty.
    fw::setControlId(line, id);
    return line;
}

QComboBox* editableCombo(QWidget* parent, int id)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // By default Enter would append the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    identify(combo, id);
    return combo;
}

QLabel* buddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace FormControls
