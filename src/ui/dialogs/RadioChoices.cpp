/*
 * Resets a radio button group to its not-chosen button and then opens up the allowed choices.
 */
#include "ui/dialogs/RadioChoices.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace RadioChoices {

void Offer(QButtonGroup* group, int noChoice, const std::vector<int>& allowed, int remembered)
{
    for (QAbstractButton* choice : group->buttons())
        choice->setEnabled(false);
    // Checked before the loop, so that it stays selected when `remembered` is not among the
    // allowed ids.
    group->button(noChoice)->setChecked(true);
    for (const int id : allowed) {
        QAbstractButton* choice = group->button(id);
        if (!choice)
            continue;
        choice->setEnabled(true);
        if (id == remembered)
            choice->setChecked(true);
    }
    // The first loop disabled this button too.
    group->button(noChoice)->setEnabled(true);
}

} // namespace RadioChoices
