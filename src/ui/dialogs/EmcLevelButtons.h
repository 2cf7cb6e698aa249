#ifndef KVX_UI_DIALOGS_EMCLEVELBUTTONS_H
#define KVX_UI_DIALOGS_EMCLEVELBUTTONS_H

class QAbstractButton;
class QButtonGroup;

/// The buttons that show an EMC level of modules: a group of the three variant buttons, with
/// the ids 20152 to 20154, and the check box of the additional option (20155).
namespace EmcLevelButtons {

/// Checks the variant and the option that show `level`; levels 0 and 1 leave them as they
/// are.
void Show(int level, QButtonGroup& variants, QAbstractButton& option);

/// The level the buttons stand for: 1 when EMC is not required or no variant is checked.
int Read(bool emcRequired, const QButtonGroup& variants, const QAbstractButton& option);

} // namespace EmcLevelButtons

#endif
