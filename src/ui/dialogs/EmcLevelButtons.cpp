/*
 * Translates between the modules' EMC level and the buttons on a page, leaving the level rules to
 * ModulesEmcLevel and adding only the mapping of button ids to variants.
 */
#include "ui/dialogs/EmcLevelButtons.h"

#include "ui/dialogs/ModulesEmcLevel.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

const int firstVariantId = 20152;

} // namespace

namespace EmcLevelButtons {

void Show(int level, QButtonGroup& variants, QAbstractButton& option)
{
    ModulesEmcLevel::Buttons buttons;
    if (!ModulesEmcLevel::Show(level, buttons))
        return;
    // Variants count from 1, so level 5, the second variant with the option, checks button 20153.
    variants.button(firstVariantId + int(buttons.variant) - 1)->setChecked(true);
    option.setChecked(buttons.option);
}

int Read(bool emcRequired, const QButtonGroup& variants, const QAbstractButton& option)
{
    const int checked = variants.checkedId();
    ModulesEmcLevel::Buttons buttons;
    // Without a checked button the group returns -1, and the variant stays None.
    if (checked >= firstVariantId)
        buttons.variant = ModulesEmcLevel::Variant(checked - firstVariantId + 1);
    buttons.option = option.isChecked();
    return ModulesEmcLevel::Store(emcRequired, buttons);
}

} // namespace EmcLevelButtons
