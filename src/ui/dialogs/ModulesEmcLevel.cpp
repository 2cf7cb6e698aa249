/*
 * Converts between an EMC level and the pair of variant and option. Store undoes Show for levels 2
 * to 7; a higher level such as 8 shows as the third variant without the option and would be stored
 * as 6.
 */
#include "ui/dialogs/ModulesEmcLevel.h"

namespace ModulesEmcLevel {

int Store(bool emcRequired, const Buttons& buttons)
{
    if (!emcRequired)
        return 1;
    switch (buttons.variant) {
    case Variant::None:
        return 1;
    case Variant::First:
        return buttons.option ? 4 : 2;
    case Variant::Second:
        return buttons.option ? 5 : 3;
    case Variant::Third:
        return buttons.option ? 7 : 6;
    }
    return 1;
}

bool Show(int level, Buttons& buttons)
{
    if (level == 0 || level == 1)
        return false;
    if (level == 2 || level == 4)
        buttons.variant = Variant::First;
    else if (level == 3 || level == 5)
        buttons.variant = Variant::Second;
    else
        buttons.variant = Variant::Third;
    buttons.option = level == 4 || level == 5 || level == 7;
    return true;
}

} // namespace ModulesEmcLevel
