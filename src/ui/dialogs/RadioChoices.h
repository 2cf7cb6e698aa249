#ifndef KVX_UI_DIALOGS_RADIOCHOICES_H
#define KVX_UI_DIALOGS_RADIOCHOICES_H

#include <vector>

class QButtonGroup;

/// Groups of radio buttons whose choices the catalogue narrows: each group has a "not
/// chosen" button, and only the buttons of the choices still allowed can be picked.
namespace RadioChoices {

/// Disables every button of `group` but the not-chosen one `noChoice`, checks that one, then
/// enables the buttons of `allowed` (ids the group lacks are passed over) and checks
/// `remembered` in its place when it is among them.
void Offer(QButtonGroup* group, int noChoice, const std::vector<int>& allowed, int remembered);

} // namespace RadioChoices

#endif
